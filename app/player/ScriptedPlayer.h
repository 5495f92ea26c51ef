#pragma once

// Marquee::Player::ScriptedPlayer: plays the bundled game through its UI only, as a person would:
// it finds each target in the view tree (by view path or UI-registry path), taps it through the tap
// driver (the hit test first, then Engine::UI::PointerInput) and reads what the screens show. It calls
// no screen's, manager's or script's function. The app runs it with --autoplay; the play tests run it
// over their own frames.
//
//   Marquee::Player::ScriptedPlayer player(driver, [](const std::string& line) { std::puts(line.c_str()); });
//   ... each frame once the park is up: player.OnFrame(); if (player.Failed()) stop, exit 1 ...
//   for (const std::string& line : player.SummaryLines()) std::puts(line.c_str());
//
// Each action prints "marquee: player: <action and what it saw>". Each step waits frames for what it
// expects, up to a bound; past it the player fails: Failure() names what it waited for and what the
// view tree showed. The summary has one line per kind of action, counted when the game confirmed it.
//
// Its steps: tap the HUD's boost button; on the marketing boost screen claim the video multiplier by
// video; see the header's rate change ("video multiplier claims"); close the screen. Then the
// station: tap the movie theater in the world; in its upgrade screen tap an upgrade's button and read
// the bar's price; wait until the header's cash affords it; tap the price; see the bar's level change
// ("upgrades bought"); close the screen. Then the HUD's side buttons: tap the stats button, its
// overall tab, read the hourly earnings ("stats screens read") and close it; open the hamburger menu,
// its global menu and there the options ("options screens opened"), and close them. Then the
// manager's power: once the power sign over the movie theater shows ready, tap it in the world and see
// the header's rate rise ("manager powers activated"). Then the manager's promotion: tap the manager's
// figure at the theater; in the slot's manager screen tap the info button of a card that shows the
// promote arrow; in manager info tap promote and watch the card's level change once the presentation
// has played ("managers promoted"); close both screens. Then the build office: tap the HUD's build
// button; wait until the header's cash affords the cheapest station for sale there; tap its bar's
// price; see the bar's count change or its construction show ("stations bought"); when it is under
// construction, tap its bar's construction button and in the popup skip with premium when the header
// affords the price, or else wait until the popup closes; close the office. Then manager hire: tap the
// HUD's managers button and the grid's end card, read the cash box's price and close both screens;
// once the header's cash affords it, open them again, tap the cash box and watch the reward screen present the hired manager ("managers hired"); close it and the managers
// screen; tap the station the office sold, its manager row, the info button of a manager's card (a free
// one's when there is one) and assign, and see the slot's panel show the manager ("managers assigned"); close both screens.
// Whenever the game asks for notifications, it
// answers "later" ("notification prompts answered"); a tutorial's popups are read and tapped on
// ("tutorial popups").
//
// Once those steps are done it keeps watch on the goals: whenever the HUD's goals button shows its
// mark, it opens the goals screen, claims each quest whose claim button takes a tap, sees its row go
// ("claimed quest <id>", counted as "quests claimed"), opens the achievements tab when its mark shows
// and claims there too, and closes the screen. An act whose claim takes a tap is claimed once its quests
// are: the player watches the act presentation until the reward screen shows ("claimed act <id>",
// counted as "acts claimed") and closes that screen; the goals screen the presentation opens again is
// used as one the player opened. After a visit that claimed nothing it waits for the mark to go before
// it looks again.
//
// On each visit to the goals screen it reads the descriptions of the quests still under way (the next
// act's once an act is claimed); when one names a station the build office sells, it opens the office,
// buys that station once the header's cash affords it (closing the office to earn meanwhile) and
// watches its unlock presentation ("bought <id> for <price> for the goal \"<description>\"").
//
// It also keeps watch on the VIP: whenever the VIP's figure stands still in the park (waiting at its
// spot), it drags the park until the figure is well on screen, taps it, claims the visit in the reward
// popup by video and sees the popup close ("VIP visits claimed"). A sales offer the game shows when a
// screen closes is read and closed whenever it shows ("offers declined").
// Once the HUD's offer button shows an offer, it taps it once, sees the store open on
// it ("offer button visits") and closes the store; on an assistant turn the same, reading the
// assistant's popup the store shows and buying the assistant when the premium affords it ("assistants
// bought"). When the HUD's piggy bank toaster shows, it taps it; in the store's offers it opens the
// bank's item, reads the bank's popup ("piggy banks opened"), buys the bank when its price button
// shows ("piggy banks bought") and closes the popup and the store.
//
// And it keeps watch on the end of the map: when the map-complete presentation's continue button
// takes a tap it taps it, then in map selection taps the one map button that takes a tap once the
// ribbon is cut (the next map's), and on arriving taps the new-map reward and sees it close ("maps
// completed", printed last with the map the player is on).
//
// Once the first map is complete and it has arrived on the next, it plays one challenge run: through the
// global menu's map selection it goes back to the completed map, opens the goals screen on its challenges,
// taps a challenge's play button and confirms, plays the run, claims from the confirm the run's end
// shows, watches the summary and the reward screen, sees itself back on that map ("challenge runs
// claimed"), and returns to the map it had arrived on.

#include "OfficeBars.h"
#include "TapDriver.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Marquee::Player
{
class ScriptedPlayer
{
public:
    // The seed of the engine's random source and the SDK's, and the server clock's start (seconds since
    // 1970, UTC) of a repeatable run: the play tests' own.
    static constexpr unsigned SEED = 27;
    static constexpr double SERVER_START = 1780000000.0;
    // Frames a step waits for what it expects: a minute of game time.
    static constexpr int WAIT_FRAMES = 60 * 60;

    // Where the player looks. View paths match the end of a node's path (TapDriver::TextAt).
    static constexpr const char* BOOST_BUTTON = "HUD/BoostButton";               // registry path
    static constexpr const char* CLAIM_BUTTON = "MarketingBoost/Claim";          // registry path
    static constexpr const char* CLOSE_BUTTON = "MarketingBoost/Close";          // registry path
    static constexpr const char* CLAIM_LABEL = "MarketingBoost/Claim/Label";     // view path
    static constexpr const char* RATE_LABEL = "CurrencyHeader/Rate/Label";       // view path
    static constexpr const char* BALANCE_LABEL = "CurrencyHeader/Balance/Label"; // view path
    // The station the player upgrades: its object in the map scene, its id and instance.
    static constexpr const char* STATION_OBJECT = "Theater";
    static constexpr const char* STATION_ID = "MovieTheater";
    static constexpr int STATION_INDEX = 0;
    static constexpr const char* STATION_SCREEN_CLOSE = "StationDisplay/Close"; // registry path
    static constexpr const char* UPGRADE_BUTTONS = "StationDisplay/Upgrade/";   // registry path prefix
    static constexpr const char* PRICE_BUTTONS = "StationDisplay/Bar/Buy/";     // registry path prefix
    static constexpr const char* PRICE_LABEL = "StationDisplay/Bar/Buy/Price";  // view path
    static constexpr const char* LEVEL_LABEL = "StationDisplay/Bar/Level";      // view path
    // A tutorial's speech popup and its continue button (the welcome tutorial first of all).
    static constexpr const char* TUTORIAL_BUTTON = "Tutorial PopupNew/Panel/Button"; // view path
    static constexpr const char* TUTORIAL_TEXT = "Tutorial PopupNew/Panel/Text";     // view path
    // The HUD's side buttons and the screens behind them.
    static constexpr const char* STATS_BUTTON = "HUD/Stats";                                // registry path
    static constexpr const char* STATS_OVERALL_TAB = "StatsDisplay/OverallTab";             // registry path
    static constexpr const char* STATS_CLOSE = "StatsDisplay/Close";                        // registry path
    static constexpr const char* STATS_EARNINGS = "Earnings/Overall/Value";                 // view path
    static constexpr const char* HAMBURGER = "HUD/Hamburger";                               // registry path
    static constexpr const char* MENU_BUTTON = "HUD/Menu/Reel";                             // registry path
    static constexpr const char* MENU_OPTIONS = "GlobalMenu/Options";                       // registry path
    static constexpr const char* MENU_CLOSE = "GlobalMenu/Close";                           // registry path
    static constexpr const char* OPTIONS_CLOSE = "Options/Close";                           // registry path
    static constexpr const char* OPTIONS_HELP = "Options/Help";                             // registry path
    static constexpr const char* NOTIFICATION_PROMPT_LATER = "NotificationPrompt/AskAgain"; // registry path
    static constexpr const char* NOTIFICATION_PROMPT_LATER_VIEW =
        "NotificationsDisplay/AskAgain"; // view path
    // The power sign over the station, below the station's object, and its ready look.
    static constexpr const char* STATION_SCREEN =
        "ScreenCanvas/HalfScreen/Screens/StationDisplay"; // view path
    static constexpr const char* POWER_SIGN = "Manager/PowerSign";
    static constexpr const char* POWER_SIGN_READY = "Manager/PowerSign/Sign/Ready";
    static constexpr const char* GOALS_BUTTON = "HUD/GoalsButton";                  // registry path
    static constexpr const char* GOALS_MARK = "GoalsButton/Pip";                    // view path
    static constexpr const char* GOALS_CLOSE = "GoalsDisplay/Close";                // registry path
    static constexpr const char* QUEST_CLAIMS = "GoalsDisplay/Quest/Claim/";        // registry path prefix
    static constexpr const char* ACT_CLAIMS = "GoalsDisplay/ClaimAct/";             // registry path prefix
    static constexpr const char* ACHIEVEMENTS_TAB = "GoalsDisplay/AchievementsTab"; // registry path
    static constexpr const char* ACHIEVEMENTS_MARK = "AchievementsTab/Pip";         // view path
    // The reward screen's tap-anywhere target, the manager card's close and a boost card's collect.
    static constexpr const char* REWARDS_CLOSE = "GachaScreen/Close";               // registry path
    static constexpr const char* REWARDS_MANAGER_CLOSE = "GachaScreen/ManagerClose"; // registry path
    static constexpr const char* REWARDS_COLLECT = "GachaScreen/Collect";           // registry path
    static constexpr const char* REWARDS_SCREEN = "Screens/GachaScreen";           // view path
    static constexpr const char* REWARDS_FIRST_CARD = "GachaScreen/Cards/Card0";    // view path
    static constexpr const char* REWARDS_TITLE = "GachaScreen/Cards/Card0/Title";   // view path
    // The reward-info popup a boost milestone opens in place of the reward screen, and its close.
    static constexpr const char* REWARD_INFO_SCREEN = "Screens/EventRewardInfo"; // view path
    static constexpr const char* REWARD_INFO_CLOSE = "EventRewardInfo/Close";    // registry path
    static constexpr const char* REWARD_INFO_NAME = "EventRewardInfo/Boost/Name"; // view path
    // The reward screen's control that takes the next tap (the card shown decides), or empty.
    static std::string RewardsTap();
    // Frames the player looks at a reward screen that shows no card before tapping it.
    static constexpr int REWARDS_LOOK_FRAMES = 150;
    // The HUD's build button and the build office behind it.
    static constexpr const char* BUILD_BUTTON = OfficeBars::BUILD_BUTTON; // registry path
    static constexpr const char* OFFICE_CLOSE = OfficeBars::OFFICE_CLOSE; // registry path
    static constexpr const char* OFFICE_BUYS = OfficeBars::OFFICE_BUYS;   // registry path prefix
    static constexpr const char* CONSTRUCTION_POPUP = "StationConstructionDisplay";      // view path
    static constexpr const char* CONSTRUCTION_SKIP = "StationConstructionDisplay/Skip";  // registry path
    static constexpr const char* PREMIUM_LABEL = "CurrencyHeader/Premium/Label";         // view path
    // The end of a map: the presentation's continue, map selection's map buttons, the new-map reward.
    static constexpr const char* MAP_COMPLETE_CONTINUE = "MapCompletePresentation/Continue"; // registry path
    static constexpr const char* MAP_COMPLETE_HEADLINE = "MapCompletePresentation/Splash/Headline"; // view path
    static constexpr const char* MAP_BUTTONS = "TheaterSelect/Enter/";  // registry path prefix
    static constexpr const char* NEW_MAP_REWARD = "NewMapReward/Panel"; // registry path

    // The park's services, each claimed when offered: the HUD's bus button while a bus waits and its
    // popup's video claim; the HUD's cleaning button and its popup's video claim; the offline
    // earnings screen's plain claim after the player came back.
    static constexpr const char* BUS_BUTTON = "HUD/BusService";                     // registry path
    static constexpr const char* BUS_CLAIM = "BusServiceDisplay/Video";             // registry path
    static constexpr const char* BUS_REWARD = "BusServiceDisplay/Reward";           // view path
    static constexpr const char* CLEANING_BUTTON = "HUD/CleaningService";           // registry path
    static constexpr const char* CLEANING_CLAIM = "CleaningServiceDisplay/Video";   // registry path
    static constexpr const char* CLEANING_REWARD = "CleaningServiceDisplay/Reward"; // view path
    static constexpr const char* OFFLINE_CLAIM = "OfflineEarnings/ClaimBox/Claim";  // view path
    static constexpr const char* OFFLINE_AMOUNT = "OfflineEarnings/ClaimBox/Amount"; // view path
    // A sales offer the game shows when a screen closes (the goals screen, map selection): the player
    // reads it and closes it ("offers declined").
    static constexpr const char* OFFER_POPUP = "Screens/GemPackPopup";          // view path
    static constexpr const char* OFFER_CLOSE = "Popups/GemPackPopup/Close";     // registry path
    static constexpr const char* OFFER_TITLE = "GemPackPopup/Title";            // view path
    static constexpr const char* OFFER_PRICE = "GemPackPopup/PurchaseButton/Price"; // view path

    // The VIP of the first map: its object in the map scene, the figure that waits at its spot, and the
    // reward popup the figure's tap opens, claimed by video.
    static constexpr const char* VIP_OBJECT = "map1vip(Clone)"; // the map's VIP template, instantiated
    static constexpr const char* VIP_FIGURE = "Figure";
    static constexpr const char* VIP_POPUP = "Screens/VIPScreen";                // view path
    static constexpr const char* VIP_WATCH = "VIPScreen/Premium/Watch";          // view path
    static constexpr const char* VIP_REWARD = "VIPScreen/Premium/VideoReward";   // view path
    // The summary's count of VIP visits claimed.
    static constexpr const char* VIP_VISITS_CLAIMED = "VIP visits claimed";
    // The summary's count of challenge runs claimed.
    static constexpr const char* CHALLENGES_CLAIMED = "challenge runs claimed";
    static constexpr const char* DAILY_REWARDS_CLAIMED = "daily rewards claimed";
    static constexpr const char* FRANCHISE_COLLECTED = "franchise rewards collected";

    using Printer = std::function<void(const std::string& line)>;

    // What the player plays: every step, or only its watch on the goals (for a map without the
    // bundled HUD's boost button and movie theater).
    enum class Plan
    {
        Full,
        GoalsOnly,
    };

    ScriptedPlayer(TapDriver driver, Printer print, int waitFrames = WAIT_FRAMES, Plan plan = Plan::Full);

    // One step of play after a frame of the game (the park up). Does nothing once done or failed.
    // Whenever a tutorial popup's continue button can be pressed, the player reads the popup and
    // presses it first ("tutorial popups"); the step under way waits on.
    void OnFrame();

    bool Done() const { return m_Step >= m_Steps.size() && !Failed(); }
    bool Failed() const { return !m_Failure.empty(); }
    // What the player waited for and what the view tree showed; empty while it has not failed.
    const std::string& Failure() const { return m_Failure; }
    // "marquee: player: <kind> <count>", one line per kind of action, in a fixed order.
    // Holds "links opened <n>" (every link the platform was asked to open during the run) before the
    // last line, "maps completed <n>".
    std::vector<std::string> SummaryLines() const;
    int Count(const std::string& kind) const;

    // Once its own steps are done the player goes away once: the driver (the app with fixed frames)
    // pauses the app, moves the backend's clock on and resumes it, then calls CameBack. On the return
    // the player claims the offline earnings screen plainly ("offline earnings claimed").
    bool ReadyToGoAway() const;
    void CameBack();

    // A text of the view tree with its rich-text tags ("<sprite=0>", "<b>", "</color>") removed.
    static std::string PlainText(const std::string& text);
    // The amount an amount text shows ("1,250.50" -> 1250.5); a text with an abbreviation after the
    // number (millions and up) reads as at least a million; none for a text without a number.
    static std::optional<double> AmountOf(const std::string& text);

private:
    struct Step
    {
        // What the step waits for, for the failure report.
        std::string WaitingFor;
        // True once what it waits for is there; then Act runs in the same frame.
        std::function<bool()> Ready;
        // The action; a tap that could not be made answers its reason, else empty.
        std::function<std::string()> Act;
    };

    enum class MapsState
    {
        Idle,
        Choosing,
        Arriving,
        Rewarded,
    };

    enum class GoalsState
    {
        Watching,
        Opening,
        Claiming,
        Confirming,
        Closing,
        // An act claimed: the presentation runs until the reward screen shows.
        Presenting,
        // The reward screen closed by its button.
        RewardsClosing,
    };

    void Print(const std::string& action) const;
    // One frame of the watch on the goals, once the steps are done.
    void WatchGoals();
    // One frame of the watch on the end of the map; true while it is under way (the goals wait).
    bool WatchMaps();
    // One frame of the watch on the services; true while a service claim is under way (the watch on the
    // goals waits).
    bool WatchServices();

    enum class ServiceClaim
    {
        None,
        Bus,
        Cleaning,
        Offline,
    };
    // One frame of the watch on the VIP; true while a VIP claim is under way (the goals wait).
    bool WatchVIP();
    // The inbox's gift, reached from the options (ScriptedPlayerMessages.cpp).
    void AddInboxSteps();
    // The rate-us prompt answered "enjoying" then "rate"; the sign-in prompt closed. True while one shows.
    bool WatchPrompts();
    // One frame of the watch on the bundle offer popup (ScriptedPlayerOffers.cpp): read and closed once;
    // true while it shows.
    bool WatchBundleOffer();
    bool m_DeclinedBundleOffer = false;
    // One frame of the visits to the store from the HUD's offer button (ScriptedPlayerOffers.cpp), one on
    // an offer turn and one on an assistant turn: true while one is under way. The goals-only plan makes
    // no visit.
    bool WatchOfferButton();
    // The assistant's popup over the store: read, and bought when the header's premium affords it, or
    // closed.
    bool WatchOfferButtonAssistant();
    static constexpr const char* OFFER_BUTTON_VISITS = "offer button visits";
    static constexpr const char* ASSISTANTS_BOUGHT = "assistants bought";
    enum class OfferButtonState
    {
        Watching,
        Opening,
        // The store opened at an assistant: its popup to read.
        Assistant,
        Confirming,
        Buying,
        Closing,
        Done,
    };
    OfferButtonState m_OfferButtonState = OfferButtonState::Watching;
    int m_OfferButtonWaited = 0;
    bool m_OfferButtonOfferSeen = false;
    bool m_OfferButtonAssistantSeen = false;
    // "<name> for <price>" of the assistant's popup, and the header's premium before its purchase.
    std::string m_OfferButtonAssistant;
    std::string m_OfferButtonPremium;

    // One frame of the watch on the piggy bank (ScriptedPlayerPiggyBank.cpp): when the HUD's bank
    // toaster shows, the player taps it, and in the store it opens taps the bank's item; true while a
    // visit is under way. A visit starts only on the bare HUD with no other watch under way (the toaster
    // also shows beside some screens); while one is under way the other watches wait. The goals-only
    // plan makes no visit.
    bool WatchPiggyBank();
    bool PiggyBankMayStart() const;
    static constexpr const char* PIGGY_BANKS_OPENED = "piggy banks opened";
    static constexpr const char* PIGGY_BANKS_BOUGHT = "piggy banks bought";
    enum class PiggyBankState
    {
        Watching,
        Opening,
        Reading,
        Buying,
        ClosingPopup,
        ClosingStore,
        Done,
    };
    PiggyBankState m_PiggyBankState = PiggyBankState::Watching;
    int m_PiggyBankWaited = 0;
    // Frames before the player looks at the toaster again after a visit that found no bank to buy.
    int m_PiggyBankRest = 0;
    std::string m_PiggyBankId;
    std::string m_PiggyBankPrice;
    std::string m_PiggyBankPremium;
    // One frame of the watch on the HUD's cross-promotion button; true in the frame it is tapped.
    bool WatchCrossPromotion();
    bool m_CrossPromotionTapped = false;
    std::size_t m_CrossPromotionLinks = 0;
    int m_CrossPromotionWait = 0;
    // One frame of the visit to the boost shop from the HUD's boost button (ScriptedPlayerBoosts.cpp);
    // true while it is under way. Not yet in the frame's chain of watches: in the played game the tap
    // on the boost button leaves the marketing boost popup open instead of the shop.
    bool WatchBoosts();
    enum class BoostsState
    {
        Watching,
        Opening,
        Buying,
        Closing,
        Done,
    };
    BoostsState m_BoostsState = BoostsState::Watching;
    int m_BoostsWaited = 0;
    std::string m_BoostsRead;
    enum class VIPState
    {
        Watching,
        Opening,
        Claiming,
    };
    VIPState m_VIPState = VIPState::Watching;
    int m_VIPWaited = 0;
    // Frames the waiting figure has stood still where it stands.
    int m_VIPStill = 0;
    float m_VIPLastX = 0.0f;
    float m_VIPLastZ = 0.0f;
    std::string m_VIPReward;
    int m_RewardsLooked = 0;
    // Drags of the park for this visit, where the figure stood on screen before the last one, and
    // whether the player let this visit go.
    int m_VIPDrags = 0;
    float m_VIPDragX = 0.0f;
    float m_VIPDragY = 0.0f;
    bool m_VIPOutOfReach = false;
    // Frames left of a rest after a drag that did not move the park, and whether the last drag was
    // followed by one.
    int m_VIPRest = 0;
    bool m_VIPRested = false;

    // One frame of the challenge run, once the first map is complete; true while it is under way (the
    // other watches wait).
    bool WatchChallenge();
    enum class ChallengeState
    {
        Idle,
        OpeningMenu,
        OpeningSelection,
        Choosing,
        OpeningGoals,
        Starting,
        Confirming,
        Running,
        Summary,
        Rewards,
        Back,
        ReturningMenu,
        ReturningSelection,
        Returning,
        Home,
        Done,
    };
    // The first map button in map selection that takes a tap, other than that map's; empty when none.
    static std::string FirstMapButton(const std::string& except);
    // The first registry path under the prefix that takes a tap; empty when none.
    static std::string FirstRegisteredPressable(const std::string& prefix);
    ChallengeState m_ChallengeState = ChallengeState::Idle;
    int m_ChallengeWaited = 0;
    // How far the switch the player chose in map selection has come: 0 before its loading screen,
    // 1 while it shows, 2 once it has gone.
    int m_ChallengeLoading = 0;
    bool m_ChallengeTried = false;
    // The map the player had arrived on, the map of the run and the challenge played.
    std::string m_ChallengeHome;
    std::string m_ChallengeMap;
    std::string m_Challenge;

    // The descriptions of the quests under way on the goals screen, read before it closes.
    void ReadGoals();
    bool m_BuysForGoals = true;
    // One frame of the purchases for the goals; true while one is under way (the goals wait).
    bool WatchGoalPurchases();
    enum class GoalBuyState
    {
        Idle,
        Opening,
        Choosing,
        Confirming,
        Closing,
        Presenting,
    };
    GoalBuyState m_GoalBuyState = GoalBuyState::Idle;
    int m_GoalBuyWaited = 0;
    std::vector<std::string> m_GoalTexts;
    // The price of the station a goal names that the header's cash did not afford; 0 when none.
    double m_GoalPriceAwaited = 0.0;
    bool m_GoalBought = false;
    bool m_GoalPresenting = false;
    std::string m_BuyingGoal;

    // Moves the watch on; a wait past the bound fails the player.
    void GoalsWait(const std::string& waitingFor);
    // One frame of closing a screen by its close button (a registry path, or a view path when not
    // `registered`): tapped at once and again each second while it stays pressable, `closed` printed
    // after the first tap, the run given up once `waited` passes the frame budget.
    void KeepClosing(const std::string& path, bool registered, int& waited, const std::string& closed,
                     const std::string& waitingFor);
    void Fail(const std::string& waitingFor);

    TapDriver m_Driver;
    Printer m_Print;
    int m_WaitFrames;
    std::vector<Step> m_Steps;
    std::size_t m_Step = 0;
    int m_Waited = 0;
    std::string m_Failure;
    void AddStationSteps();
    void AddMenuSteps();
    // A step that taps the element at that registry path once it takes a tap, and prints the action.
    void AddTap(const std::string& what, const char* registryPath, const std::string& action);
    // A step that taps the screen's close button until the screen has gone.
    void AddClose(const std::string& screen, const char* registryPath, const std::string& action);
    void AddManagerPowerSteps();
    void AddManagerPromotionSteps();
    void AddOfficeSteps();
    void AddManagerHireSteps();
    void AddCollectibleSteps();
    // The store opened from the currency header, its sections read, closed (ScriptedPlayerStore.cpp).
    void AddStoreSteps();
    // One frame of the collectible purchase after the steps; true while it is under way.
    bool WatchCollectibles();

    // The daily reward and the franchise gold (ScriptedPlayerDaily.cpp): one frame of whichever is under
    // way, or of a start when no other watch is under way; true while one is.
    bool WatchPeriodicRewards();
    bool PeriodicRewardsMayStart() const;
    bool WatchDaily();
    bool WatchFranchise();
    enum class DailyState
    {
        Idle,
        Claiming,
        Presenting,
        RewardsClosing,
        MenuClosing,
    };
    DailyState m_DailyState = DailyState::Idle;
    int m_DailyWaited = 0;
    // The player opened the menu for the claim, and closes it after.
    bool m_DailyMenuOpened = false;
    enum class FranchiseState
    {
        Idle,
        Opening,
        Collecting,
        Toasting,
        Closing,
    };
    FranchiseState m_FranchiseState = FranchiseState::Idle;
    int m_FranchiseWaited = 0;
    std::string m_FranchiseMap;
    double m_FranchiseAmount = 0.0;

    std::string m_RateBeforeClaim;
    std::string m_Upgrade;
    std::string m_Price;
    std::string m_LevelBefore;
    int m_CloseTaps = 0;
    int m_FramesSinceClose = 0;
    bool m_AnsweredPrompt = false;
    bool m_DeclinedOffer = false;
    std::string m_RateBeforePower;
    // The manager whose card the player opened to promote, and the level its card read before.
    std::string m_PromotingManager;
    std::string m_LevelBeforePromotion;
    std::string m_HirePrice;
    // The price text of the collectible car the player buys, as its cell showed it.
    std::string m_CollectiblePrice;
    // The purchase of the collectible car, played after the steps once the cash affords it.
    std::vector<Step> m_CollectibleSteps;
    std::size_t m_CollectibleStep = 0;
    // The step of m_CollectibleSteps that waits for the cash to afford the car.
    std::size_t m_CollectiblePurchaseStep = 0;
    std::string m_HiredManager;
    std::string m_AssigningManager;
    std::string m_InboxRewards;
    // The player's own inbox steps run: an inbox shown meanwhile is theirs, not one the game opened.
    bool m_InInboxSteps = false;
    // An inbox the game opened was closed: the options screen it returns to is closed too.
    bool m_LeavingGameInbox = false;
    int m_PromptFrames = 0;
    std::string m_PromptAnswer;
    // The station the player buys in the build office: its bar as the office showed it.
    OfficeBar m_Buying;
    std::string m_CountBefore;
    // The bought station shows its construction in its bar: the player opens its popup.
    bool m_Constructing = false;
    int m_CloseWait = 0;
    std::map<std::string, int> m_Counts;
    GoalsState m_GoalsState = GoalsState::Watching;
    int m_GoalsWaited = 0;
    // The visit claimed nothing: look again only once the mark has gone.
    bool m_GoalsFruitless = false;
    int m_VisitClaims = 0;
    std::string m_ClaimingQuest;
    std::string m_ClaimingAct;
    bool m_AchievementsOpened = false;
    MapsState m_MapsState = MapsState::Idle;
    int m_MapsWaited = 0;
    int m_MapsCompleted = 0;
    std::string m_ChosenMap;
    std::string m_CurrentMap;
    ServiceClaim m_ServiceClaim = ServiceClaim::None;
    int m_ServiceWaited = 0;
    int m_ServiceSettled = 0;
    std::string m_ServiceShown;
    std::string m_BalanceBefore;
    bool m_WentAway = false;
    bool m_Returned = false;

    // One frame of the watch on the way into a live event (ScriptedPlayerEvents.cpp); true while it acts
    // or waits (the rest of the frame is skipped).
    bool WatchEvents();
    // The player's plan is played and no other watch is under way.
    bool ReadyForEvents() const;
    enum class EventsState
    {
        Watching,
        OpeningList,
        ChoosingCard,
        Entering,
    };
    EventsState m_EventsState = EventsState::Watching;
    int m_EventsWaited = 0;
    std::string m_EnteringEvent;
    bool m_EventsEntered = false;
    // Pages of the events list turned looking for the card of m_EnteringEvent.
    int m_EventsPages = 0;

    // ---- an event map (ScriptedPlayerEventMap.cpp) ----------------------------------------------
    // The summary's count of milestone presentations watched on event maps.
    static constexpr const char* EVENT_MILESTONES = "event milestones claimed";
    // One frame on an event map: plays on, taps through each milestone's reward screen and, once no
    // milestone came for a while or every one is claimed, goes back to its normal map through map
    // selection (on a leaderboard event's map it stays until the event's end); true while it acts.
    bool WatchEventMap();
    enum class EventMapState
    {
        Idle,
        Playing,
        Presenting,
        OpeningMenu,
        OpeningSelection,
        Choosing,
        Back,
    };
    EventMapState m_EventMapState = EventMapState::Idle;
    std::string m_EventKey;
    std::string m_EventHome;
    int m_EventMilestonesSeen = 0;
    int m_EventWaited = 0;
    int m_EventIdleFrames = 0;
    // The event played has a leaderboard: the player plays on for its board until the event's end
    // takes it back, instead of leaving once its milestones stop coming.
    bool m_EventHasBoard = false;

    // ---- the leaderboard and the end of an event (ScriptedPlayerEventEnd.cpp) -----------------
    static constexpr const char* EVENTS_COMPLETED = "events completed";
    // One frame: reads and closes the leaderboard when it is open, and claims an ended event's end
    // screen through the reward-opening screen; true while it acts or waits.
    bool WatchEventEnd();
    enum class EventEndState
    {
        Watching,
        Claiming,
    };
    EventEndState m_EventEndState = EventEndState::Watching;
    int m_EventEndWaited = 0;
    std::string m_EndedEvent;
    std::string m_EndedPlace;
    int m_EndedRewards = 0;
};
} // namespace Marquee::Player
