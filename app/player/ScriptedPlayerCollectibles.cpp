// The scripted player's steps with the collectibles: once the HUD's collectibles button shows, the
// collectibles screen and the owned tally of each tab it offers; once the header's cash affords the
// bundled car sold for cash, its cell, the buy in its info popup, and the card's presentation of the
// new car tapped through ("collectibles bought").

#include "ScriptedPlayer.h"

#include "Engine/UI/ViewTree.h"

#include <iterator>

namespace Marquee::Player
{
namespace
{
constexpr const char* COLLECTIBLES_BOUGHT = "collectibles bought";
constexpr const char* COLLECTIBLES_BUTTON = "HUD/CollectiblesButton";           // registry path
constexpr const char* COLLECTIBLES_CLOSE = "Collectables/Close";                // registry path
constexpr const char* CELL_PREFIX = "Collectables/Collectible/";                // registry path prefix
constexpr const char* INFO_BUY = "CollectibleInfo/Card/Buy";                     // registry path
constexpr const char* INFO_TAP = "CollectibleInfo/Card/Tap";                     // registry path
constexpr const char* INFO_CLOSE = "CollectibleInfo/Close";                      // registry path
constexpr const char* PRESENTATION = "CollectibleInfoDisplay/Card/Presentation"; // view path
constexpr const char* PRESENTATION_TITLE = "CollectibleInfoDisplay/Card/Presentation/Title"; // view path
// The bundled car sold for the park's cash.
constexpr const char* CASH_CAR = "Car_Roadster_Purchase";

struct TabTally
{
    const char* Tab;   // registry path
    const char* Tally; // view path
    const char* Name;
};
constexpr TabTally TABS[] = {
    {"Collectables/ManagersTab", "CollectiblesPopup/Pages/Managers/Tally", "managers"},
    {"Collectables/PostersTab", "CollectiblesPopup/Pages/Posters/Stats/Tally", "posters"},
    {"Collectables/GlobalUpgradesTab", "CollectiblesPopup/Pages/GlobalUpgrades/Stats/Tally", "global upgrades"},
};

// The view path of the node registered at the path; empty when none is.
std::string ViewPathOf(const std::string& registryPath)
{
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& node : view.GetNodes())
        if (node.Active && node.RegistryPath == registryPath)
            return node.Path;
    return {};
}
} // namespace

void ScriptedPlayer::AddCollectibleSteps()
{
    m_Counts[COLLECTIBLES_BOUGHT] = 0;
    // Every collectible step is played after the main steps, as the other watches are
    // (WatchCollectibles): the HUD's button shows once the feature unlocks, in the park's own time.
    const std::size_t screenStart = m_Steps.size();
    AddTap("the HUD's collectibles button", COLLECTIBLES_BUTTON, "opened the collectibles screen from the HUD");
    m_Steps.push_back({"the collectibles screen to show its owned tally",
                       [] {
                           return TapDriver::CheckRegistered(COLLECTIBLES_CLOSE).Pressable &&
                                  !PlainText(TapDriver::TextAt(TABS[2].Tally)).empty();
                       },
                       [this]
                       {
                           Print("the collectibles screen's global upgrades tab: " +
                                 PlainText(TapDriver::TextAt(TABS[2].Tally)));
                           const std::string cell = ViewPathOf(std::string(CELL_PREFIX) + CASH_CAR);
                           m_CollectiblePrice = cell.empty() ? std::string()
                                                             : PlainText(TapDriver::TextAt(cell + "/PurchaseInfo/Cost"));
                           if (!m_CollectiblePrice.empty())
                               Print("the collectibles screen sells " + std::string(CASH_CAR) + " for " +
                                     m_CollectiblePrice);
                           // The other tabs it offers, then back to the first.
                           for (const TabTally& tab : TABS)
                           {
                               if (!TapDriver::CheckRegistered(tab.Tab).Pressable)
                                   continue;
                               const TapOutcome tap = m_Driver.TapRegistered(tab.Tab);
                               if (!tap)
                                   return tap.Reason;
                               Print("the collectibles screen's " + std::string(tab.Name) + " tab: " +
                                     PlainText(TapDriver::TextAt(tab.Tally)));
                           }
                           return std::string();
                       }});
    AddClose("the collectibles screen", COLLECTIBLES_CLOSE, "closed the collectibles screen");
    // The purchase waits for the park's cash; it is played meanwhile, after the steps, as the other
    // watches are (WatchCollectibles), so that the steps do not stand still until the cash comes.
    m_CollectiblePurchaseStep = m_Steps.size() - screenStart;
    m_Steps.push_back({"the header's cash to afford " + std::string(CASH_CAR),
                       [this]
                       {
                           const std::optional<double> price = AmountOf(m_CollectiblePrice);
                           const std::optional<double> cash = AmountOf(TapDriver::TextAt(BALANCE_LABEL));
                           // The park earns the price in its own time: the wait counts only while the
                           // cash stops climbing.
                           // Not in the middle of a visit to the goals screen.
                           return price && cash && *cash >= *price && m_GoalsState == GoalsState::Watching &&
                                  TapDriver::CheckRegistered(COLLECTIBLES_BUTTON).Pressable;
                       },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(COLLECTIBLES_BUTTON);
                           if (tap)
                               Print("opened the collectibles screen from the HUD (cash " +
                                     PlainText(TapDriver::TextAt(BALANCE_LABEL)) + ")");
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the cell of " + std::string(CASH_CAR) + " to take a tap",
                       [] { return TapDriver::CheckRegistered(std::string(CELL_PREFIX) + CASH_CAR).Pressable; },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(std::string(CELL_PREFIX) + CASH_CAR);
                           if (tap)
                               Print("tapped the cell of " + std::string(CASH_CAR));
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the info popup's buy button to take a tap",
                       [] { return TapDriver::CheckRegistered(INFO_BUY).Pressable; },
                       [this]
                       {
                           const std::string price = PlainText(TapDriver::TextAt(ViewPathOf(INFO_BUY) + "/Price"));
                           const TapOutcome tap = m_Driver.TapRegistered(INFO_BUY);
                           if (tap)
                           {
                               ++m_Counts[COLLECTIBLES_BOUGHT];
                               Print("collectible bought " + std::string(CASH_CAR) + " for " +
                                     (price.empty() ? m_CollectiblePrice : price));
                           }
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the card to present the new collectible",
                       [] { return TapDriver::Shown(PRESENTATION) && !TapDriver::TextAt(PRESENTATION_TITLE).empty(); },
                       [this]
                       {
                           Print("the card presents " + PlainText(TapDriver::TextAt(PRESENTATION_TITLE)));
                           return std::string();
                       }});
    // One tap a step: the player taps again only after the card has moved on.
    m_Steps.push_back({"the card's presentation to end, tapped through",
                       [this]
                       {
                           if (!TapDriver::Shown(PRESENTATION))
                               return true;
                           if (TapDriver::CheckRegistered(INFO_TAP).Pressable && m_FramesSinceClose++ % 150 == 0)
                               m_Driver.TapRegistered(INFO_TAP);
                           return false;
                       },
                       [this]
                       {
                           m_FramesSinceClose = 0;
                           Print("tapped through the card's presentation");
                           return std::string();
                       }});
    AddClose("the collectible info popup", INFO_CLOSE, "closed the collectible info popup");
    AddClose("the collectibles screen", COLLECTIBLES_CLOSE, "closed the collectibles screen");
    m_CollectibleSteps.assign(std::make_move_iterator(m_Steps.begin() + static_cast<std::ptrdiff_t>(screenStart)),
                              std::make_move_iterator(m_Steps.end()));
    m_Steps.erase(m_Steps.begin() + static_cast<std::ptrdiff_t>(screenStart), m_Steps.end());
}

bool ScriptedPlayer::WatchCollectibles()
{
    if (m_CollectibleStep >= m_CollectibleSteps.size())
        return false;
    const Step& step = m_CollectibleSteps[m_CollectibleStep];
    if (step.Ready())
    {
        if (const std::string refused = step.Act(); !refused.empty())
        {
            m_Failure = refused;
            Print("gave up: " + m_Failure);
            return true;
        }
        ++m_CollectibleStep;
        m_Waited = 0;
        return m_CollectibleStep < m_CollectibleSteps.size();
    }
    // Until the HUD's button shows, and until the cash affords the car, the other watches go on; once
    // the screen is open its steps run on their own, within the usual bound.
    if (m_CollectibleStep == 0 || m_CollectibleStep == m_CollectiblePurchaseStep)
        return false;
    if (++m_Waited > m_WaitFrames)
        Fail(step.WaitingFor);
    return true;
}
} // namespace Marquee::Player
