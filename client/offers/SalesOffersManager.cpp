#include "offers/SalesOffersManager.h"

#include "tuning/detail/Documents.h"

void SalesOffersManager::Initialize()
{
    s_OfferKeys.clear();
    QSDK::JSONNode tuning = TuningDetail::Tuning("sales_offers");
    QSDK::JSONNode offers = tuning.Get("Offers");
    if (!tuning.Get("Active").IsValid() || !offers.IsValid() || offers.GetChildCount() == 0 ||
        !tuning.Get("Rules").IsValid())
        return;
    s_OfferKeys = offers.GetKeys();
    s_TriggeredThisSession = 0;
    s_DisplayedThisSession = 0;
    QSDK::JSONNode rules = tuning.Get("Rules");
    s_MaxTriggered = rules.HasKey("MaxTriggeredOffersInSingleSession")
                         ? rules.Get("MaxTriggeredOffersInSingleSession").GetLong()
                         : 0;
    s_MaxDisplayed = rules.HasKey("MaxDisplayedOffersInSingleSession")
                         ? rules.Get("MaxDisplayedOffersInSingleSession").GetLong()
                         : 0;
}

Engine::Coroutine SalesOffersManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}

namespace
{
std::string OfferText(const std::string& offerID, const char* key)
{
    const QSDK::JSONNode offer = TuningDetail::Tuning("sales_offers").Get({"Offers", offerID});
    return offer.IsObject() && offer.HasKey(key) ? offer.Get(key).GetString() : std::string();
}
} // namespace

std::string SalesOffersManager::GetOfferProductId(const std::string& offerID)
{
    return OfferText(offerID, "ProductID");
}

std::string SalesOffersManager::GetOfferTemplate(const std::string& offerID)
{
    return OfferText(offerID, "template");
}

void SalesOffersManager::TriggerAndDisplayOffers(const std::string& context, ScreenIDObject*,
                                                 const std::vector<std::string>*)
{
    s_TriggeredContexts.push_back(context);
}
