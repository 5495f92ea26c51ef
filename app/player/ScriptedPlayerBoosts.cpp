// The scripted player's visit to the boost shop: once the HUD's boost button takes a tap, the player
// opens the boost screen, reads its rows, buys the first boost for sale when the premium it costs is
// there (and closes the "added" popup), closes the screen and prints
// "boost shop read N rows: <names> (bought <name>)".

#include "ScriptedPlayer.h"

#include "core/Currency.h"
#include "tutorials/TutorialManager.h"

namespace Marquee::Player
{
namespace
{
// Not BOOST_BUTTON: the class's own constant of that name (the marketing boost's button) would hide it here.
constexpr const char* SHOP_BUTTON = "HUD/ConsumableBoostButton"; // registry path
constexpr const char* SCREEN = "ConsumableBoostDisplay"; // registry path
constexpr const char* ROWS = "ConsumableBoostDisplay/Boosts/Content/Bar";
constexpr const char* CLOSE = "ConsumableBoostDisplay/Close"; // registry path
constexpr const char* OK = "OkPopup/Buttons/OK";
constexpr int MAX_ROWS = 5;
constexpr int WAIT_FRAMES = 300;
} // namespace

bool ScriptedPlayer::WatchBoosts()
{
    // The goals-only player plays the goals alone.
    if (!m_BuysForGoals)
        return false;
    switch (m_BoostsState)
    {
    case BoostsState::Watching:
        // Not while a tutorial leads the player.
        if (TutorialManager::Instance().IsInTutorial() || !TapDriver::CheckRegistered(SHOP_BUTTON).Pressable ||
            !m_Driver.TapRegistered(SHOP_BUTTON))
            return false;
        m_BoostsState = BoostsState::Opening;
        m_BoostsWaited = 0;
        return true;
    case BoostsState::Opening:
    {
        if (!TapDriver::ShownRegistered(SCREEN))
            break;
        std::string names;
        int rows = 0;
        for (int i = 0; i < MAX_ROWS; ++i)
        {
            const std::string row = ROWS + std::to_string(i);
            if (!TapDriver::Shown(row))
                continue;
            names += (rows++ > 0 ? ", " : "") + PlainText(TapDriver::TextAt(row + "/Name"));
        }
        m_BoostsRead = "boost shop read " + std::to_string(rows) + " rows: " + names;
        const std::string buy = std::string(ROWS) + "0/Buttons/Buy";
        // Ten premium buy the cheapest bundled boost; the button itself tells whether it can be pressed.
        if (Currency::GetCurrency(Currency::PREMIUM) >= 10 && TapDriver::Check(buy).Pressable && m_Driver.Tap(buy))
        {
            m_BoostsRead += " (bought " + PlainText(TapDriver::TextAt(std::string(ROWS) + "0/Name")) + ")";
            m_BoostsState = BoostsState::Buying;
        }
        else
            m_BoostsState = BoostsState::Closing;
        m_BoostsWaited = 0;
        return true;
    }
    case BoostsState::Buying:
        if (!TapDriver::Shown(OK))
            break;
        if (m_Driver.Tap(OK))
            m_BoostsState = BoostsState::Closing;
        m_BoostsWaited = 0;
        return true;
    case BoostsState::Closing:
        if (TapDriver::Shown(OK))
            break;
        if (!TapDriver::ShownRegistered(SCREEN))
        {
            Print(m_BoostsRead);
            m_BoostsState = BoostsState::Done;
            return false;
        }
        if (TapDriver::CheckRegistered(CLOSE).Pressable)
            m_Driver.TapRegistered(CLOSE);
        break;
    case BoostsState::Done:
        return false;
    }
    if (++m_BoostsWaited > WAIT_FRAMES)
    {
        Print("gave up on the boost shop: " + m_BoostsRead);
        m_BoostsState = BoostsState::Done;
        // Whatever stopped the visit, the shop does not stay over the park.
        if (TapDriver::CheckRegistered(CLOSE).Pressable)
            m_Driver.TapRegistered(CLOSE);
        return false;
    }
    return true;
}
} // namespace Marquee::Player
