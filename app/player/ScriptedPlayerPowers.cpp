// The scripted player's steps with the manager's power at the movie theater.

#include "ScriptedPlayer.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace Marquee::Player
{
namespace
{
// Key under which m_Counts tallies the power runs that were seen to raise the rate.
constexpr const char* POWERS_ACTIVATED = "manager powers activated";

// Looks the station up by name and then the child by path, afresh on each call, so no pointer is
// kept between frames. A miss at either stage gives null, which CheckWorld turns into a refusal
// naming "no object".
Engine::GameObject* Below(const char* stationObject, const char* path)
{
    Engine::GameObject* station = Engine::GameObject::Find(stationObject);
    Engine::Transform* found = station != nullptr ? station->GetTransform()->Find(path) : nullptr;
    return found != nullptr ? found->GetGameObject() : nullptr;
}
} // namespace

void ScriptedPlayer::AddManagerPowerSteps()
{
    // Built here and captured by value below, since this local is gone by the time the step's
    // action runs.
    const std::string station = std::string(STATION_ID) + " " + std::to_string(STATION_INDEX);
    // A close tapped while the screen still moves is refused: as a person would, the player taps again.
    m_Steps.push_back({"the station screen to have closed",
                       [this]
                       {
                           if (!TapDriver::Shown(STATION_SCREEN))
                               return true;
                           // The count goes up on each poll that finds the screen shown, whatever
                           // the button's state, because it stands first in the condition. Retries
                           // thus fall on polls 30, 60, 90; a button that cannot be pressed on
                           // poll 30 gets its next chance on poll 60.
                           if (++m_CloseWait % 30 == 0 &&
                               TapDriver::CheckRegistered(STATION_SCREEN_CLOSE).Pressable &&
                               m_Driver.TapRegistered(STATION_SCREEN_CLOSE))
                               Print("tapped the station screen's close button again");
                           return false;
                       },
                       [] { return std::string(); }});
    m_Steps.push_back({std::string("the power sign over ") + STATION_ID + " to show ready and take a tap",
                       []
                       {
                           // Two objects are involved: the ready sign must be active, while the
                           // tap is aimed at POWER_SIGN.
                           const Engine::GameObject* ready = Below(STATION_OBJECT, POWER_SIGN_READY);
                           return ready != nullptr && ready->GetActiveInHierarchy() &&
                                  TapDriver::CheckWorld(Below(STATION_OBJECT, POWER_SIGN)).Pressable;
                       },
                       [this, station]
                       {
                           // Read before the tap, because TapWorld asks for frames to run and the
                           // rate may have risen by the time it returns. The next step compares
                           // against this text.
                           m_RateBeforePower = PlainText(TapDriver::TextAt(RATE_LABEL));
                           const TapOutcome tap = m_Driver.TapWorld(Below(STATION_OBJECT, POWER_SIGN));
                           if (tap)
                               Print("tapped the power sign over " + station + "; the header's rate read " +
                                     m_RateBeforePower);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the header's rate to rise while the power runs",
                       [this]
                       {
                           // Either text may yield no amount, for instance when the label is
                           // missing; the step then keeps waiting. The rise must be strict: 120 to
                           // 120 waits, 120 to 150 passes.
                           const std::optional<double> before = AmountOf(m_RateBeforePower);
                           const std::optional<double> now = AmountOf(TapDriver::TextAt(RATE_LABEL));
                           return before && now && *now > *before;
                       },
                       [this]
                       {
                           // Counted here and not at the tap, so a tap that leaves the rate
                           // unchanged adds nothing.
                           ++m_Counts[POWERS_ACTIVATED];
                           Print("the header's rate went from " + m_RateBeforePower + " to " +
                                 PlainText(TapDriver::TextAt(RATE_LABEL)) + " while the power runs");
                           return std::string();
                       }});
}
} // namespace Marquee::Player
