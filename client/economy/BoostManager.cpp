#include "economy/BoostManager.h"

#include "core/Currency.h"
#include "events/EventsManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "tuning/detail/Documents.h"

#include "Engine/Debug.h"

void BoostManager::Initialize()
{
    QSDK::JSONNode game = TuningDetail::Tuning("game");
    s_AdPassTokensActive = !game.HasKey("AdPassTokensActive") || game.Get("AdPassTokensActive").GetBool();
    s_BoostType = EARNINGS_BOOSTS;
    if (EventsManager::IsInEvent())
    {
        QSDK::JSONNode type = TuningDetail::TeamDoc().Get({"ActiveMapData", "event_boost_type"});
        if (type.IsString() && !TuningDetail::IsBlank(type.GetString()))
            s_BoostType = type.GetString();
    }
    s_NeedsRefresh = true;
}

Engine::Coroutine BoostManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}

void BoostManager::OnBoostAction(const std::string& boostId)
{
    if (boostId != VIDEO_BOOST_ID)
        s_NeedsRefresh = true;
}

void BoostManager::OnBoostActivated(const std::string&) {}

void BoostManager::ActivateBoost(const std::string& boostId, std::function<void()>)
{
    const QSDK::JSONNode answer = TuningDetail::CallScript("CommandActivateBoost", {boostId}).GetJSONNode();
    if (answer != nullptr && answer.HasKey("success") && !answer.Get("success").GetBool())
    {
        Engine::Debug::LogWarning("BoostManager: the boost " + boostId + " was not activated");
        return;
    }
    OnBoostActivated(boostId);
    OnBoostAction(boostId);
}

void BoostManager::OnBuyBoost(const std::string& boostId)
{
    Catalog::Purchase(ProductID(boostId),
                      [boostId](bool success, const QSDK::JSONNode& answer)
                      {
                          if (!success)
                              return;
                          if (answer != nullptr && answer.IsObject() && answer.HasKey("CurrencyData"))
                              Currency::RaiseCurrencyEvents(answer.Get({"CurrencyData", "Currencies"}));
                          OnBoostAction(boostId);
                      });
}
