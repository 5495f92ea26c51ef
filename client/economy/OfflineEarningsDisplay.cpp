/*
 * Shows what was earned while the player was away and pays it out as a plain, a video or token, or
 * a premium claim. Awake reads the tuning once; each push then settles the Ad Pass state before
 * the amounts, which depend on its multiplier. The claim paths share m_Claimed, so the first to
 * get through pays and later ones return. Each sends an SDK command, reports analytics, shows the
 * reward and closes. Update works the figures out again when limited assistant time runs out, and
 * OnPopOut picks what opens next.
 */
#include "economy/OfflineEarningsDisplay.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/Guid.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "core/GameEvents/BootEvents.h"
#include "economy/AssistantPanel.h"
#include "economy/AssistantsManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKStrataRequest.h"
#include "store/AdManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "ui/AnimatedButton.h"
#include "ui/LoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Resources.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr const char* LOG_PREFIX = "Offline earnings: ";
// Ties the loading popup to the backend reply: VideoReward opens the popup waiting for this signal
// and its callback sends it, so both must use the same text.
constexpr const char* CONN_CHECK = "CONN_CHECK";

QSDK::JSONNode OfflineTuning(const char* key)
{
    return GameManager::GetTuning("game").Get({"offline_earnings", key});
}

// A missing, non-numeric or non-finite node gives the fallback. The range is not checked, so zero
// and negative numbers pass through.
double NumberOr(const QSDK::JSONNode& node, double fallback)
{
    return node.IsNumber() && std::isfinite(node.GetDouble()) ? node.GetDouble() : fallback;
}

// The shortest decimal form: 2 -> "2", 1.5 -> "1.5".
std::string DecimalText(double value)
{
    char text[32];
    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 prints as "0.3". The
    // longest result has 22 characters (sign, 15 digits, point, "e+308"), which fits the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// An amount from the SDK: a finite number of 0 or more, else 0 with a log line.
double CheckedAmount(const QSDK::Param& answer, const std::string& what)
{
    const bool number =
        answer.GetParamType() == QSDK::ParamType::Double || answer.GetParamType() == QSDK::ParamType::Long;
    // NAN stands in for an answer of the wrong type, so wrong types, infinities and negative
    // numbers all fail the one test below.
    const double value = number ? answer.GetDouble() : NAN;
    if (std::isfinite(value) && value >= 0.0)
        return value;
    GameDebug::LogWarning(std::string(LOG_PREFIX) + what + " answered " + answer.ToString() +
                          ", not an amount of 0 or more; 0 is shown");
    return 0.0;
}

// The multiplier is handed to the SDK instead of being applied here, so each multiplier shown
// needs a call of its own.
double Amount(double multiplier)
{
    return CheckedAmount(QSDK::Plugin::CallQSDKFunction("GetOfflineEarningsAmount", multiplier),
                         "\"GetOfflineEarningsAmount\"");
}
} // namespace

void OfflineEarningsDisplay::Awake()
{
    ScreenBase::Awake();
    const GameManager* game = GameManager::Instance();
    // Before boot has finished, m_Prepared stays false; OnPush then only clears its state and
    // reads no SDK data.
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_Prepared = true;
    const QSDK::JSONNode tokens = GameManager::GetTuning("game").Get("AdPassTokensActive");
    // Tokens count as enabled unless the tuning holds an explicit false.
    m_AdPassTokensEnabled = tokens.IsBool() ? tokens.GetBool() : true;
    SetShown(m_PremiumBox, OfflineTuning("premium_reward_enabled").ConvertToBool());
    SetShown(m_VideoBox, OfflineTuning("video_reward_enabled").ConvertToBool());
    const QSDK::JSONNode cost = OfflineTuning("premium_reward_cost");
    // A missing, non-numeric or negative cost becomes 0, and the price label then reads "0".
    m_PremiumCostAmount = cost.IsNumber() && cost.GetDouble() >= 0 ? cost.GetLong() : 0;
    // The base time cap in seconds, 0 if the SDK gives no usable amount. SetData starts from it
    // and uses the Banker's own figure instead while that assistant is held.
    m_TimeLimitSeconds = CheckedAmount(
        QSDK::Plugin::CallQSDKFunction("GetAssistantPower", std::string(AssistantsManager::BANKER), true),
        "\"GetAssistantPower\"(Banker)");
    m_VideoRewardMultiplier = NumberOr(OfflineTuning("video_reward_multiplier"), 1.0);
    m_PremiumRewardMultiplier = NumberOr(OfflineTuning("premium_reward_multiplier"), 1.0);
    SetText(m_PremiumPrice, std::to_string(m_PremiumCostAmount));
    InitializeBankerPanel();
    m_MapChangedHandle = EventManager::AddListener(this, &OfflineEarningsDisplay::OnMapChanged);
}

void OfflineEarningsDisplay::OnDestroy()
{
    // The listener was added with this object as its target, so it is taken off before the screen
    // goes away.
    m_MapChangedHandle.Remove();
    ScreenBase::OnDestroy();
}

// Fills the panel with the product on offer. It runs at Awake and again after a map change,
// because ownership decides which product id is read.
void OfflineEarningsDisplay::InitializeBankerPanel()
{
    AssistantPanel* panel = m_BankerPanel.Get();
    if (panel == nullptr)
        return;
    // The upgrade product once the Banker is owned, else the Banker itself (whatever
    // "upgrade_assistants_enabled" says).
    const bool owned = QSDK::Plugin::CallQSDKFunction("HasAssistant", std::string(AssistantsManager::BANKER)).GetBool();
    const QSDK::JSONNode banker = GameManager::GetTuning("assistants").Get({"assistants", AssistantsManager::BANKER});
    const QSDK::JSONNode product = banker.Get(owned ? "upgrade_product_id" : "product_id");
    if (!product.IsString())
    {
        GameDebug::LogWarning(std::string(LOG_PREFIX) + "tuning \"assistants\" names no Banker product; the panel stays empty");
        return;
    }
    panel->Initialize(Catalog::GetProduct(ProductID(product.GetString())));
}

// Only the panel's product is chosen again here. The amounts and countdowns stay as they are until
// the next push or until a timer runs out.
void OfflineEarningsDisplay::OnMapChanged(const GameEvents::MapChangedEvent&)
{
    m_BankerLimited = false;
    InitializeBankerPanel();
}

void OfflineEarningsDisplay::OnBankerUnlock()
{
    // Set before Close, because OnPopOut reads the flag to choose where to go. No reward command
    // is sent on this path.
    m_GoToStoreAssistants = true;
    Close();
}

void OfflineEarningsDisplay::OnGoToStorePremium()
{
    // As with the assistant flag, this must be set before Close. If both flags are set, OnPopOut
    // prefers the premium section.
    m_GoToStorePremium = true;
    Close();
}

void OfflineEarningsDisplay::Update()
{
    if (m_limitedTimer.has_value())
    {
        if (AssistantPanel* panel = m_BankerPanel.Get())
            panel->SetTimer(m_limitedTimer->ToString());
        if (m_limitedTimer->Elapsed())
        {
            // The timer is cleared before SetData, which starts one only when none exists. If the
            // Banker is still reported as limited, a new countdown begins from the time then
            // remaining.
            m_limitedTimer.reset();
            SetData();
        }
    }
    if (m_limitedAdPassTimer.has_value())
    {
        SetText(m_LimitedAdPassLabel, StringExtension::FormatSafe(LocalizationManager::Get("ASSISTANT_TIME"),
                                                                  m_limitedAdPassTimer->ToString()));
        if (m_limitedAdPassTimer->Elapsed())
        {
            // The pass's multiplier is gone: the video and premium amounts are computed again.
            m_limitedAdPassTimer.reset();
            // Must come before SetData, which multiplies by the value set here. With the timer
            // cleared it also hides the countdown label, unless the pass is still reported as
            // limited.
            SetAdPassPurchasedState();
            SetData();
        }
    }
}

void OfflineEarningsDisplay::OnPush(const ScreenInitInfo&)
{
    // The same screen object can be pushed again, so the state of the last visit is cleared first,
    // even when the screen is not prepared. An old Banker timer left in place would be kept by
    // SetData.
    m_Claimed = false;
    m_GoToStoreAssistants = false;
    m_GoToStorePremium = false;
    m_limitedTimer.reset();
    m_limitedAdPassTimer.reset();
    if (!m_Prepared)
        return;
    // The pass state goes first: SetData needs its multiplier for the video and premium amounts.
    SetAdPassPurchasedState();
    SetData();
    // The new id is set before the opportunity is reported, so each push reports under an id of
    // its own.
    AnalyticsManager::AdOpportunityId(Guid::NewGuid());
    AnalyticsManager::RewardedVideoOpportunity(PLACEMENT, AdManager::IsRewardedVideoAvailable());
}

// Whole seconds away as the SDK reports them, with negative answers raised to 0. No cap is applied
// here; callers compare the result with the limit themselves.
std::int64_t OfflineEarningsDisplay::ActualTime() const
{
    const std::int64_t t = QSDK::Plugin::CallQSDKFunction("GetOfflineEarningsActualTime").GetLong();
    return t > 0 ? t : 0;
}

// True when the video claim needs neither an ad nor tokens: an Ad Pass is held, for good or for a
// time, or one voucher is there to spend.
bool OfflineEarningsDisplay::VideoFree() const
{
    return m_AdPassHeld || Cost(VIDEO_VOUCHER, 1.0).CanAfford();
}

// The tuned price if it is an object, otherwise one ad token. VideoReward tests affordability
// against this.
Cost OfflineEarningsDisplay::TokenCost() const
{
    const QSDK::JSONNode cost = GameManager::GetTuning("game").Get("vid_mult_token_cost");
    return cost.IsObject() ? Cost(cost) : Cost(Currency::AD_PASS_TOKEN, 1.0);
}

// Sets m_AssistantMultiplier and m_AdPassHeld, then the look of the video button. Callers clear
// the limited timer beforehand, since this method starts one but never removes one.
void OfflineEarningsDisplay::SetAdPassPurchasedState()
{
    const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
    // Starting from "no pass" brings the multiplier back to 1 after a limited pass has ended.
    m_AssistantMultiplier = 1.0;
    m_AdPassHeld = false;
    // Permanent ownership wins over a limited pass, so an owner gets the permanent multiplier and
    // no countdown.
    if (pass.Get(AssistantsManager::HAS_ITEM).ConvertToBool())
    {
        m_AdPassHeld = true;
        m_AssistantMultiplier = NumberOr(pass.Get(AssistantsManager::ITEM_MULT), 1.0);
    }
    else if (pass.Get(AssistantsManager::HAS_ITEM_PREFIX).ConvertToBool())
    {
        m_AdPassHeld = true;
        m_AssistantMultiplier = NumberOr(pass.Get(AssistantsManager::ITEM_PREFIX_MULT), 1.0);
        // The cast drops fractions, so 59.9 counts as 59; a missing value starts the timer at 0.
        m_limitedAdPassTimer.emplace(
            static_cast<std::int64_t>(NumberOr(pass.Get("item_prefix_time_remaining"), 0.0)));
    }
    if (Engine::UI::Text* label = m_LimitedAdPassLabel.Get())
        label->GetGameObject()->SetActive(m_limitedAdPassTimer.has_value());
    // The plain video look is restored first, so that token controls shown by an earlier call do
    // not stay on.
    SetShown(m_VideoRewardIcon, true);
    SetShown(m_VideoRewardTokenCtrl, false);
    const Cost tokens = TokenCost();
    if (!m_AdPassHeld && m_AdPassTokensEnabled && Currency::GetCurrency(Currency::AD_PASS_TOKEN) > 0)
    {
        SetShown(m_VideoRewardIcon, false);
        SetShown(m_VideoRewardTokenCtrl, true);
        // The price the token claim is charged: "vid_mult_token_cost".
        const QSDK::JSONNode cost =
            GameManager::GetTuning("game").Get({"vid_mult_token_cost", Currency::AD_PASS_TOKEN});
        // Without a numeric price the label reads "1", matching the one token that TokenCost falls
        // back to.
        SetText(m_VideoRewardTokenText, cost.IsNumber() ? DecimalText(cost.GetDouble()) : "1");
    }
    SetShown(m_NoVideoAdsIcon, VideoFree());
}

// Works out the time cap, asks the SDK for the three amounts and fills the labels.
// SetAdPassPurchasedState must have run before it. The amounts are kept in members because the
// claim methods report and show them later.
void OfflineEarningsDisplay::SetData()
{
    double cap = m_TimeLimitSeconds;
    const QSDK::JSONNode banker = AssistantsManager::GetAssistantData(AssistantsManager::BANKER);
    const bool bankerOwned = banker.Get(AssistantsManager::HAS_ITEM).ConvertToBool();
    const bool bankerLimited = !bankerOwned && banker.Get(AssistantsManager::HAS_ITEM_PREFIX).ConvertToBool();
    // For the Banker this field is a time in seconds, not a factor: 14400.5 is floored to 14400
    // and shown as "4HR". Without a usable number the base cap stays.
    if (bankerOwned)
        cap = std::floor(NumberOr(banker.Get(AssistantsManager::ITEM_MULT), cap));
    else if (bankerLimited)
    {
        cap = std::floor(NumberOr(banker.Get(AssistantsManager::ITEM_PREFIX_MULT), cap));
        // A running countdown is kept, so calling SetData again, for instance when the Ad Pass
        // ends, does not restart the Banker's timer.
        if (!m_limitedTimer.has_value())
            m_limitedTimer.emplace(
                static_cast<std::int64_t>(NumberOr(banker.Get("item_prefix_time_remaining"), 0.0)));
    }
    // A limited Banker is shown as owned too; the second flag tells the panel that it is
    // temporary.
    if (AssistantPanel* panel = m_BankerPanel.Get())
        panel->SetOwned(bankerOwned || bankerLimited, bankerLimited);
    // Fractions of an hour are kept: a cap of 5400 seconds gives "1.5".
    const std::string hours = DecimalText(cap / 3600.0);

    // The plain claim ignores the assistant multiplier. With a video multiplier of 2 and an
    // assistant multiplier of 1.5, the video amount is asked for with 3.
    m_Regular = Amount(1.0);
    m_Video = Amount(m_VideoRewardMultiplier * m_AssistantMultiplier);
    m_Premium = Amount(m_PremiumRewardMultiplier * m_AssistantMultiplier);

    SetText(m_TimeLimit,
            StringExtension::FormatSafe(LocalizationManager::Get("OFFLINE_TIME_LIMIT"), hours + "HR"));
    const std::int64_t actual = QSDK::Plugin::CallQSDKFunction("GetOfflineEarningsActualTime").GetLong();
    const std::int64_t t = actual > 0 ? actual : 0;
    const TimeSpan away = TimeSpan::FromWholeSeconds(t);
    // Over the cap that applies (the Banker's while held): the counted time stopped at the cap.
    const bool over = static_cast<double>(t) > cap;
    // With a cap of 7200, 9000 seconds away shows the icon and the text naming the cap; exactly
    // 7200 still takes the under-limit text.
    SetShown(m_OfflineTimerIcon, over);
    if (over)
        SetText(m_OfflineTimer,
                StringExtension::FormatSafe(LocalizationManager::Get("OFFLINE_RECIEVED_PROFIT"),
                                            TimerUtils::TimeSpanToStringModified(away, false), hours + "hr"));
    else
        SetText(m_OfflineTimer, StringExtension::FormatSafe(
                                    LocalizationManager::Get("OFFLINE_RECIEVED_PROFIT_UNDER_LIMIT"),
                                    TimerUtils::TimeSpanToString(away), TimerUtils::TimeSpanToString(away)));

    const std::string multiplier = LocalizationManager::Get("OFFLINE_MULTIPLIER");
    // The label shows the same product that was passed to Amount, so the factor and the reward
    // beside it agree.
    SetText(m_VideoMultiplier, StringExtension::FormatSafe(
                                   multiplier, DecimalText(m_VideoRewardMultiplier * m_AssistantMultiplier)));
    SetText(m_PremiumMultiplier,
            StringExtension::FormatSafe(multiplier,
                                        DecimalText(m_PremiumRewardMultiplier * m_AssistantMultiplier)));
    const std::string prefix = Currency::PREFIXES().at(Currency::REGULAR);
    // The labels format the amounts with their fractions, while ShowRewards cuts the same values
    // to whole numbers at claim time.
    SetText(m_VideoReward, prefix + BigNumber(m_Video).ToString());
    SetText(m_PremiumReward, prefix + BigNumber(m_Premium).ToString());
    SetText(m_ClaimReward, prefix + BigNumber(m_Regular).ToString());
}

// Presents a reward rather than claiming it: callers send their claim command first. The amount is
// wrapped as regular-currency data for the rewards event; 3000000000.7, for example, is passed as
// 3000000000.
void OfflineEarningsDisplay::ShowRewards(double amount)
{
    // Whole, rounded toward zero, never narrowed to 32 bits.
    const auto whole = static_cast<std::int64_t>(std::trunc(amount));
    const QSDK::JSONNode rewards =
        QSDK::Plugin::CallQSDKFunction("get_currency_data_json", std::string(Currency::REGULAR), whole)
            .GetJSONNode();
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, true));
}

void OfflineEarningsDisplay::ClaimReward()
{
    // A video that ended without its reward leaves no mark: the app's pause handling goes on.
    if (GameManager* game = GameManager::Instance())
        game->OfflineAdStarted = false;
    if (m_Claimed)
        return;
    // Set before the commands go out, so a second press, or an ad reward arriving later, cannot
    // claim again.
    m_Claimed = true;
    const std::int64_t t = ActualTime();
    QSDK::Plugin::CallQSDKFunction("CommandRewardOfflineEarnings");
    // Only the plain claim sends this command; the video and premium claims do not.
    QSDK::Plugin::CallQSDKFunction("CommandScheduleNextBusImmediately");
    // Time is reported in whole minutes, so 3599 seconds count as 59.
    AnalyticsManager::ClaimOfflineEarnings(static_cast<int>(t / 60), m_TimeLimitSeconds <= static_cast<double>(t),
                                           static_cast<int>(m_Regular), -1);
    ShowRewards(m_Regular);
    Close();
}

// Tries the ways to pay in order: free by pass or voucher, then ad tokens, then a real video.
// m_Claimed is left to OnClaim, because a video can end without a reward and the other claims must
// then still work.
void OfflineEarningsDisplay::VideoReward()
{
    if (m_Claimed)
        return;
    if (VideoFree())
    {
        // Passing false keeps a free claim from asking for tokens, even when the player has some.
        OnClaim(false);
        return;
    }
    if (m_AdPassTokensEnabled && TokenCost().CanAfford())
    {
        OnClaim(true);
        return;
    }
    AnalyticsManager::OnAdvertisementAttempt(PLACEMENT);
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowLoadingPopup({std::string(LoadingPopup::WAIT_FOR_SIGNAL_KEY), std::string(CONN_CHECK)});
    // The reply and the ad callback arrive later, when the screen may be gone, so both hold a weak
    // reference and check it before use.
    Engine::WeakRef<OfflineEarningsDisplay> self(this);
    QSDKStrataRequest::Call("GetStrataStatus",
                            [self](bool success, QSDK::JSONNode, const std::string& errorId)
                            {
                                // Sent before the screen is looked up, so the loading popup gets
                                // its signal even if this screen has been destroyed or the request
                                // failed.
                                LoadingPopup::SignalShown(CONN_CHECK);
                                OfflineEarningsDisplay* screen = self.Get();
                                if (screen == nullptr)
                                    return;
                                // With no connection nothing has been claimed and m_Claimed is
                                // still false, so the player can press again or choose another
                                // claim.
                                if (!success)
                                {
                                    GameDebug::LogWarning(std::string(LOG_PREFIX) +
                                                          "no video: the backend is not reachable (" +
                                                          errorId + ")");
                                    if (GameManager* game = GameManager::Instance())
                                        game->ShowServerError(GameManager::BAD_CONNECTION, "");
                                    return;
                                }
                                // The mark is set before the ad starts. Every claim method clears
                                // it, and so does OnPop, so it does not outlast the screen's
                                // visit.
                                if (GameManager* game = GameManager::Instance())
                                    game->OfflineAdStarted = true;
                                AdManager::ShowAd(
                                    [self](const std::string&)
                                    {
                                        if (OfflineEarningsDisplay* shown = self.Get())
                                            shown->OnClaim(false);
                                    },
                                    PLACEMENT);
                            });
}

// The shared end of the free, token and video claims. Callers have already checked that the claim
// is allowed; only a repeated claim is stopped here.
void OfflineEarningsDisplay::OnClaim(bool useTokens)
{
    if (GameManager* game = GameManager::Instance())
        game->OfflineAdStarted = false;
    // Another claim may have gone through between the button press and the ad's reward callback.
    if (m_Claimed)
        return;
    m_Claimed = true;
    const bool tokens = useTokens && m_AdPassTokensEnabled;
    QSDK::Plugin::CallQSDKFunction("CommandRewardOfflineEarningsVideo", tokens);
    // The balance is read after the command, and the event goes out for free and video claims as
    // well as token claims.
    EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(Currency::AD_PASS_TOKEN)));
    const std::int64_t t = ActualTime();
    const double multiplier = m_VideoRewardMultiplier * m_AssistantMultiplier;
    const bool capped = static_cast<double>(t) >= m_TimeLimitSeconds;
    // Token claims are reported as an event of their own. Everything else is reported as a video,
    // including pass and voucher claims where no ad was played.
    if (tokens)
        AnalyticsManager::ClaimOfflineEarningsAdTokens(PLACEMENT, static_cast<int>(m_Video), multiplier,
                                                       static_cast<int>(t / 60), capped, static_cast<int>(m_Video),
                                                       1, -1);
    else
    {
        AnalyticsManager::ClaimOfflineEarningsVideo(multiplier, static_cast<int>(t / 60), capped, -1);
        AnalyticsManager::RewardedVideoComplete(PLACEMENT, Currency::REGULAR, static_cast<int>(m_Video),
                                                static_cast<int>(Currency::GetCurrency(Currency::REGULAR)),
                                                m_AdPassHeld);
    }
    ShowRewards(m_Video);
    Close();
}

void OfflineEarningsDisplay::PremiumReward()
{
    if (GameManager* game = GameManager::Instance())
        game->OfflineAdStarted = false;
    if (m_Claimed)
        return;
    // Checked before m_Claimed is set, so a player who is short of premium currency can still use
    // the other claims after the popup.
    if (!Cost(Currency::PREMIUM, static_cast<double>(m_PremiumCostAmount)).CanAfford())
    {
        // The popup's callback can run after this screen is gone, hence the weak reference. If the
        // screen is still there, it closes unclaimed and leads to the premium store.
        const Engine::WeakRef<OfflineEarningsDisplay> self(this);
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->ShowInsufficientCurrencyPopup(
                Currency::PREMIUM,
                [self]
                {
                    if (OfflineEarningsDisplay* screen = self.Get())
                        screen->OnGoToStorePremium();
                },
                false, nullptr);
        return;
    }
    m_Claimed = true;
    const std::int64_t t = ActualTime();
    // The answer is kept because it carries both the piggy bank data for analytics and the premium
    // balance announced below.
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction("CommandRewardOfflineEarningsPremium").GetJSONNode();
    AnalyticsManager::ClaimOfflineEarningsPremium(m_PremiumRewardMultiplier * m_AssistantMultiplier,
                                                  static_cast<int>(t / 60), m_TimeLimitSeconds <= static_cast<double>(t),
                                                  static_cast<int>(m_Premium), static_cast<int>(m_PremiumCostAmount), -1,
                                                  answer.Get("PiggyBankData"));
    const QSDK::JSONNode premium = answer.Get({"CurrencyData", "Currencies", Currency::PREMIUM});
    EventManager::Raise(GameEvents::PremiumUpdated(premium.IsNumber() ? premium.GetDouble() : 0.0));
    ShowRewards(m_Premium);
    Close();
}

// Runs however the screen is left, so the event is raised even when the player goes to the store
// without claiming.
void OfflineEarningsDisplay::OnPop()
{
    if (GameManager* game = GameManager::Instance())
        game->OfflineAdStarted = false;
    EventManager::Raise(GameEvents::OfflineEarningsClaimed());
}

void OfflineEarningsDisplay::OnClose()
{
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->TryShowLocalNotificationPrompt("NotificationOfflineEarnings");
    // Announces the current regular balance again on closing, so that listeners pick up what a
    // claim has added.
    EventManager::Raise(GameEvents::CurrencyUpdated(Currency::GetCurrency(Currency::REGULAR)));
}

void OfflineEarningsDisplay::OnPopOut()
{
    // Both flags are copied and cleared at once, so a later visit to this screen does not lead to
    // the store by mistake.
    const bool premium = m_GoToStorePremium;
    const bool assistants = m_GoToStoreAssistants;
    m_GoToStorePremium = false;
    m_GoToStoreAssistants = false;
    ScreenIDObject* store = m_StoreID.Get();
    // The store id is loaded from resources only when a store visit was asked for and the layout
    // supplied none.
    if (store == nullptr && (premium || assistants))
        store = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
    // The list mixes the section with key and value pairs: "ReturnScreen" is followed by this
    // screen's id. If no store id could be found, both store branches are skipped and the offers
    // below run instead.
    if (premium && store != nullptr)
        store->ShowNew(true, {Store::EStoreSection::Premium, std::string("ReturnScreen"), ScreenID()});
    else if (assistants && store != nullptr)
        store->ShowNew(true, {Store::EStoreSection::Assistants, std::string("AssistantOfferToOpen"),
                              Store::EStoreAssistant::Banker, std::string("ReturnScreen"), ScreenID()});
    else
    {
        // The normal way out, after a claim or a plain close: the event check comes first, then
        // the offers tied to this screen.
        EventManager::Raise(GameEvents::CheckForEventStarted());
        SalesOffersManager::TriggerAndDisplayOffers("CloseOfflineEarnings", nullptr, nullptr);
    }
    // Raised on every way out, whether the store or the offers came next.
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(false));
}

// A label that the layout does not supply is skipped, so a layout may leave out parts of the
// screen.
void OfflineEarningsDisplay::SetText(const Engine::WeakRef<Engine::UI::Text>& label,
                                     const std::string& text) const
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void OfflineEarningsDisplay::SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* found = object.Get())
        found->SetActive(shown);
}

void OfflineEarningsDisplay::RegisterType()
{
    // The strings are the names by which layout data fills the references, so renaming one here
    // breaks layouts that use the old name. The shared screen fields are registered first, then
    // this screen's own.
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<OfflineEarningsDisplay>("OfflineEarningsDisplay"))
        .Field("m_TimeLimit", &OfflineEarningsDisplay::m_TimeLimit)
        .Field("m_OfflineTimer", &OfflineEarningsDisplay::m_OfflineTimer)
        .Field("m_OfflineTimerIcon", &OfflineEarningsDisplay::m_OfflineTimerIcon)
        .Field("m_ClaimReward", &OfflineEarningsDisplay::m_ClaimReward)
        .Field("m_VideoReward", &OfflineEarningsDisplay::m_VideoReward)
        .Field("m_VideoMultiplier", &OfflineEarningsDisplay::m_VideoMultiplier)
        .Field("m_VideoRewardTokenText", &OfflineEarningsDisplay::m_VideoRewardTokenText)
        .Field("m_VideoRewardIcon", &OfflineEarningsDisplay::m_VideoRewardIcon)
        .Field("m_VideoRewardTokenCtrl", &OfflineEarningsDisplay::m_VideoRewardTokenCtrl)
        .Field("m_NoVideoAdsIcon", &OfflineEarningsDisplay::m_NoVideoAdsIcon)
        .Field("m_PremiumReward", &OfflineEarningsDisplay::m_PremiumReward)
        .Field("m_PremiumMultiplier", &OfflineEarningsDisplay::m_PremiumMultiplier)
        .Field("m_PremiumPrice", &OfflineEarningsDisplay::m_PremiumPrice)
        .Field("m_VideoBox", &OfflineEarningsDisplay::m_VideoBox)
        .Field("m_PremiumBox", &OfflineEarningsDisplay::m_PremiumBox)
        .Field("m_WatchVideoButton", &OfflineEarningsDisplay::m_WatchVideoButton)
        .Field("m_BankerPanel", &OfflineEarningsDisplay::m_BankerPanel)
        .Field("m_StoreID", &OfflineEarningsDisplay::m_StoreID)
        .Field("m_LimitedAdPassLabel", &OfflineEarningsDisplay::m_LimitedAdPassLabel);
    // These names are what button events call. OnClaim and OnGoToStorePremium are not registered,
    // as they are reached only through VideoReward and the insufficient-currency popup.
    Engine::UI::EventMethodRegistry::Register<OfflineEarningsDisplay>("OnBankerUnlock",
                                                                      &OfflineEarningsDisplay::OnBankerUnlock);
    Engine::UI::EventMethodRegistry::Register<OfflineEarningsDisplay>("ClaimReward",
                                                                      &OfflineEarningsDisplay::ClaimReward);
    Engine::UI::EventMethodRegistry::Register<OfflineEarningsDisplay>("VideoReward",
                                                                      &OfflineEarningsDisplay::VideoReward);
    Engine::UI::EventMethodRegistry::Register<OfflineEarningsDisplay>("PremiumReward",
                                                                      &OfflineEarningsDisplay::PremiumReward);
}
