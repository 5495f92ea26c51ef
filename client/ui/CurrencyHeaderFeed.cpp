/*
 * Turns game events into calls on one header and keeps the little state that decides what reaches
 * it: the freeze flag, the two ad-token flags and the set of managers whose boost runs. ReadTuning
 * has to come before Subscribe, because the flag it sets decides whether the ad-token listener is
 * added at all. Handlers read that state when an event arrives, not when they are subscribed.
 * Unsubscribe ends the listeners but leaves the flags and the set as they are.
 */
#include "ui/CurrencyHeaderFeed.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "economy/ProductionRateData.h"
#include "offers/FranchiseManager.h"

namespace
{
template <class T, class Handler> EventManager::EventListenerHandle Listen(Handler handler)
{
    return EventManager::AddListener<T>(EventManager::EventDelegate<T>(std::move(handler)));
}
} // namespace

void CurrencyHeaderFeed::ReadTuning()
{
    const QSDK::JSONNode game = GameManager::GetTuning("game");
    const bool present = game != nullptr && game.IsValid() && game.IsObject();
    const QSDK::JSONNode tokens = present ? game.Get("AdPassTokensActive") : QSDK::JSONNode();
    // Only a real boolean false turns the tokens off; a missing table, a missing key or a value of
    // another type, such as the number 0, leaves them on. The tests run left to right, so GetBool
    // is reached only for a valid boolean.
    m_AdPassTokensEnabled = tokens == nullptr || !tokens.IsValid() || !tokens.IsBool() || tokens.GetBool();
    ReadAdPassOwnership();
}

void CurrencyHeaderFeed::ReadAdPassOwnership()
{
    m_AdPassAssistantOwned = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS)
                                 .Get(AssistantsManager::HAS_ITEM)
                                 .GetBool();
}

bool CurrencyHeaderFeed::RateBoosted() const
{
    return BoostManager::IsProdBoostActive() || BoostManager::GetRemainingVidMultBoostTime() > 0.0f ||
           !m_ActiveManagerBoosts.empty();
}

// Needs an Unsubscribe between two calls: handles are appended without a look at earlier ones, so
// a second call in a row would handle events twice.
void CurrencyHeaderFeed::Subscribe(Sink& sink)
{
    Sink* header = &sink;
    m_Handles.push_back(Listen<GameEvents::CurrencyUpdated>(
        [this, header](const GameEvents::CurrencyUpdated& e)
        {
            // Values that arrive during the freeze are dropped, not queued; the handler of
            // CurrencyEnableUpdates makes up for them by reading the current balance.
            if (m_EnableUpdates)
                header->ShowBalance(e.m_Value);
        }));
    m_Handles.push_back(Listen<GameEvents::CurrencyDisableUpdates>(
        [this](const GameEvents::CurrencyDisableUpdates&) { m_EnableUpdates = false; }));
    m_Handles.push_back(Listen<GameEvents::CurrencyEnableUpdates>(
        [this, header](const GameEvents::CurrencyEnableUpdates&)
        {
            m_EnableUpdates = true;
            header->ShowBalance(Currency::GetCurrency("Regular"));
        }));
    m_Handles.push_back(Listen<GameEvents::CurrencyZeroOut>(
        [this, header](const GameEvents::CurrencyZeroOut&)
        {
            if (m_EnableUpdates)
                header->ShowBalance(0.0);
        }));
    m_Handles.push_back(Listen<GameEvents::CurrencyRateUpdated>(
        [this, header](const GameEvents::CurrencyRateUpdated& e)
        {
            header->ShowRate(e.m_productionRateData);
            // The glow is worked out afresh here, so a manager boost that starts or ends shows in
            // it with the next CurrencyRateUpdated.
            header->ShowRateGlow(RateBoosted());
        }));
    m_Handles.push_back(
        Listen<GameEvents::CollectibleLevelChanged>([header](const GameEvents::CollectibleLevelChanged&)
                                                    { header->ShowRate(ProductionRateData::Fetch()); }));
    m_Handles.push_back(Listen<GameEvents::PremiumUpdated>([header](const GameEvents::PremiumUpdated& e)
                                                           { header->ShowPremium(e.m_Value); }));
    if (m_AdPassTokensEnabled)
        m_Handles.push_back(Listen<GameEvents::AdPassTokenUpdated>(
            [this, header](const GameEvents::AdPassTokenUpdated& e)
            {
                // Ownership may change after subscribing, so it is tested per event, while the
                // tuning flag is settled once above.
                if (AdTokensShown())
                    header->ShowAdPassTokens(e.m_Value);
            }));
    m_Handles.push_back(Listen<GameEvents::ManagerTokenUpdated>(
        [header](const GameEvents::ManagerTokenUpdated& e) { header->ShowManagerTokens(e.m_Value); }));
    m_Handles.push_back(Listen<GameEvents::ManagersDataChanged>(
        [this](const GameEvents::ManagersDataChanged& e)
        {
            // A set counts a manager reported active twice only once, and erasing an unknown id
            // does nothing. With two managers active, the end of one still leaves the rate
            // boosted.
            if (e.m_isBoostActive)
                m_ActiveManagerBoosts.insert(e.m_managerId);
            else
                m_ActiveManagerBoosts.erase(e.m_managerId);
        }));
    m_Handles.push_back(Listen<GameEvents::MapChangedEvent>(
        [this, header](const GameEvents::MapChangedEvent&)
        {
            if (m_AdPassTokensEnabled)
            {
                // Must precede AdTokensShown, which depends on the ownership read here.
                ReadAdPassOwnership();
                if (AdTokensShown())
                    header->ShowAdPassTokens(Currency::GetCurrency("AdPassToken"));
            }
            header->MapChanged();
        }));
    m_Handles.push_back(Listen<GameEvents::DisplayAdPassTokenEvent>(
        [this, header](const GameEvents::DisplayAdPassTokenEvent& e)
        {
            ReadAdPassOwnership();
            header->ShowAdPassTokenCounter(AdTokensShown() && e.shouldShow);
        }));
    m_Handles.push_back(
        Listen<GameEvents::DisplayManagerTokenEvent>([header](const GameEvents::DisplayManagerTokenEvent& e)
                                                     { header->ShowManagerTokenCounter(e.shouldShow); }));
    const bool franchises = FranchiseManager::Instance().IsEnabled();
    // Sent in both cases, so a counter left visible earlier is hidden when franchises are off.
    header->ShowFranchiseCounter(franchises);
    if (franchises)
    {
        header->ShowFranchise(Currency::GetCurrency("Franchise"));
        m_Handles.push_back(Listen<GameEvents::FranchiseUpdated>(
            [header](const GameEvents::FranchiseUpdated& e) { header->ShowFranchise(e.m_Value); }));
    }
}

void CurrencyHeaderFeed::Unsubscribe()
{
    for (EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
}
