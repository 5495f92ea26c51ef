#include "economy/BoostManager.h"

#include "events/EventsManager.h"
#include "tuning/detail/Documents.h"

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
