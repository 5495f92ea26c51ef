/*
 * Plays the app a frame at a time, as a person would, by reading the view tree and tapping through
 * TapDriver. The constructor queues steps, each with a text for what it waits for, a readiness
 * test and an action. OnFrame deals with popups first, then with the current step, and once the
 * steps are through it gives the frame to a chain of watchers that claim whatever the park offers.
 * The watchers keep their place between frames in state members, each with its own wait counter. A
 * refused action or too long a wait sets m_Failure, while finished deeds are counted by kind for
 * the summary.
 */
#include "ScriptedPlayer.h"

#include "OfficeBars.h"

#include "Engine/Application.h"

#include "tutorials/TutorialManager.h"

#include "Engine/GameObject.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Marquee::Player
{
namespace
{
// These strings are both the keys of m_Counts and the words of the summary lines, so rewording one
// changes the printed summary and what Count has to be asked for.
constexpr const char* VIDEO_CLAIMS = "video multiplier claims";
constexpr const char* UPGRADES_BOUGHT = "upgrades bought";
constexpr const char* TUTORIAL_POPUPS = "tutorial popups";
constexpr const char* STATS_READ = "stats screens read";
constexpr const char* OPTIONS_OPENED = "options screens opened";
constexpr const char* PROMPTS_ANSWERED = "notification prompts answered";
constexpr const char* POWERS_ACTIVATED = "manager powers activated";
constexpr const char* QUESTS_CLAIMED = "quests claimed";
constexpr const char* STATIONS_BOUGHT = "stations bought";
constexpr const char* ACTS_CLAIMED = "acts claimed";
// Frames the goals screen's lists take to settle after a push or a rebuild.
constexpr int SETTLE_FRAMES = 30;
// Not a key of m_Counts: the number lives in m_MapsCompleted, and Count and SummaryLines each
// treat this kind on its own.
constexpr const char* MAPS_COMPLETED = "maps completed";
constexpr const char* BUSES_CLAIMED = "buses claimed";
constexpr const char* CLEANING_CLAIMED = "cleaning services claimed";
constexpr const char* OFFLINE_CLAIMED = "offline earnings claimed";
constexpr const char* QUEST_TOASTER_CLOSE = "QuestCompleteToaster/Close";
constexpr const char* OFFERS_DECLINED = "offers declined";

// The registry path of the first node registered under the prefix (in view order) for which the
// test holds; empty when none.
std::string FirstRegistered(const std::string& prefix, const std::function<bool(const std::string&)>& accept)
{
    const Engine::UI::ViewTree view = TapDriver::View();
    // The active flag and the prefix are tested before accept runs, so the caller's test is asked
    // only about active nodes under the prefix, and the walk ends at the first match.
    for (const Engine::UI::ViewNode& node : view.GetNodes())
        if (node.Active && node.RegistryPath.starts_with(prefix) && accept(node.RegistryPath))
            return node.RegistryPath;
    return {};
}

// Whether the screen at the view path still plays its push or pop: a screen pushed from it meanwhile
// is refused, as a tap on a sliding screen is.
bool Sliding(const std::string& path)
{
    const Engine::UI::ViewTree view = TapDriver::View();
    const Engine::UI::ViewNode* node = view.Find(path);
    // A screen that is not in the tree counts as still, so callers that need it present must check
    // that separately.
    return node != nullptr && node->Extra.contains("UIAnimator.Animating");
}

// The active nodes of the view tree, one a line, for a failure report.
std::string ActiveView()
{
    std::ostringstream text;
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& node : view.GetNodes())
    {
        if (!node.Active)
            continue;
        // Two spaces for each level of depth, so a node at depth 3 starts after six spaces and the
        // report keeps the shape of the tree.
        text << std::string(static_cast<std::size_t>(node.Depth) * 2, ' ') << node.Name;
        if (!node.Visible)
            text << " (invisible)";
        if (node.Control)
            text << (node.Interactable ? " [control]" : " [control, not interactable]");
        if (!node.RegistryPath.empty())
            text << " {" << node.RegistryPath << "}";
        if (!node.Text.empty())
            text << " \"" << node.Text << "\"";
        text << "\n";
    }
    return text.str();
}
} // namespace

ScriptedPlayer::ScriptedPlayer(TapDriver driver, Printer print, int waitFrames, Plan plan)
    : m_Driver(std::move(driver)), m_Print(std::move(print)), m_WaitFrames(waitFrames)
{
    // Every kind starts at zero so that the summary also prints a line for what did not happen.
    // This has to stand before the early return below, since the goals-only player prints the same
    // summary.
    m_Counts[VIDEO_CLAIMS] = 0;
    m_Counts[EVENT_MILESTONES] = 0;
    m_Counts[UPGRADES_BOUGHT] = 0;
    m_Counts[TUTORIAL_POPUPS] = 0;
    m_Counts[STATS_READ] = 0;
    m_Counts[OPTIONS_OPENED] = 0;
    m_Counts[PROMPTS_ANSWERED] = 0;
    m_Counts[POWERS_ACTIVATED] = 0;
    m_Counts[QUESTS_CLAIMED] = 0;
    m_Counts[STATIONS_BOUGHT] = 0;
    m_Counts[ACTS_CLAIMED] = 0;
    m_Counts[BUSES_CLAIMED] = 0;
    m_Counts[CLEANING_CLAIMED] = 0;
    m_Counts[OFFLINE_CLAIMED] = 0;
    m_Counts[OFFERS_DECLINED] = 0;
    m_Counts[VIP_VISITS_CLAIMED] = 0;
    m_Counts[CHALLENGES_CLAIMED] = 0;
    m_Counts[DAILY_REWARDS_CLAIMED] = 0;
    m_Counts[FRANCHISE_COLLECTED] = 0;
    m_Counts[EVENTS_COMPLETED] = 0;
    m_Counts[OFFER_BUTTON_VISITS] = 0;
    m_Counts[ASSISTANTS_BOUGHT] = 0;
    m_Counts[PIGGY_BANKS_OPENED] = 0;
    m_Counts[PIGGY_BANKS_BOUGHT] = 0;
    // Only the full plan buys what its goals name; the goals-only player claims and closes.
    m_BuysForGoals = plan == Plan::Full;
    // With no steps queued, m_Step (0) is not below m_Steps.size() (0), so OnFrame goes to the
    // watchers from its first frame on.
    if (plan == Plan::GoalsOnly)
        return;
    // Makes a readiness test that looks at the button anew each time it is called. It keeps the
    // bare pointer, so the path must outlive the steps, as the constants passed here do.
    auto pressable = [](const char* registryPath)
    { return [registryPath] { return TapDriver::CheckRegistered(registryPath).Pressable; }; };

    // A new player's first minutes belong to the welcome tutorial, whose popups the player reads
    // (OnFrame); the player's own plan starts once the map's opening presentation and any tutorial
    // are over.
    m_Steps.push_back({"the opening tutorial to be over",
                       []
                       {
                           const TutorialManager& tutorials = TutorialManager::Instance();
                           return tutorials.TutorialsEnabled() && !tutorials.IsInTutorial();
                       },
                       [this]
                       {
                           Print("the park is the player's own (" +
                                 std::to_string(m_Counts[TUTORIAL_POPUPS]) + " tutorial popups read)");
                           // An empty string tells OnFrame that the action went through; any other
                           // text is taken as the reason for giving up.
                           return std::string();
                       }});

    m_Steps.push_back({"the HUD's boost button to take a tap", pressable(BOOST_BUTTON),
                       [this]
                       {
                           // Read before the tap and kept as text: the step after the claim only
                           // has to see that the header reads something else, not by how much it
                           // rose.
                           m_RateBeforeClaim = PlainText(TapDriver::TextAt(RATE_LABEL));
                           const TapOutcome tap = m_Driver.TapRegistered(BOOST_BUTTON);
                           if (tap)
                               Print("tapped the HUD's boost button; the header's rate read " +
                                     m_RateBeforeClaim);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the marketing boost screen's claim button to take a tap", pressable(CLAIM_BUTTON),
                       [this]
                       {
                           // The label is read before the tap, because the button may read
                           // differently or be gone once the tap has landed.
                           const std::string label = PlainText(TapDriver::TextAt(CLAIM_LABEL));
                           const TapOutcome tap = m_Driver.TapRegistered(CLAIM_BUTTON);
                           if (tap)
                               Print("tapped the video multiplier's claim button (" + label + ")");
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the header's rate to change from the rate before the claim",
                       [this] { return PlainText(TapDriver::TextAt(RATE_LABEL)) != m_RateBeforeClaim; },
                       [this]
                       {
                           // Counted here and not at the tap: the claim counts only once the
                           // header shows its effect.
                           ++m_Counts[VIDEO_CLAIMS];
                           Print("the header's rate went from " + m_RateBeforeClaim + " to " +
                                 PlainText(TapDriver::TextAt(RATE_LABEL)) + " after the video");
                           return std::string();
                       }});
    m_Steps.push_back({"the marketing boost screen's close button to take a tap", pressable(CLOSE_BUTTON),
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(CLOSE_BUTTON);
                           if (tap)
                               Print("closed the marketing boost screen");
                           return tap.Reason;
                       }});
    // Steps run in the order they are pushed, so the order of these calls is the order of play.
    // The station, menu and office groups end by closing the screens they opened, as a screen left
    // open could cover the buttons that later steps need.
    AddStationSteps();
    AddMenuSteps();
    AddManagerPowerSteps();
    AddManagerPromotionSteps();
    AddOfficeSteps();
    AddManagerHireSteps();
    AddCollectibleSteps();
    AddStoreSteps();
}

// Queues one purchase in the build office and follows it to its end. The steps share m_Buying,
// m_CountBefore and m_Constructing, each filled by an earlier step for the later ones. When the
// purchase starts no construction, the three construction steps still run but pass at once without
// a tap.
void ScriptedPlayer::AddOfficeSteps()
{
    AddTap("the HUD's build button", BUILD_BUTTON, "tapped the HUD's build button");
    m_Steps.push_back({"the header's cash to afford the cheapest station for sale in the build office",
                       [this]
                       {
                           if (!TapDriver::CheckRegistered(OFFICE_CLOSE).Pressable)
                               return false;
                           const std::optional<OfficeBar> cheapest = OfficeBars::Cheapest(OfficeBars::ForSale());
                           if (!cheapest)
                               return false;
                           // Chosen again on each frame of waiting, so the bar bought is the
                           // cheapest one at the moment the cash suffices, not the one seen when
                           // the office opened. The action and all later steps rely on this copy.
                           m_Buying = *cheapest;
                           // An amount that cannot be read counts as not affordable, and the step
                           // goes on waiting. Cash equal to the price is enough.
                           const std::optional<double> cash = AmountOf(TapDriver::TextAt(BALANCE_LABEL));
                           return cash && *cash >= cheapest->Price &&
                                  TapDriver::CheckRegistered(OfficeBars::BuyButton(m_Buying)).Pressable;
                       },
                       [this]
                       {
                           // Taken before the tap, since a count read afterwards might already
                           // include the purchase and the next step would then wait for a change
                           // that has passed.
                           m_CountBefore = OfficeBars::Count(m_Buying);
                           const TapOutcome tap = m_Driver.TapRegistered(OfficeBars::BuyButton(m_Buying));
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the bought station's bar to show its count change or its construction",
                       [this] { return OfficeBars::ShowsPurchase(m_Buying, m_CountBefore); },
                       [this]
                       {
                           // The purchase counts only now that the bar shows it; a tap that was
                           // accepted is not proof enough.
                           ++m_Counts[STATIONS_BOUGHT];
                           Print("bought " + m_Buying.StationID + " for " + m_Buying.PriceText);
                           return std::string();
                       }});
    // A station under construction: tap it (its bar's construction button), skip with premium when the
    // header affords the price, or else wait until the popup closes with the construction's end.
    m_Steps.push_back({"the bought station's construction to take a tap, when it is under construction",
                       [this]
                       {
                           // Set by the readiness test on each look and left alone once this step
                           // has passed. The two steps after it branch on this value, so they
                           // follow the same course even when the construction ends in the
                           // meantime.
                           m_Constructing = OfficeBars::ShowsConstruction(m_Buying);
                           // The popup opens over the office only once the office has settled.
                           return !m_Constructing ||
                                  (TapDriver::Check(m_Buying.Path + "/Construction").Pressable &&
                                   !Sliding("ManagersOffice"));
                       },
                       [this]
                       {
                           // Nothing to tap for a station that stands at once; the empty reason
                           // moves the plan on.
                           if (!m_Constructing)
                               return std::string();
                           const TapOutcome tap = m_Driver.Tap(m_Buying.Path + "/Construction");
                           if (tap)
                               Print("tapped the construction of " + m_Buying.StationID);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the construction popup to show",
                       [this] { return !m_Constructing || TapDriver::Shown(CONSTRUCTION_POPUP); },
                       [this]
                       {
                           if (!m_Constructing)
                               return std::string();
                           // Both amounts must be readable to skip: with a price of 5, a premium
                           // balance of 5 suffices, while 4 or an unreadable label leaves the
                           // construction to run its time.
                           const std::optional<double> price =
                               AmountOf(TapDriver::TextAt(std::string(CONSTRUCTION_POPUP) + "/Skip/Price"));
                           const std::optional<double> premium = AmountOf(TapDriver::TextAt(PREMIUM_LABEL));
                           if (price && premium && *premium >= *price &&
                               TapDriver::CheckRegistered(CONSTRUCTION_SKIP).Pressable)
                           {
                               const TapOutcome tap = m_Driver.TapRegistered(CONSTRUCTION_SKIP);
                               if (tap)
                                   Print("skipped the construction of " + m_Buying.StationID + " for " +
                                         PlainText(TapDriver::TextAt(std::string(CONSTRUCTION_POPUP) +
                                                                     "/Skip/Price")));
                               return tap.Reason;
                           }
                           // Waiting is no refusal, so the step is over here and the next one
                           // watches for the popup to close.
                           Print("waits for the construction of " + m_Buying.StationID);
                           return std::string();
                       }});
    m_Steps.push_back({"the construction popup to close and the build office to show again",
                       [this]
                       {
                           // Either a skip or the end of the construction gets the plan past this
                           // point. The office must be reachable again as well, because the next
                           // step closes it and needs its button.
                           return !m_Constructing || (!TapDriver::Shown(CONSTRUCTION_POPUP) &&
                                                      TapDriver::CheckRegistered(OFFICE_CLOSE).Pressable);
                       },
                       [] { return std::string(); }});
    AddClose("the build office", OFFICE_CLOSE, "closed the build office");
    // Closing the office presents the station bought there.
    m_Steps.push_back({"the station unlock presentation to show",
                       [] { return TapDriver::Shown("StationUnlockPresentation"); },
                       [] { return std::string(); }});
    // Needs the step before it: waiting only for the presentation to be gone would succeed at
    // once, before it had begun.
    m_Steps.push_back({"the station unlock presentation to end",
                       [] { return !TapDriver::Shown("StationUnlockPresentation"); },
                       [this]
                       {
                           Print("watched the unlock presentation of " + m_Buying.StationID);
                           return std::string();
                       }});
}

// Queues a plain press: wait until the button takes a tap, tap it, and print the action if the tap
// landed. The step keeps copies of the texts but only the pointer of the path, so pass a path
// constant and not a temporary string's characters.
void ScriptedPlayer::AddTap(const std::string& what, const char* registryPath, const std::string& action)
{
    m_Steps.push_back({what + " to take a tap",
                       [registryPath] { return TapDriver::CheckRegistered(registryPath).Pressable; },
                       [this, registryPath, action]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(registryPath);
                           if (tap)
                               Print(action);
                           return tap.Reason;
                       }});
}

// Queues a tour of the menus: the stats screen and back, then the hamburger, the global menu and
// the options, and out again. Each step relies on the one before it having brought up its button.
void ScriptedPlayer::AddMenuSteps()
{
    AddTap("the HUD's stats button", STATS_BUTTON, "tapped the HUD's stats button");
    AddTap("the stats screen's overall tab", STATS_OVERALL_TAB, "opened the stats screen's overall page");
    m_Steps.push_back({"the stats screen's hourly earnings to show",
                       [] {
                           // A label can show before it has its number; text without a digit gives
                           // no amount, so the step waits until there is something to read.
                           return TapDriver::Shown(STATS_EARNINGS) &&
                                  AmountOf(TapDriver::TextAt(STATS_EARNINGS)).has_value();
                       },
                       [this]
                       {
                           ++m_Counts[STATS_READ];
                           Print("the stats screen reads hourly earnings of " +
                                 PlainText(TapDriver::TextAt(STATS_EARNINGS)));
                           return std::string();
                       }});
    AddClose("the stats screen", STATS_CLOSE, "closed the stats screen");
    // The menu's button shows once the hamburger has opened the menu (or at once when it stays open).
    m_Steps.push_back({"the HUD's hamburger or its menu to take a tap",
                       []
                       {
                           return TapDriver::CheckRegistered(MENU_BUTTON).Pressable ||
                                  TapDriver::CheckRegistered(HAMBURGER).Pressable;
                       },
                       [this]
                       {
                           // With the menu already open the hamburger is left alone, and the next
                           // step presses the menu's button.
                           if (TapDriver::CheckRegistered(MENU_BUTTON).Pressable)
                               return std::string();
                           const TapOutcome tap = m_Driver.TapRegistered(HAMBURGER);
                           if (tap)
                               Print("opened the HUD's menu");
                           return tap.Reason;
                       }});
    AddTap("the HUD menu's global menu button", MENU_BUTTON, "opened the global menu");
    m_Steps.push_back({"the global menu's options button to take a tap",
                       [] { return TapDriver::CheckRegistered(MENU_OPTIONS).Pressable; },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(MENU_OPTIONS);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the options screen to show",
                       [] { return TapDriver::CheckRegistered(OPTIONS_CLOSE).Pressable; },
                       [this]
                       {
                           // Counted when the options screen's own close button can be pressed,
                           // which shows that the screen came up, rather than at the tap that
                           // asked for it.
                           ++m_Counts[OPTIONS_OPENED];
                           Print("opened the options screen");
                           return std::string();
                       }});
    // The help button opens the support desk's FAQ (nothing shows on this headless device).
    AddTap("the options screen's help button", OPTIONS_HELP, "asked the support desk for its FAQ");
    AddInboxSteps();
    AddClose("the options screen", OPTIONS_CLOSE, "closed the options screen");
    // The global menu closes itself when it opens the options; one that stayed (it was still moving when
    // its button was tapped) comes back when the options close and covers the world until it is closed.
    m_Steps.push_back({"the global menu to close by its close button",
                       [this]
                       {
                           // After a tap of its own the step is done as soon as the menu is gone.
                           // If the menu is not there at all, it is given time to come back: the
                           // step passes on the 31st look without it, as the counter then exceeds
                           // 30.
                           if (!TapDriver::ShownRegistered(MENU_CLOSE))
                               return m_CloseTaps > 0 || ++m_FramesSinceClose > 30;
                           // The counter moves on only while the button can be pressed, and a tap
                           // falls due when it stands at a multiple of 30, so a menu that refuses
                           // to close is tapped again and not on every frame.
                           if (TapDriver::CheckRegistered(MENU_CLOSE).Pressable && m_FramesSinceClose++ % 30 == 0)
                               if (m_Driver.TapRegistered(MENU_CLOSE))
                                   ++m_CloseTaps;
                           return false;
                       },
                       [this]
                       {
                           if (m_CloseTaps > 0)
                               Print("closed the global menu");
                           // These two counters are shared with the steps made by AddClose. A tap
                           // count left above zero would let the next close step pass on a screen
                           // it had not tapped.
                           m_CloseTaps = 0;
                           m_FramesSinceClose = 0;
                           return std::string();
                       }});
}

// Queues one upgrade of a station in the world: open its screen, select an upgrade, wait for the
// cash, buy, see the level change and close. m_Upgrade, set by the selection, names the upgrade
// for the steps that pay and report.
void ScriptedPlayer::AddStationSteps()
{
    // Used only in the printed lines; the object in the world is found by STATION_OBJECT.
    const std::string station = std::string(STATION_ID) + " " + std::to_string(STATION_INDEX);
    m_Steps.push_back({std::string("the ") + STATION_ID + " in the world to take a tap",
                       []
                       { return TapDriver::CheckWorld(Engine::GameObject::Find(STATION_OBJECT)).Pressable; },
                       [this, station]
                       {
                           const TapOutcome tap = m_Driver.TapWorld(Engine::GameObject::Find(STATION_OBJECT));
                           if (tap)
                               Print("tapped " + station + " in the world");
                           return tap.Reason;
                       }});
    // An upgrade's button that takes a tap (the one selected at opening does not).
    const std::string buttons = std::string(UPGRADE_BUTTONS) + STATION_ID + "/";
    // Shared by the readiness test and the action, so both choose by the same rule: the first
    // button in view order under this station's prefix that takes a tap.
    const auto pressableButton = [buttons]
    {
        return FirstRegistered(buttons, [](const std::string& path)
                               { return TapDriver::CheckRegistered(path).Pressable; });
    };
    m_Steps.push_back({"the station screen's upgrade buttons to take a tap",
                       [pressableButton] {
                           return TapDriver::CheckRegistered(STATION_SCREEN_CLOSE).Pressable &&
                                  !pressableButton().empty();
                       },
                       [this, pressableButton, buttons]
                       {
                           // Looked up again instead of being handed over by the test. The action
                           // runs in the same frame, right after the test found a button, so the
                           // path is there to be cut up.
                           const std::string path = pressableButton();
                           // What follows the prefix is the upgrade's name. The later steps append
                           // it to the price buttons' prefix to reach the button that pays for it.
                           m_Upgrade = path.substr(buttons.size());
                           const TapOutcome tap = m_Driver.TapRegistered(path);
                           if (tap)
                               Print("selected the upgrade " + m_Upgrade);
                           return tap.Reason;
                       }});
    const std::string prices = std::string(PRICE_BUTTONS) + STATION_ID + "/";
    m_Steps.push_back({"the header's cash to afford the upgrade's price",
                       [this, prices]
                       {
                           // Read on each look and kept as text, so the line printed after the
                           // purchase names the price that was compared with the cash.
                           m_Price = PlainText(TapDriver::TextAt(PRICE_LABEL));
                           const std::optional<double> price = AmountOf(m_Price);
                           const std::optional<double> cash = AmountOf(TapDriver::TextAt(BALANCE_LABEL));
                           return price && cash && *cash >= *price &&
                                  TapDriver::CheckRegistered(prices + m_Upgrade).Pressable;
                       },
                       [this, prices]
                       {
                           // Read before the tap for the next step to compare with; any other text
                           // on the level label then counts as the purchase.
                           m_LevelBefore = PlainText(TapDriver::TextAt(LEVEL_LABEL));
                           const TapOutcome tap = m_Driver.TapRegistered(prices + m_Upgrade);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the upgrade bar's level to change",
                       [this] { return PlainText(TapDriver::TextAt(LEVEL_LABEL)) != m_LevelBefore; },
                       [this, station]
                       {
                           ++m_Counts[UPGRADES_BOUGHT];
                           Print("upgraded " + station + " " + m_Upgrade + " to level " +
                                 PlainText(TapDriver::TextAt(LEVEL_LABEL)) + " for " + m_Price);
                           return std::string();
                       }});
    AddClose("the station screen", STATION_SCREEN_CLOSE, "closed the station screen");
}

// Queues the closing of a screen. The readiness test does the tapping itself, so the step is ready
// only once the screen has gone, and the action merely resets the counters and prints.
void ScriptedPlayer::AddClose(const std::string& screen, const char* registryPath, const std::string& action)
{
    // A screen still moving refuses to close; the player taps its close button again until it has gone,
    // as a person would.
    m_Steps.push_back({screen + " to close by its close button",
                       [this, registryPath]
                       {
                           // Both halves are needed: a screen that is not yet shown has not been
                           // closed, so the step passes only after at least one tap that was
                           // accepted.
                           if (!TapDriver::ShownRegistered(registryPath) && m_CloseTaps > 0)
                               return true;
                           // The order of the conditions matters: the counter moves only on frames
                           // where the button can be pressed, so the taps fall on the 1st, 31st
                           // and 61st of those.
                           if (TapDriver::CheckRegistered(registryPath).Pressable &&
                               m_FramesSinceClose++ % 30 == 0)
                               if (m_Driver.TapRegistered(registryPath))
                                   ++m_CloseTaps;
                           return false;
                       },
                       [this, action]
                       {
                           // Reset for the next close step, which would otherwise take these taps
                           // for its own.
                           m_CloseTaps = 0;
                           m_FramesSinceClose = 0;
                           Print(action);
                           return std::string();
                       }});
}

// Turns a label into a number good enough to compare prices with cash: "$1,250" gives 1250 and
// "12.5" gives 12.5. A letter after the digits is taken for a magnitude and lifts the result to at
// least a million, so "$2.5 M" gives 1000000, not 2500000. Text without a digit gives none.
std::optional<double> ScriptedPlayer::AmountOf(const std::string& text)
{
    const std::string plain = PlainText(text);
    std::string digits;
    std::size_t i = 0;
    // Skips a currency sign or leading words. The collected text therefore starts with a digit, if
    // there is one at all.
    while (i < plain.size() && std::isdigit(static_cast<unsigned char>(plain[i])) == 0)
        ++i;
    // Collects digits and points and drops the commas that group thousands; the first other
    // character ends the number. The index stays there for the letter search below.
    for (; i < plain.size(); ++i)
    {
        const char c = plain[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.')
            digits += c;
        else if (c != ',')
            break;
    }
    // Must come before std::stod, which throws on an empty string.
    if (digits.empty())
        return std::nullopt;
    double amount = std::stod(digits);
    // Looks through the whole rest and not just the next character, so a space or sign before the
    // letter makes no difference. std::max keeps amounts written out above a million as they are.
    for (; i < plain.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(plain[i])) != 0)
            return std::max(amount, 1e6);
    return amount;
}

// Gives the player its turn in one frame. Whatever covers the park comes first, and most branches
// return once they have dealt with something, so the screen can react before the player looks
// again. A step's wait counter moves only at the end, so the time a prompt stays up is not held
// against the step.
void ScriptedPlayer::OnFrame()
{
    // After a failure the player does nothing more, which also keeps the first failure's report
    // from being overwritten.
    if (Failed())
        return;
    // A finger still dragging over the app's frames does nothing else meanwhile.
    if (m_Driver.ContinueGesture())
        return;
    // One capture of the view answers every question of this frame until a tap.
    const TapDriver::FrameView frameView;
    if (TapDriver::Check(TUTORIAL_BUTTON).Pressable)
    {
        // Read before the tap, while the popup still shows its text.
        const std::string text = PlainText(TapDriver::TextAt(TUTORIAL_TEXT));
        if (const TapOutcome tap = m_Driver.Tap(TUTORIAL_BUTTON); tap)
        {
            ++m_Counts[TUTORIAL_POPUPS];
            // Reading a popup gives the current step its full waiting time again, so a long
            // tutorial does not use up the patience of the step behind it.
            m_Waited = 0;
            Print("read the tutorial popup \"" + text + "\" and tapped its button");
            return;
        }
    }
    // The game may ask for notifications whenever a screen closes; the player answers "later" once
    // and waits for the prompt to go.
    if (TapDriver::Shown(NOTIFICATION_PROMPT_LATER_VIEW))
    {
        // The flag keeps the player from tapping the button again while the prompt is on its way
        // out. It is set only when the tap was accepted, so a refused tap is tried again on the
        // next frame.
        if (!m_AnsweredPrompt && TapDriver::CheckRegistered(NOTIFICATION_PROMPT_LATER).Pressable &&
            m_Driver.TapRegistered(NOTIFICATION_PROMPT_LATER))
        {
            m_AnsweredPrompt = true;
            ++m_Counts[PROMPTS_ANSWERED];
            Print("answered the notification prompt: ask me later");
        }
        // Returns even without a tap: nothing else is attempted while the prompt is up.
        return;
    }
    // Reached only when no prompt shows, so one that comes up later is answered afresh.
    m_AnsweredPrompt = false;
    if (WatchPrompts())
        return;
    // A sales offer covers the park and the HUD until it is closed: the player reads it and closes it
    // once, then waits for it to go.
    if (TapDriver::Shown(OFFER_POPUP))
    {
        if (!m_DeclinedOffer && TapDriver::CheckRegistered(OFFER_CLOSE).Pressable)
        {
            // Title and price are read before the tap, as the popup takes them with it.
            const std::string offer = PlainText(TapDriver::TextAt(OFFER_TITLE)) + " for " +
                                      PlainText(TapDriver::TextAt(OFFER_PRICE));
            if (m_Driver.TapRegistered(OFFER_CLOSE))
            {
                m_DeclinedOffer = true;
                ++m_Counts[OFFERS_DECLINED];
                Print("closed the offer " + offer);
            }
        }
        return;
    }
    // The offer has gone, so the next one may be closed and counted again.
    m_DeclinedOffer = false;
    // This watcher and the event watchers below also run while the plan still has steps; those in
    // the chain further down wait until the plan is through.
    if (WatchBundleOffer())
        return;
    if (WatchEvents() || WatchEventEnd())
        return;
    if (m_Step >= m_Steps.size())
    {
        // Each watcher returns true when it has used the frame, which ends the chain. The order is
        // therefore the priority, and the goals screen gets its turn only when no other watcher
        // had anything to do.
        if (!WatchPiggyBank() && !WatchPeriodicRewards() && !WatchMaps() && !WatchChallenge() && !WatchServices() &&
            !WatchVIP() && !WatchCrossPromotion() && !WatchOfferButton() && !WatchGoalPurchases() &&
            !WatchCollectibles() && !WatchBoosts() && !WatchEventMap())
            WatchGoals();
        return;
    }
    const Step& step = m_Steps[m_Step];
    if (step.Ready())
    {
        // A refused action ends the run at once: the readiness test had just passed, so the player
        // does not wait and try again.
        if (const std::string refused = step.Act(); !refused.empty())
        {
            m_Failure = refused;
            Print("gave up: " + m_Failure);
            return;
        }
        // At most one step is done in a frame, even if the next is ready already, and each step
        // starts with a wait of zero.
        ++m_Step;
        m_Waited = 0;
        return;
    }
    // With a limit of 600 the step may be found unready 600 times and fails on the 601st.
    if (++m_Waited > m_WaitFrames)
        Fail(step.WaitingFor);
}

// The time limit for WatchGoals. The counter starts again at each change of state, so the limit
// holds for a single state and not for the whole visit to the goals screen.
void ScriptedPlayer::GoalsWait(const std::string& waitingFor)
{
    if (++m_GoalsWaited > m_WaitFrames)
        Fail(waitingFor);
}

// Taps a close button until the caller sees its screen gone. Call it once a frame while the screen
// is up, with a counter that began at zero and belongs to this closing alone. It does not find out
// itself that the screen has closed.
void ScriptedPlayer::KeepClosing(const std::string& path, bool registered, int& waited,
                                 const std::string& closed, const std::string& waitingFor)
{
    // Tries at counts 0, 60, 120 and so on, which gives a moving screen time to settle between
    // taps. Only the tap at count 0 prints the closing line, so repeats stay silent.
    if (waited % 60 == 0)
    {
        // The flag tells whether the path is a registry path or a view path; the check and the tap
        // must use the same kind.
        const bool pressable =
            registered ? TapDriver::CheckRegistered(path).Pressable : TapDriver::Check(path).Pressable;
        if (pressable && (registered ? m_Driver.TapRegistered(path) : m_Driver.Tap(path)) && waited == 0)
            Print(closed);
    }
    if (++waited > m_WaitFrames)
        Fail(waitingFor);
}

bool ScriptedPlayer::ReadyToGoAway() const
{
    // Time may jump only between deeds: the plan is through, no service claim is pending and no
    // visit to the goals screen is under way. Once CameBack has set m_WentAway the answer is no.
    return Done() && !m_WentAway && m_ServiceClaim == ServiceClaim::None && m_GoalsState == GoalsState::Watching;
}

void ScriptedPlayer::CameBack()
{
    m_WentAway = true;
    // Lets WatchServices look for the offline earnings; it clears the flag again when its tap on
    // their claim button lands.
    m_Returned = true;
    Print("went away for an hour and came back");
}

// Claims offline earnings, buses and cleaning services. With no claim pending it looks for
// something to tap, and once a claim button has been tapped m_ServiceClaim holds the player here
// until the claim is confirmed. True means that the frame is used up and the later watchers have
// to wait.
bool ScriptedPlayer::WatchServices()
{
    // Only between visits to the goals screen, which covers the HUD.
    if (m_GoalsState != GoalsState::Watching)
        return false;
    // Starts a claim with fresh counters and keeps the text that was shown, because the reward can
    // no longer be read when the claim is reported.
    const auto start = [this](ServiceClaim claim, const std::string& shown)
    {
        m_ServiceClaim = claim;
        m_ServiceWaited = 0;
        m_ServiceSettled = 0;
        m_ServiceShown = shown;
    };
    switch (m_ServiceClaim)
    {
    case ServiceClaim::None:
        if (m_Returned && TapDriver::Check(OFFLINE_CLAIM).Pressable)
        {
            const std::string amount = PlainText(TapDriver::TextAt(OFFLINE_AMOUNT));
            // Kept so that the confirmation can tell when the header has taken in the earnings,
            // and so that the printed line can show both balances.
            m_BalanceBefore = PlainText(TapDriver::TextAt(BALANCE_LABEL));
            if (const TapOutcome tap = m_Driver.Tap(OFFLINE_CLAIM); tap)
            {
                // Cleared only when the tap landed; after a refusal the flag still stands and the
                // claim is tried again on the next frame.
                m_Returned = false;
                start(ServiceClaim::Offline, amount);
            }
            return true;
        }
        // The popups' claim buttons are looked for before the HUD buttons, so a popup that is
        // already open is dealt with before another one is asked for.
        if (TapDriver::CheckRegistered(BUS_CLAIM).Pressable)
        {
            const std::string reward = PlainText(TapDriver::TextAt(BUS_REWARD));
            if (m_Driver.TapRegistered(BUS_CLAIM))
                start(ServiceClaim::Bus, reward);
            return true;
        }
        if (TapDriver::CheckRegistered(CLEANING_CLAIM).Pressable)
        {
            const std::string reward = PlainText(TapDriver::TextAt(CLEANING_REWARD));
            if (m_Driver.TapRegistered(CLEANING_CLAIM))
                start(ServiceClaim::Cleaning, reward);
            return true;
        }
        for (const char* button : {BUS_BUTTON, CLEANING_BUTTON})
        {
            // A completed quest's toaster over a lit service button: the player puts it away first.
            const std::string covered = TapDriver::CheckRegistered(button).Reason;
            // Depends on the wording of TapDriver's reason: if it no longer contained " reaches ",
            // the toaster would stay where it is and the service button would not be freed.
            if (covered.find(" reaches ") != std::string::npos &&
                TapDriver::CheckRegistered(QUEST_TOASTER_CLOSE).Pressable &&
                m_Driver.TapRegistered(QUEST_TOASTER_CLOSE))
            {
                Print("put the quest toaster away to reach the service button");
                return true;
            }
        }
        // Tapping the HUD button changes no state. The popup's claim button is found by the checks
        // above on a later frame.
        if (TapDriver::CheckRegistered(BUS_BUTTON).Pressable && m_Driver.TapRegistered(BUS_BUTTON))
        {
            Print("tapped the HUD's bus button (a bus waits at its stop)");
            return true;
        }
        if (TapDriver::CheckRegistered(CLEANING_BUTTON).Pressable && m_Driver.TapRegistered(CLEANING_BUTTON))
        {
            Print("tapped the HUD's cleaning button (the cleaning service is offered)");
            return true;
        }
        return false;
    case ServiceClaim::Bus:
    case ServiceClaim::Cleaning:
    case ServiceClaim::Offline:
    {
        const bool bus = m_ServiceClaim == ServiceClaim::Bus;
        const bool offline = m_ServiceClaim == ServiceClaim::Offline;
        // Matters for the bus and the cleaning service only; the offline claim is judged by its
        // own button.
        const char* claim = bus ? BUS_CLAIM : CLEANING_CLAIM;
        // The claim is confirmed once its screen has gone (a video plays first); the balance is read
        // once the header has counted up.
        const bool gone = offline ? !TapDriver::Shown(OFFLINE_CLAIM) : !TapDriver::Shown(claim);
        const bool balanceMoved = PlainText(TapDriver::TextAt(BALANCE_LABEL)) != m_BalanceBefore;
        // The settling counter moves only after the offline screen has gone and while the balance
        // still reads as before. For the offline claim a screen that has closed is thus followed
        // by a limited wait for the header.
        if (!gone || (offline && !balanceMoved && ++m_ServiceSettled < m_WaitFrames))
        {
            // Only a screen that stays open can fail the run. A balance that does not move in time
            // merely ends the wait, and the claim is reported with the balance as it reads then.
            if (!gone && ++m_ServiceWaited > m_WaitFrames)
                Fail(std::string("the ") + (offline ? "offline earnings screen" : bus ? "bus popup" : "cleaning popup") +
                     " to close after its claim");
            return true;
        }
        if (bus)
        {
            ++m_Counts[BUSES_CLAIMED];
            Print("claimed the waiting bus by video: " + m_ServiceShown);
        }
        else if (offline)
        {
            ++m_Counts[OFFLINE_CLAIMED];
            Print("claimed the offline earnings plainly: " + m_ServiceShown + " (balance " + m_BalanceBefore +
                  " -> " + PlainText(TapDriver::TextAt(BALANCE_LABEL)) + ")");
        }
        else
        {
            ++m_Counts[CLEANING_CLAIMED];
            Print("claimed the cleaning service by video: " + m_ServiceShown);
        }
        // Back to looking for new claims; ReadyToGoAway also needs this state.
        m_ServiceClaim = ServiceClaim::None;
        return true;
    }
    }
    return false;
}

// Runs a visit to the goals screen, one state a frame. The usual round is Watching, Opening,
// Claiming, then Confirming and back to Claiming for each quest, then Closing and Watching. An
// act's claim leaves it by way of Presenting and RewardsClosing, which end in Watching.
void ScriptedPlayer::WatchGoals()
{
    // Changes state and restarts the wait together; a counter carried over would cut short the
    // next state's time limit or its settling pause.
    const auto next = [this](GoalsState state)
    {
        m_GoalsState = state;
        m_GoalsWaited = 0;
    };
    switch (m_GoalsState)
    {
    case GoalsState::Watching:
    {
        // The act presentation opens the goals screen again by itself.
        if (TapDriver::CheckRegistered(GOALS_CLOSE).Pressable)
        {
            Print("sees the goals screen again");
            // A screen that opened by itself starts a visit like one the player opened, so the
            // visit's claim count and its turn at the achievements tab begin anew.
            m_VisitClaims = 0;
            m_AchievementsOpened = false;
            next(GoalsState::Claiming);
            return;
        }
        const bool marked = TapDriver::Shown(GOALS_MARK);
        // When the mark goes out, a fruitless visit is forgotten, and the next time the mark
        // lights up the player looks again.
        if (!marked)
            m_GoalsFruitless = false;
        // Without the fruitless flag, a mark that stays lit with nothing to claim would make the
        // player open and close the screen over and over.
        if (!marked || m_GoalsFruitless || !TapDriver::CheckRegistered(GOALS_BUTTON).Pressable)
            return;
        if (const TapOutcome tap = m_Driver.TapRegistered(GOALS_BUTTON); !tap)
        {
            m_Failure = tap.Reason;
            Print("gave up: " + m_Failure);
            return;
        }
        Print("tapped the goals button (its mark showed)");
        m_VisitClaims = 0;
        m_AchievementsOpened = false;
        next(GoalsState::Opening);
        return;
    }
    case GoalsState::Opening:
        if (TapDriver::CheckRegistered(GOALS_CLOSE).Pressable)
            next(GoalsState::Claiming);
        else
            GoalsWait("the goals screen's close button to take a tap");
        return;
    case GoalsState::Claiming:
    {
        // A claim that ends the map's goals closes the screen for its presentation.
        if (!TapDriver::CheckRegistered(GOALS_CLOSE).Pressable)
        {
            next(GoalsState::Watching);
            return;
        }
        // Quests come before acts, and one claim is made at a time: the lists are searched again
        // after each one has been confirmed.
        const std::string path =
            FirstRegistered(QUEST_CLAIMS, [](const std::string& registryPath)
                            { return TapDriver::CheckRegistered(registryPath).Pressable; });
        if (path.empty())
        {
            const std::string act =
                FirstRegistered(ACT_CLAIMS, [](const std::string& registryPath)
                                { return TapDriver::CheckRegistered(registryPath).Pressable; });
            if (!act.empty())
            {
                // What follows the prefix names the act in the printed lines, since its button is
                // gone by the time the rewards show.
                m_ClaimingAct = act.substr(std::string(ACT_CLAIMS).size());
                if (const TapOutcome tap = m_Driver.TapRegistered(act); !tap)
                {
                    m_Failure = tap.Reason;
                    Print("gave up: " + m_Failure);
                    return;
                }
                next(GoalsState::Presenting);
                return;
            }
            // The lists lay themselves out over the first frames of a push or a rebuild: the player looks for
            // half a second before it decides that nothing waits.
            if (m_GoalsWaited++ < SETTLE_FRAMES)
                return;
            // The achievements wait on their own tab: opened once a visit, when its mark shows.
            if (!m_AchievementsOpened && TapDriver::Shown(ACHIEVEMENTS_MARK) &&
                TapDriver::CheckRegistered(ACHIEVEMENTS_TAB).Pressable)
            {
                // Set before the tap and cleared only when a new visit begins, so a mark that
                // stays lit cannot draw the player back to the tab within the same visit.
                m_AchievementsOpened = true;
                if (const TapOutcome tap = m_Driver.TapRegistered(ACHIEVEMENTS_TAB); !tap)
                {
                    m_Failure = tap.Reason;
                    Print("gave up: " + m_Failure);
                    return;
                }
                Print("opened the goals screen's achievements");
                // Starts the settling pause again for the new tab: with SETTLE_FRAMES at 30, the
                // player looks on 30 frames in vain before it decides that nothing waits there.
                m_GoalsWaited = 0;
                return;
            }
            // Done before the close button is tapped, while the goals are still on the screen, and
            // only by the player that buys what they name.
            if (m_BuysForGoals)
                ReadGoals();
            // A visit with no claim marks itself as fruitless, and the lit mark is then ignored
            // until it has gone out once. A visit with even one claim leaves the way open for
            // another.
            m_GoalsFruitless = m_VisitClaims == 0;
            if (const TapOutcome tap = m_Driver.TapRegistered(GOALS_CLOSE); !tap)
            {
                m_Failure = tap.Reason;
                Print("gave up: " + m_Failure);
                return;
            }
            Print("closed the goals screen");
            next(GoalsState::Closing);
            return;
        }
        // The part after the prefix. The next state puts prefix and name together again to watch
        // exactly this quest's button.
        m_ClaimingQuest = path.substr(std::string(QUEST_CLAIMS).size());
        if (const TapOutcome tap = m_Driver.TapRegistered(path); !tap)
        {
            m_Failure = tap.Reason;
            Print("gave up: " + m_Failure);
            return;
        }
        next(GoalsState::Confirming);
        return;
    }
    case GoalsState::Confirming:
        // The claimed quest's row goes when the game has claimed it.
        if (!TapDriver::CheckRegistered(std::string(QUEST_CLAIMS) + m_ClaimingQuest).Pressable)
        {
            // Counted only when the button no longer takes a tap, so a claim that did not go
            // through runs into the wait limit and is not counted.
            ++m_Counts[QUESTS_CLAIMED];
            ++m_VisitClaims;
            Print("claimed quest " + m_ClaimingQuest);
            next(GoalsState::Claiming);
        }
        else
        {
            GoalsWait("the row of the claimed quest " + m_ClaimingQuest + " to go");
        }
        return;
    // The looking counter moves only while the reward screen shows, can be tapped and has no first
    // card. The state's own wait limit runs during the same frames, so REWARDS_LOOK_FRAMES must
    // stay below m_WaitFrames for an act without cards to get through.
    case GoalsState::Presenting:
        // The claim closes the goals screen; the act presentation hands its rewards to the reward screen,
        // which shows its first card once the box has opened (an act without rewards shows the box only:
        // the player looks at it a while).
        if (TapDriver::Shown(REWARDS_SCREEN) && !RewardsTap().empty() &&
            (TapDriver::Shown(REWARDS_FIRST_CARD) || ++m_RewardsLooked > REWARDS_LOOK_FRAMES))
        {
            // Cleared for the next act, which would otherwise have its look at the box cut short.
            m_RewardsLooked = 0;
            ++m_Counts[ACTS_CLAIMED];
            ++m_VisitClaims;
            Print("claimed act " + m_ClaimingAct);
            Print("watched the act presentation; the reward screen reads \"" +
                  PlainText(TapDriver::TextAt(REWARDS_TITLE)) + "\"");
            // Asks again which button takes a tap, since the reward screen closes by different
            // buttons. This first tap may only turn a card; the next state goes on tapping.
            if (const TapOutcome tap = m_Driver.TapRegistered(RewardsTap()); !tap)
            {
                m_Failure = tap.Reason;
                Print("gave up: " + m_Failure);
                return;
            }
            next(GoalsState::RewardsClosing);
        }
        else
        {
            GoalsWait("the reward screen of the act " + m_ClaimingAct);
        }
        return;
    case GoalsState::RewardsClosing:
        if (!TapDriver::Shown(REWARDS_SCREEN))
        {
            Print("closed the reward screen");
            // Back to Watching and not to Claiming, because the goals screen may or may not come
            // back after the presentation; Watching handles both.
            next(GoalsState::Watching);
        }
        else
        {
            // One tap a card, and a screen still moving refuses to close: the player taps again.
            if (++m_GoalsWaited % 30 == 0 && !RewardsTap().empty())
                (void)m_Driver.TapRegistered(RewardsTap());
            // Compared here without GoalsWait, which would count the frame a second time: the same
            // counter already paces the repeated taps.
            if (m_GoalsWaited > m_WaitFrames)
                Fail("the reward screen to close");
        }
        return;
    case GoalsState::Closing:
        if (!TapDriver::CheckRegistered(GOALS_CLOSE).Pressable)
            next(GoalsState::Watching);
        else
            GoalsWait("the goals screen to close");
        return;
    }
}

// Follows the change to the next map: continue on the presentation, choose the map, take the
// new-map reward and see it close. True holds back the watchers after this one, so no goals or
// services are looked at between two maps.
bool ScriptedPlayer::WatchMaps()
{
    const auto next = [this](MapsState state)
    {
        m_MapsState = state;
        m_MapsWaited = 0;
    };
    const auto wait = [this](const std::string& waitingFor)
    {
        if (++m_MapsWaited > m_WaitFrames)
            Fail(waitingFor);
    };
    // Records a refusal as the run's failure and returns false. The callers then return true all
    // the same, as the frame is spent, and leave the state as it was.
    const auto tap = [this](const std::string& registryPath)
    {
        if (const TapOutcome outcome = m_Driver.TapRegistered(registryPath); !outcome)
        {
            m_Failure = outcome.Reason;
            Print("gave up: " + m_Failure);
            return false;
        }
        return true;
    };
    switch (m_MapsState)
    {
    case MapsState::Idle:
    {
        // A claim under way on the goals screen is seen through first.
        if (m_GoalsState != GoalsState::Watching || !TapDriver::CheckRegistered(MAP_COMPLETE_CONTINUE).Pressable)
            return false;
        // Read before the tap that takes the presentation away.
        const std::string headline = PlainText(TapDriver::TextAt(MAP_COMPLETE_HEADLINE));
        if (!tap(MAP_COMPLETE_CONTINUE))
            return true;
        Print("saw the map-complete presentation \"" + headline + "\" and tapped continue");
        next(MapsState::Choosing);
        return true;
    }
    case MapsState::Choosing:
    {
        // Once the ribbon is cut only the next map's button takes a tap.
        const std::string path = FirstRegistered(MAP_BUTTONS, [](const std::string& registryPath)
                                                 { return TapDriver::CheckRegistered(registryPath).Pressable; });
        if (path.empty())
        {
            // A presentation without a next map closes instead.
            if (!TapDriver::Shown("MapCompletePresentation/Splash") && !TapDriver::Shown("TheaterSelect/Scroll"))
                next(MapsState::Idle);
            else
                wait("the next map's button in map selection to take a tap");
            return true;
        }
        // Cut from the button's path and only a choice for now; it becomes the current map when
        // the arrival is complete.
        m_ChosenMap = path.substr(std::string(MAP_BUTTONS).size());
        if (!tap(path))
            return true;
        Print("cut the ribbon and chose " + m_ChosenMap + " in map selection");
        next(MapsState::Arriving);
        return true;
    }
    case MapsState::Arriving:
        // The new map has to come up first, so the reward's button may be missing for many frames;
        // only the wait limit ends that.
        if (!TapDriver::CheckRegistered(NEW_MAP_REWARD).Pressable)
        {
            wait("the new-map reward of " + m_ChosenMap + " to take a tap");
            return true;
        }
        if (!tap(NEW_MAP_REWARD))
            return true;
        Print("tapped the new-map reward on " + m_ChosenMap);
        next(MapsState::Rewarded);
        return true;
    case MapsState::Rewarded:
        if (TapDriver::ShownRegistered(NEW_MAP_REWARD))
        {
            wait("the new-map reward to close");
            return true;
        }
        // The map counts once its reward screen has closed, so a move that gets stuck on the way
        // is missing from the summary.
        ++m_MapsCompleted;
        m_CurrentMap = m_ChosenMap;
        Print("arrived on " + m_CurrentMap);
        next(MapsState::Idle);
        return true;
    }
    return false;
}

// Gives one line for each kind in m_Counts, zeros included, then two lines for numbers kept
// elsewhere: the links, counted by the application, and the maps, with the current one named if it
// is known.
std::vector<std::string> ScriptedPlayer::SummaryLines() const
{
    std::vector<std::string> lines;
    for (const auto& [kind, count] : m_Counts)
        lines.push_back("marquee: player: " + kind + " " + std::to_string(count));
    lines.push_back("marquee: player: links opened " + std::to_string(Engine::Application::GetOpenedURLs().size()));
    lines.push_back("marquee: player: " + std::string(MAPS_COMPLETED) + " " + std::to_string(m_MapsCompleted) +
                    (m_CurrentMap.empty() ? std::string() : " (now on " + m_CurrentMap + ")"));
    return lines;
}

int ScriptedPlayer::Count(const std::string& kind) const
{
    if (kind == MAPS_COMPLETED)
        return m_MapsCompleted;
    // Uses find, so asking for an unknown kind gives 0 and adds no entry that would turn up in the
    // summary.
    const auto found = m_Counts.find(kind);
    return found != m_Counts.end() ? found->second : 0;
}

// Drops everything from a "<" to the next ">", so "<b>Level 5</b>" becomes "Level 5". A "<" with
// no ">" after it is ordinary text and stays.
std::string ScriptedPlayer::PlainText(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '<')
        {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos)
            {
                // Moves to the closing bracket itself; the loop's own increment then steps past
                // it.
                i = close;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

void ScriptedPlayer::Print(const std::string& action) const
{
    // Without a printer the player plays on silently; counts and failures are kept all the same.
    if (m_Print)
        m_Print("marquee: player: " + action);
}

void ScriptedPlayer::Fail(const std::string& waitingFor)
{
    // The view is captured at the moment of giving up, so the report shows what stood on the
    // screen in place of the thing waited for.
    m_Failure = "waited " + std::to_string(m_WaitFrames) + " frames for " + waitingFor +
                "; the view tree showed:\n" + ActiveView();
    Print("gave up: " + m_Failure);
}
std::string ScriptedPlayer::RewardsTap()
{
    // The order decides when several buttons can be pressed. An empty result means that none takes
    // a tap, and callers must test for that before they tap.
    for (const char* path : {REWARDS_MANAGER_CLOSE, REWARDS_COLLECT, REWARDS_CLOSE})
        if (TapDriver::CheckRegistered(path).Pressable)
            return path;
    return std::string();
}

} // namespace Marquee::Player
