// The scripted player's steps with the manager's promotion: the figure at the movie theater, the
// slot's manager screen, a card's info button and manager info's promote button.

#include "ScriptedPlayer.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/ViewTree.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* MANAGERS_PROMOTED = "managers promoted";
constexpr const char* FIGURE_SLOT = "Manager";
// Figures are the bundled "Manager_<name>" prefabs.
constexpr const char* FIGURE_PREFIX = "Manager_";
// The trailing slash matters: what follows it in a registry path is the card's own part, cut off
// when the card is found and put back when it is tapped. Registry paths go to CheckRegistered and
// TapRegistered, view paths to TextAt and Shown.
constexpr const char* CARD_INFO = "ManagerDisplay/Info/";                          // registry path prefix
constexpr const char* SLOT_SCREEN_CLOSE = "ManagerDisplay/Close";                  // registry path
constexpr const char* SLOT_INFO = "ManagerDisplay/SlotInfo";                       // registry path
constexpr const char* SLOT_NAME = "ManagerDisplay/Panel/Has/Name";                 // view path
constexpr const char* INFO_PROMOTE = "ManagerInfo/Centre/Promote";                 // registry path
constexpr const char* INFO_CLOSE = "ManagerInfo/Close";                            // registry path
constexpr const char* INFO_LEVEL = "ManagerInfo/Scroll/Content/Centre/Star/Level"; // view path

// Returns the first active direct child of the slot whose name has the figure prefix. A missing
// station, an empty slot or one with only inactive figures gives null, which CheckWorld refuses,
// so the step waiting on it simply goes on waiting.
Engine::GameObject* Figure(const char* stationObject)
{
    Engine::GameObject* station = Engine::GameObject::Find(stationObject);
    Engine::Transform* slot = station != nullptr ? station->GetTransform()->Find(FIGURE_SLOT) : nullptr;
    if (slot == nullptr)
        return nullptr;
    for (int i = 0; i < slot->GetChildCount(); ++i)
    {
        Engine::GameObject* child = slot->GetChild(i)->GetGameObject();
        if (child->GetActiveInHierarchy() && child->GetName().starts_with(FIGURE_PREFIX))
            return child;
    }
    return nullptr;
}
} // namespace

// Appends the steps in the order the screens open: figure, info button, promote, wait, then the
// closes. They hand values on through two members: m_PromotingManager, set while choosing a card
// or tapping the slot's info, and m_LevelBeforePromotion, set just before the promote tap.
void ScriptedPlayer::AddManagerPromotionSteps()
{
    m_Steps.push_back({std::string("the manager's figure at ") + STATION_ID + " to take a tap",
                       [] { return TapDriver::CheckWorld(Figure(STATION_OBJECT)).Pressable; },
                       [this]
                       {
                           // The figure is looked up again instead of being kept from the
                           // condition, and TapWorld repeats the check, so a figure that has
                           // changed in between is refused with a reason.
                           const TapOutcome tap = m_Driver.TapWorld(Figure(STATION_OBJECT));
                           if (tap)
                               Print(std::string("tapped the manager's figure at ") + STATION_ID);
                           return tap.Reason;
                       }});
    // The card of a manager whose promote arrow shows.
    m_Steps.push_back({"the manager screen to show a card with the promote arrow, or the slot's manager, with an info button",
                       [this]
                       {
                           // Cleared on every poll, because an empty name is what tells the action
                           // below to use the slot's manager. A name left from an earlier poll
                           // would send the tap to a card that no longer qualifies.
                           m_PromotingManager.clear();
                           // A copy of the tree is needed here: Shown and CheckRegistered inside
                           // the loop may capture a new view, which would invalidate nodes reached
                           // through a reference to the shared one.
                           const Engine::UI::ViewTree view = TapDriver::View();
                           for (const Engine::UI::ViewNode& info : view.GetNodes())
                           {
                               if (!info.Active || !info.RegistryPath.starts_with(CARD_INFO))
                                   continue;
                               // Dropping the last path part gives the card that holds the button,
                               // so its sibling can be looked up: "List/Card/Info" becomes
                               // "List/Card", and "List/Card/Promote" is then tested.
                               const std::string card = info.Path.substr(0, info.Path.rfind('/'));
                               if (TapDriver::Shown(card + "/Promote") &&
                                   TapDriver::CheckRegistered(info.RegistryPath).Pressable)
                               {
                                   // Keeps what follows the 20-character prefix:
                                   // "ManagerDisplay/Info/Ann" leaves "Ann".
                                   m_PromotingManager =
                                       info.RegistryPath.substr(std::string(CARD_INFO).size());
                                   return true;
                               }
                           }
                           // Else the manager on the slot, whose info the panel opens.
                           return TapDriver::CheckRegistered(SLOT_INFO).Pressable;
                       },
                       [this]
                       {
                           // Empty means that no card qualified on the poll that let the step go
                           // on.
                           if (m_PromotingManager.empty())
                           {
                               const TapOutcome tap = m_Driver.TapRegistered(SLOT_INFO);
                               if (tap)
                               {
                                   // This branch stores the displayed name, the card branch a
                                   // piece of registry path. That is harmless because after this
                                   // step the member is only printed.
                                   m_PromotingManager = PlainText(TapDriver::TextAt(SLOT_NAME));
                                   Print("tapped the info button of the slot's manager " + m_PromotingManager);
                               }
                               return tap.Reason;
                           }
                           const TapOutcome tap = m_Driver.TapRegistered(CARD_INFO + m_PromotingManager);
                           if (tap)
                               Print("tapped the info button of " + m_PromotingManager + "'s card");
                           return tap.Reason;
                       }});
    m_Steps.push_back({"manager info's promote button to take a tap",
                       [] { return TapDriver::CheckRegistered(INFO_PROMOTE).Pressable; },
                       [this]
                       {
                           // Must be read before the tap, since the next step recognises the
                           // promotion by this text having changed.
                           m_LevelBeforePromotion = PlainText(TapDriver::TextAt(INFO_LEVEL));
                           const TapOutcome tap = m_Driver.TapRegistered(INFO_PROMOTE);
                           if (tap)
                               Print("tapped promote in manager info; the card read " +
                                     m_LevelBeforePromotion);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the promotion to play to its end",
                       [this]
                       {
                           // A difference in the text is enough; the levels are not compared as
                           // numbers. The close button must also be pressable, so the step does
                           // not end while the label has changed but the screen cannot yet be
                           // closed.
                           return PlainText(TapDriver::TextAt(INFO_LEVEL)) != m_LevelBeforePromotion &&
                                  TapDriver::CheckRegistered(INFO_CLOSE).Pressable;
                       },
                       [this]
                       {
                           ++m_Counts[MANAGERS_PROMOTED];
                           Print("the promotion of " + m_PromotingManager + " played; the card reads " +
                                 PlainText(TapDriver::TextAt(INFO_LEVEL)));
                           return std::string();
                       }});
    // Closed in the reverse of the order they were opened: manager info was reached from the
    // manager screen.
    AddClose("manager info", INFO_CLOSE, "closed manager info");
    AddClose("the manager screen", SLOT_SCREEN_CLOSE, "closed the manager screen");
}
} // namespace Marquee::Player
