#include "ui/VideoAdPopupBase.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "economy/AssistantsManager.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/QSDKStrataRequest.h"
#include "store/AdManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "store/SupportItemsManager.h"
#include "tuning/MapsTuning.h"
#include "ui/LoadingPopup.h"
#include "ui/ScreenManager.h"

#include "Engine/Debug.h"
#include "Engine/Resources.h"

#include <cstdio>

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
    m_HasPremiumReward = !PremiumRewardTuningKey().empty() && premiumOn.IsBool() && premiumOn.GetBool();
    if (m_HasPremiumReward)
    {
        m_PremiumCost.emplace(block.Get("premium_reward_cost"));
        if (block.Get("premium_reward_multiplier").IsNumber())
            m_PremiumRewardMultiplier = block.Get("premium_reward_multiplier").GetDouble();
    }
    if (!AdRewardType().empty())
        m_AdRewardCost.emplace(AdRewardType(), 1.0);
    OnInitialize();
}

void VideoAdPopupBase::OnPush(const ScreenInitInfo& screenInitInfo)
{
    (void)screenInitInfo;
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
    m_FinalRewardAmount = m_BaseRewardAmount * m_AssistantMultiplier;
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
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", m_FinalRewardAmount);
        amount = text;
        while (!amount.empty() && amount.back() == '0')
            amount.pop_back();
        if (!amount.empty() && amount.back() == '.')
            amount.pop_back();
    }
    std::string format = RewardTextFormat().empty() ? std::string("{0}") : RewardTextFormat();
    const std::size_t slot = format.find("{0}");
    return slot == std::string::npos ? format : format.replace(slot, 3, amount);
}

bool VideoAdPopupBase::HoldsAdPass()
{
    // Outright or for a limited time: either claims without a video.
    const QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
    const auto flag = [&pass](const char* key)
    { return pass.IsObject() && pass.Get(key).IsBool() && pass.Get(key).GetBool(); };
    return flag("has_item") || flag("has_item_prefix");
}

bool VideoAdPopupBase::AdTokensEnabled()
{
    const QSDK::JSONNode active = GameManager::GetTuning("game").Get("AdPassTokensActive");
    return !active.IsBool() || active.GetBool();
}

void VideoAdPopupBase::OnWatchAd()
{
    if (HoldsAdPass() || (m_AdRewardCost.has_value() && m_AdRewardCost->CanAfford()))
    {
        OnClaim(false);
        return;
    }
    const QSDK::JSONNode tokenCost = GameManager::GetTuning("game").Get("vid_mult_token_cost");
    if (AdTokensEnabled() && tokenCost.HasKey(AD_TOKEN) && Cost(tokenCost).CanAfford())
    {
        OnClaim(true);
        EventManager::Raise(GameEvents::AdPassTokenUpdated(Currency::GetCurrency(AD_TOKEN)));
        return;
    }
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
                                if (VideoAdPopupBase* popup = self.Get())
                                    popup->OnCallComplete(success, errorId);
                                else
                                    LoadingPopup::SignalShown(CONN_CHECK);
                            });
}

void VideoAdPopupBase::OnCallComplete(bool success, const std::string& errorId)
{
    if (!m_CheckingConnection)
    {
        // The check timed out before this answer: the player has been told already.
        Engine::Debug::Log("VideoAdPopupBase: a late connection answer for \"" + AdPlacement() +
                           "\" is ignored");
        return;
    }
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
    if (m_CheckingConnection && check == m_ConnectionCheck)
        OnCallComplete(false, "the connection check timed out");
}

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
    m_GoToStore = true;
    Close();
}

void VideoAdPopupBase::OnGoToStorePremium()
{
    m_GoToStorePremium = true;
    Close();
}

void VideoAdPopupBase::OnPushIn()
{
    ScreenBase::OnPushIn();
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(true));
}

void VideoAdPopupBase::OnPopOut()
{
    ScreenBase::OnPopOut();
    ScreenIDObject* store = m_StoreID.Get();
    if (store == nullptr && (m_GoToStore || m_GoToStorePremium))
        store = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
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
        const bool ownsPass = pass.IsObject() && pass.HasKey("has_item") && pass.Get("has_item").IsBool() &&
                              pass.Get("has_item").GetBool();
        if (!ownsPass)
            SalesOffersManager::TriggerAndDisplayOffers(SAOTriggerOnClose(), ScreenID(), nullptr);
    }
    EventManager::Raise(GameEvents::DisplayAdPassTokenEvent(false));
}
