/*
 * Runs a reward popup that is answered by a video, an ad pass, a ticket, tokens or a premium
 * price. Awake reads the tuning and fixes which of two button layouts is in use; each push then
 * recomputes the reward and refreshes the button. A press goes through OnWatchAd, which either
 * claims at once or runs a connection check, then the ad, then OnClaim. Closing ends in OnPopOut,
 * where flags set before the close decide whether the store or a sale offer follows. Callbacks
 * that can outlive the popup hold it by weak reference.
 */
#include "ui/VideoAdPopupBase.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/Guid.h"
#include "core/StringExtension.h"
#include "economy/AssistantsManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/QSDKStrataRequest.h"
#include "store/AdManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "store/SupportItemsManager.h"
#include "tuning/MapsTuning.h"
#include "ui/AnimatedButton.h"
#include "ui/LoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/UI/Text.h"

#include <cmath>
#include <cstdio>

namespace
{
// The helpers here accept null, so a layout may leave out parts it does not use.
void SetShown(Engine::GameObject* part, bool shown)
{
    if (part != nullptr)
        part->SetActive(shown);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& part, bool shown)
{
    SetShown(part.Get(), shown);
}

void SetShown(Engine::UI::Text* text, bool shown)
{
    if (text != nullptr)
        text->GetGameObject()->SetActive(shown);
}

void SetText(Engine::UI::Text* text, const std::string& value)
{
    if (text != nullptr)
        text->SetText(value);
}

// An amount as text with at most two decimals and no trailing zeros ("0.##").
std::string Decimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string amount = text;
    // The two decimals guarantee a point, which stops this loop before the digits of the whole
    // part: "100.00" becomes "100." and then "100", while "2.50" becomes "2.5".
    while (!amount.empty() && amount.back() == '0')
        amount.pop_back();
    if (!amount.empty() && amount.back() == '.')
        amount.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0", which is shown
    // without its sign.
    return amount == "-0" ? std::string("0") : amount;
}

QSDK::JSONNode TokenCost()
{
    return GameManager::GetTuning("game").Get("vid_mult_token_cost");
}

bool TokensEnabled()
{
    const QSDK::JSONNode active = GameManager::GetTuning("game").Get("AdPassTokensActive");
    // Tokens are on unless the tuning holds an explicit false; an absent or non-boolean entry
    // leaves them on.
    return !active.IsBool() || active.GetBool();
}
} // namespace

// Wires the ad pass widget first, then reads the tuning, which needs a finished bootflow. Without
// one it returns early: the members keep their defaults and OnInitialize is not called.
void VideoAdPopupBase::Awake()
{
    if (AdPassIAPWidget* widget = m_AdPassIAP.Get())
    {
        const Engine::WeakRef<VideoAdPopupBase> self = this;
        widget->OnPressed = [self]
        {
            if (VideoAdPopupBase* popup = self.Get())
                popup->OnIAPSelected();
        };
    }
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    const QSDK::JSONNode block =
        GameManager::GetTuning("maps").Get({MapsTuning::CurrentMapTuningID(), MapTuningKey()});
    if (block.Get("reward_amount").IsNumber())
        m_BaseRewardAmount = block.Get("reward_amount").GetDouble();
    const QSDK::JSONNode premiumOn = GameManager::GetTuning("game").Get(PremiumRewardTuningKey());
    // An empty key means the popup has no premium option at all, and a flag that is not a boolean
    // counts as off.
    m_HasPremiumReward = !PremiumRewardTuningKey().empty() && premiumOn.IsBool() && premiumOn.GetBool();
    if (m_HasPremiumReward)
    {
        m_PremiumCost.emplace(block.Get("premium_reward_cost"));
        if (block.Get("premium_reward_multiplier").IsNumber())
            m_PremiumRewardMultiplier = block.Get("premium_reward_multiplier").GetDouble();
    }
    if (m_HasPremiumReward && m_PremiumCost.has_value())
    {
        double premium = 0.0;
        // Only the "Premium" part of the cost is shown, rounded down, so 4.9 reads as "4"; a cost
        // without that part shows "0".
        for (const auto& [currency, amount] : m_PremiumCost->GetCosts())
            if (currency == "Premium")
                premium = amount;
        SetText(m_PremiumPrice.Get(), Decimals(std::floor(premium)));
        SetText(m_PremiumMultiplier.Get(), StringExtension::FormatSafe(LocalizationManager::Get(MULTIPLIER_REWARD),
                                                                       Decimals(m_PremiumRewardMultiplier)));
    }
    m_limitedTimeStr = LocalizationManager::Get(ASSISTANT_TIME_YELLOW);
    SetShown(m_NoVideoIcon, false);
    SetShown(m_AltNoVideoIcon, false);
    // The single reward text and the pair of video and premium texts exclude each other;
    // ShowRewardTexts fills them by the same flag.
    SetShown(m_RewardText.Get(), !m_HasPremiumReward);
    SetShown(m_NoPremiumRewardAvailable, !m_HasPremiumReward);
    SetShown(m_PremiumRewardAvailable, m_HasPremiumReward);
    const ButtonParts parts = Parts();
    SetText(parts.Text, LocalizationManager::Get(CollectStringKey()));
    SetText(parts.SubText, LocalizationManager::Get(WATCH_VIDEO_AD));
    // The ticket is modelled as a cost of one unit of AdRewardType. With an empty type there is no
    // cost object, and the ticket checks elsewhere fail on has_value.
    if (!AdRewardType().empty())
        m_AdRewardCost.emplace(AdRewardType(), 1.0);
    // Last, so that an override finds the tuning values and costs already set.
    OnInitialize();
}

// Gives callers one set of parts to work on, so they need not ask which layout is shown. Entries
// can be null.
VideoAdPopupBase::ButtonParts VideoAdPopupBase::Parts() const
{
    if (m_HasPremiumReward)
        return {m_AltWatchVideoButton.Get(), m_AltButtonIcon.Get(), m_AltButtonTokenPrice.Get(),
                m_AltButtonText.Get(),       m_AltButtonSubText.Get(), m_AltNoVideoIcon.Get()};
    return {m_WatchVideoButton.Get(), m_ButtonIcon.Get(),    m_ButtonTokenPrice.Get(),
            m_ButtonText.Get(),       m_ButtonSubText.Get(), m_NoVideoIcon.Get()};
}

// The widget is the source when there is one; otherwise the assistant data is read. limitedSeconds
// is above 0 only for a limited pass with time left and no permanent pass, so a permanent pass
// never starts a countdown.
bool VideoAdPopupBase::PassOwned(std::int64_t& limitedSeconds) const
{
    limitedSeconds = 0;
    if (const AdPassIAPWidget* widget = m_AdPassIAP.Get())
    {
        if (widget->LimitedAdPassPurchased() && !widget->AdPassPurchased())
            limitedSeconds = widget->GetLimitedAdPassTimeRemaining();
        return widget->AdPassPurchased() || widget->LimitedAdPassPurchased();
    }
    const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
    const auto flag = [&](const char* key)
    { return pass.IsObject() && pass.HasKey(key) && pass.Get(key).IsBool() && pass.Get(key).GetBool(); };
    if (flag("has_item"))
        return true;
    if (!flag("has_item_prefix"))
        return false;
    const QSDK::JSONNode left = pass.Get("item_prefix_time_remaining");
    // A limited pass without a numeric time still counts as owned, but with 0 seconds, for which
    // UpdateState starts no timer.
    limitedSeconds = left.IsNumber() ? static_cast<std::int64_t>(left.GetDouble()) : 0;
    return true;
}

// Brings the button in line with what a press would use up, in the order pass or ticket, tokens,
// video. is_on_push is true from OnPush and false when a limited pass runs out while the popup is
// open.
void VideoAdPopupBase::UpdateState(bool is_on_push)
{
    // Dropped first, so that a pass that has ended or become permanent leaves no old countdown
    // behind.
    m_limitedTimer.reset();
    const ButtonParts parts = Parts();
    // Both layouts are reset, while the branches below show parts of the current one only.
    SetShown(m_ButtonTokenPrice.Get(), false);
    SetShown(m_AltButtonTokenPrice.Get(), false);
    SetShown(m_NoVideoIcon, false);
    SetShown(m_AltNoVideoIcon, false);
    if (AdPassIAPWidget* widget = m_AdPassIAP.Get())
        widget->UpdateState();

    const bool ticket = m_AdRewardCost.has_value() && m_AdRewardCost->CanAfford();
    std::int64_t limitedSeconds = 0;
    m_PassOwned = PassOwned(limitedSeconds);
    if (m_PassOwned && limitedSeconds > 0)
        m_limitedTimer.emplace(limitedSeconds);

    if (!m_PassOwned && is_on_push)
    {
        if (parts.Button != nullptr)
            parts.Button->SetInteractive(true, true);
        SetShown(parts.Text, true);
        SetShown(parts.SubText, true);
    }
    if (ticket || m_PassOwned)
    {
        SetShown(parts.NoVideoIcon, true);
        SetShown(parts.Icon, false);
        SetShown(parts.Text, true);
        SetText(parts.Text, LocalizationManager::Get(CLAIM_CAMEL));
        // When both a pass and a ticket are there, the pass decides the wording.
        SetText(parts.SubText, LocalizationManager::Get(m_PassOwned ? ASSISTANT_AVAILABLE : GET_YOUR_REWARD));
        SetShown(m_NoThanksButton, false);
    }
    else if (Currency::GetCurrency(AD_TOKEN) > 0.0 && TokensEnabled())
    {
        SetShown(parts.Text, false);
        SetShown(parts.Icon, false);
        SetShown(parts.TokenPrice, true);
        SetText(parts.TokenPrice, Cost(TokenCost()).ToString());
        SetText(parts.SubText, LocalizationManager::Get(AD_PASS_TOKEN_SUB));
        SetShown(m_NoThanksButton, true);
    }
    else
    {
        SetShown(parts.NoVideoIcon, false);
        SetShown(parts.Icon, true);
        SetShown(parts.Text, true);
        SetText(parts.Text, LocalizationManager::Get(CollectStringKey()));
        SetText(parts.SubText, LocalizationManager::Get(WATCH_VIDEO_AD));
        SetShown(m_NoThanksButton, true);
    }
    // Has to follow the branches, since it replaces the sub text they set with the remaining time.
    if (m_limitedTimer.has_value())
        SetText(parts.SubText, StringExtension::FormatSafe(m_limitedTimeStr, m_limitedTimer->ToString()));
}

void VideoAdPopupBase::ToggleAdButton(bool on)
{
    std::int64_t limitedSeconds = 0;
    const bool pass = PassOwned(limitedSeconds);
    const ButtonParts parts = Parts();
    if (parts.Button != nullptr)
        parts.Button->SetInteractive(on || pass, false);
    SetShown(parts.Text, on);
    SetShown(parts.SubText, on);
    AnalyticsManager::RewardedVideoOpportunity(AdPlacement(), on);
    SetShown(m_NoThanksButton, !(on && pass));
}

// Keeps the countdown of a limited pass current; without a timer there is nothing to do.
void VideoAdPopupBase::Update()
{
    if (!m_limitedTimer.has_value())
        return;
    if (m_limitedTimer->Elapsed())
    {
        m_limitedTimer.reset();
        // Asks for the pass again rather than assuming it is gone: if time is still reported,
        // UpdateState starts a new timer, otherwise the button falls back to ticket, tokens or
        // video.
        UpdateState(false);
        return;
    }
    const std::string text = StringExtension::FormatSafe(m_limitedTimeStr, m_limitedTimer->ToString());
    // The text is set only when it differs, which spares the label a change on frames where the
    // shown time is the same.
    if (Engine::UI::Text* sub = Parts().SubText; sub != nullptr && sub->GetText() != text)
        sub->SetText(text);
}

// GetRewardText formats m_FinalRewardAmount, so the premium text is made by multiplying the member
// for one call and putting it back. With a final amount of 200 and a premium multiplier of 3 the
// texts show 200 and 600, and the member is 200 again afterwards. The restore must stay ahead of
// anything else that reads the amount.
void VideoAdPopupBase::ShowRewardTexts()
{
    if (m_HasPremiumReward)
    {
        SetText(m_VideoRewardText.Get(), GetRewardText());
        const double final = m_FinalRewardAmount;
        m_FinalRewardAmount = final * m_PremiumRewardMultiplier;
        const std::string premium = GetRewardText();
        m_FinalRewardAmount = final;
        SetText(m_PremiumRewardText.Get(), premium);
    }
    else
    {
        SetText(m_RewardText.Get(), GetRewardText());
    }
}

void VideoAdPopupBase::OnPush(const ScreenInitInfo& screenInitInfo)
{
    (void)screenInitInfo;
    // Clears a store request left from an earlier showing, so that this one closes without opening
    // the store unless the player asks for it.
    m_GoToStore = false;
    m_GoToStorePremium = false;
    // Read at every push: a pass lost since the last push leaves no multiplied reward.
    m_AssistantMultiplier = 1.0;
    bool ownsAdPass = false;
    const std::string productID =
        AssistantsManager::GetAssistantProductID(AssistantsManager::AD_PASS, ownsAdPass);
    if (ownsAdPass && !productID.empty())
    {
        if (const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productID)))
            m_AssistantMultiplier = AssistantsManager::GetAssistantPower(product->ItemID(), false);
    }
    // Computed from the base amount each time, so repeated pushes do not compound the multiplier:
    // a base of 100 and a power of 2 give 200 on every push. It must precede ShowRewardTexts,
    // which displays it.
    m_FinalRewardAmount = m_BaseRewardAmount * m_AssistantMultiplier;
    ShowRewardTexts();
    // The new id is set before the opportunity is reported at the end of this method.
    AnalyticsManager::AdOpportunityId(Guid::NewGuid());
    UpdateState(true);
    AnalyticsManager::RewardedVideoOpportunity(AdPlacement(), AdManager::IsRewardedVideoAvailable());
}

std::string VideoAdPopupBase::GetRewardText() const
{
    std::string amount;
    if (UseBigNumberForRewards())
    {
        amount = BigNumber(m_FinalRewardAmount).ToString(false, false, false);
    }
    else
    {
        amount = Decimals(m_FinalRewardAmount);
    }
    std::string format = RewardTextFormat().empty() ? std::string("{0}") : RewardTextFormat();
    const std::size_t slot = format.find("{0}");
    // Only the first "{0}" is filled; a format without one is returned as it stands, with no
    // amount in it. "+{0}" with 2.5 gives "+2.5".
    return slot == std::string::npos ? format : format.replace(slot, 3, amount);
}

// Tries the ways to claim without a video first: pass or ticket, then tokens, and only then the
// ad. State is read again here instead of relying on what UpdateState displayed, as a pass may
// have run out or a balance changed since.
void VideoAdPopupBase::OnWatchAd()
{
    std::int64_t limitedSeconds = 0;
    if (PassOwned(limitedSeconds) || (m_AdRewardCost.has_value() && m_AdRewardCost->CanAfford()))
    {
        OnClaim(false);
        return;
    }
    const QSDK::JSONNode tokenCost = TokenCost();
    if (TokensEnabled() && tokenCost.HasKey(AD_TOKEN) && Cost(tokenCost).CanAfford())
    {
        OnClaim(true);
        // Raised after OnClaim, so the balance it carries is read once the claim call has
        // returned.
        EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(AD_TOKEN)));
        return;
    }
    // A second press during a running check is dropped, so one check leads to at most one ad.
    if (m_CheckingConnection)
        return;
    m_CheckingConnection = true;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowLoadingPopup({std::string(LoadingPopup::WAIT_FOR_SIGNAL_KEY), std::string(CONN_CHECK)});
    // A check the backend never answers ends as an unreachable backend, so no popup waits for good.
    StartCoroutine(ConnectionCheckTimeOut(++m_ConnectionCheck));
    const Engine::WeakRef<VideoAdPopupBase> self = this;
    QSDKStrataRequest::Call("GetStrataStatus",
                            [self](bool success, QSDK::JSONNode, const std::string& errorId)
                            {
                                // The popup may be gone when the answer comes. The signal is sent
                                // even then, because the loading popup was told to wait for it.
                                if (VideoAdPopupBase* popup = self.Get())
                                    popup->OnCallComplete(success, errorId);
                                else
                                    LoadingPopup::SignalShown(CONN_CHECK);
                            });
}

// Ends a connection check, whether by the backend's answer or by the timeout, and starts the ad on
// success.
void VideoAdPopupBase::OnCallComplete(bool success, const std::string& errorId)
{
    if (!m_CheckingConnection)
    {
        // The check timed out before this answer: the player has been told already.
        Engine::Debug::Log("VideoAdPopupBase: a late connection answer for \"" + AdPlacement() +
                           "\" is ignored");
        return;
    }
    // The flag is cleared and the loading popup signalled before the result is looked at, so a
    // failure also frees the button for another try.
    m_CheckingConnection = false;
    LoadingPopup::SignalShown(CONN_CHECK);
    if (!success)
    {
        Engine::Debug::LogWarning("VideoAdPopupBase: no video for \"" + AdPlacement() +
                                  "\": the backend is not reachable (" + errorId + ")");
        if (GameManager* game = GameManager::Instance())
            game->ShowServerError(GameManager::BAD_CONNECTION, "");
        return;
    }
    const Engine::WeakRef<VideoAdPopupBase> self = this;
    AdManager::ShowAd(
        [self](const std::string&)
        {
            if (VideoAdPopupBase* popup = self.Get())
                popup->OnAdComplete();
        },
        AdPlacement());
}

Engine::Coroutine VideoAdPopupBase::ConnectionCheckTimeOut(int check)
{
    co_await Engine::WaitForSecondsRealtime{CONN_CHECK_TIMEOUT};
    // Both tests are needed: the flag shows that a check is still open, the number that it is the
    // one this timer was started for.
    if (m_CheckingConnection && check == m_ConnectionCheck)
        OnCallComplete(false, "the connection check timed out");
}

// Runs when the ad reports back. Without server-to-server rewards the claim follows directly.
void VideoAdPopupBase::OnAdComplete()
{
    if (!SupportItemsManager::ServerToServer())
    {
        OnClaim(false);
        return;
    }
    // The backend grants server-to-server rewards itself: the claim waits until the support items have
    // been claimed, and a check that claimed nothing leaves the popup open.
    const Engine::WeakRef<VideoAdPopupBase> self = this;
    SupportItemsManager::CheckForRewards(true,
                                         [self](bool claimed)
                                         {
                                             // The answer may come after the popup has been
                                             // destroyed, in which case there is nothing left to
                                             // claim or close.
                                             VideoAdPopupBase* popup = self.Get();
                                             if (popup == nullptr)
                                                 return;
                                             if (claimed)
                                                 popup->OnClaim(false);
                                             else
                                                 Engine::Debug::Log("VideoAdPopupBase: the video of \"" +
                                                                    popup->AdPlacement() +
                                                                    "\" left no support items to claim yet");
                                         });
}

// The base version only closes; overrides do the granting. The IsPushed test covers a claim that
// arrives after the popup has already left the screen, since ad and backend callbacks end here
// too.
void VideoAdPopupBase::OnClaim(bool use_tokens)
{
    (void)use_tokens;
    if (IsPushed())
        Close();
}

bool VideoAdPopupBase::CanAffordPremium() const
{
    return m_PremiumCost.has_value() && m_PremiumCost->CanAfford();
}

// Helper for overrides of OnPremiumClaim; true means that the caller should grant the reward now.
// The caller owns the answered flag. The first affordable press sets it and returns true, later
// presses only close, and a press without enough currency leaves it unset so the player can try
// again.
bool VideoAdPopupBase::TakePremiumClaim(bool& answered)
{
    if (answered)
    {
        Close();
        return false;
    }
    // Read before the call below, so nothing that closing sets off can change the result.
    const bool affordable = CanAffordPremium();
    // The qualified name bypasses virtual dispatch. A plain call from an override that uses this
    // helper would enter that override again.
    VideoAdPopupBase::OnPremiumClaim();
    if (!affordable)
        return false;
    answered = true;
    return true;
}

// Closes the popup when the price can be paid and otherwise offers the currency popup, staying
// open. No payment is taken here.
void VideoAdPopupBase::OnPremiumClaim()
{
    if (CanAffordPremium())
    {
        Close();
        return;
    }
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowInsufficientCurrencyPopup("Premium", {}, false, {});
}

void VideoAdPopupBase::OnCancel()
{
    Close();
}

void VideoAdPopupBase::OnIAPSelected()
{
    // Set before Close, because OnPopOut reads it to pick what to open next. OnGoToStorePremium
    // follows the same order.
    m_GoToStore = true;
    Close();
}

void VideoAdPopupBase::OnGoToStorePremium()
{
    m_GoToStorePremium = true;
    Close();
}

// The token display event sent here is paired with the one at the end of OnPopOut, which carries
// false.
void VideoAdPopupBase::OnPushIn()
{
    ScreenBase::OnPushIn();
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(true));
}

void VideoAdPopupBase::OnPopOut()
{
    ScreenBase::OnPopOut();
    ScreenIDObject* store = m_StoreID.Get();
    // Falls back to the stock store id only when the store was asked for, so an ordinary close
    // loads nothing.
    if (store == nullptr && (m_GoToStore || m_GoToStorePremium))
        store = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
    // At most one follow-up runs: the assistant offer, then the premium section, then a sale
    // offer. Each flag is cleared before its store is shown, so the request is used once.
    if (m_GoToStore)
    {
        m_GoToStore = false;
        if (store != nullptr)
            store->ShowNew(true, {Store::EStoreSection::Assistants, std::string(ASSISTANT_OFFER_TO_OPEN),
                                  Store::EStoreAssistant::AdExec, std::string(RETURN_SCREEN), ScreenID()});
    }
    else if (m_GoToStorePremium)
    {
        m_GoToStorePremium = false;
        if (store != nullptr)
            store->ShowNew(true, {Store::EStoreSection::Premium, std::string(RETURN_SCREEN), ScreenID()});
    }
    else if (!SAOTriggerOnClose().empty())
    {
        const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
        // Only the permanent pass suppresses the offers; a player with a limited pass still gets
        // them.
        const bool ownsPass = pass.IsObject() && pass.HasKey("has_item") && pass.Get("has_item").IsBool() &&
                              pass.Get("has_item").GetBool();
        if (!ownsPass)
            SalesOffersManager::TriggerAndDisplayOffers(SAOTriggerOnClose(), ScreenID(), nullptr);
    }
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(false));
}
