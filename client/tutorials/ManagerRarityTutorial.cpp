/*
 * Adds the rarity tutorial's own entry check and custom steps to the shared manager-menu
 * behaviour. OnPush starts the run through the base class and then may skip it, depending on the
 * script's daily-reward answer. The table maps step names to coroutines, which normally end by
 * showing the popup or by moving the run to another step.
 */
#include "tutorials/ManagerRarityTutorial.h"

#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include "store/EStoreSection.h"
#include "tuning/MapsTuning.h"
#include "tuning/detail/Documents.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"

#include "core/GameEvents/StoreEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"

void ManagerRarityTutorial::OnPush(const ScreenInitInfo& screenInitInfo)
{
    ManagerMenuTutorial::OnPush(screenInitInfo);
    // A reward that cannot be claimed now, or one past the first two days, is not the one taught.
    QSDK::JSONNode info = TuningDetail::CallScript("get_current_daily_reward_info").GetJSONNode();
    const bool canClaim =
        info != nullptr && info.Get("can_claim").IsBool() && info.Get("can_claim").GetBool();
    const std::int64_t index =
        info != nullptr && info.Get("current_index").IsNumber() ? info.Get("current_index").GetLong() : 0;
    // Index 1 goes on and index 2 skips. A missing or non-boolean "can_claim" counts as not
    // claimable and skips too, while a missing index reads as 0 and passes this half of the test.
    if (!canClaim || index > 1)
        SetToSkipStep(false);
}

const TutorialBase::CustomStepTable& ManagerRarityTutorial::CustomSteps() const
{
    // Built once and shared by every instance, so the entries capture nothing and work on the
    // tutorial passed in; the cast holds only while this table is used with this class.
    static const CustomStepTable table = {
        {"CheckToOpenMenuButtons",
         [](TutorialBase& t) { return static_cast<ManagerRarityTutorial&>(t).CheckToOpenMenuButtons(); }},
        {"WaitForListToShow",
         [](TutorialBase& t) { return static_cast<ManagerRarityTutorial&>(t).WaitForListToShow(); }},
        {"SetToDailyRewards",
         [](TutorialBase& t) { return static_cast<ManagerRarityTutorial&>(t).SetToDailyRewards(); }},
        {"WaitForGacha",
         [](TutorialBase& t) { return static_cast<ManagerRarityTutorial&>(t).WaitForGacha(true); }},
    };
    return table;
}

Engine::Coroutine ManagerRarityTutorial::CheckToOpenMenuButtons()
{
    if (const auto& map = MapsTuning::CurrentMap())
    {
        for (const std::string& id : map->GetAllOwnedManagerIDs())
        {
            const MapsTuning::Manager* manager = map->GetManager(id);
            if (manager == nullptr || manager->Rarity() == nullptr ||
                manager->Rarity()->RarityID() != LEGENDARY)
                continue;
            // Starts at -1 so that a manager without a station cannot pass for one at index 0,
            // which is a valid place.
            int stationIndex = -1;
            const std::string stationID = manager->GetStation(stationIndex);
            if (!stationID.empty() && stationIndex >= 0)
            {
                TutorialManager::Instance().MarkTutorialComplete(TutorialID());
                m_CompleteFlag = true;
                SetToSkipStep(false);
                co_return;
            }
        }
    }
    // Reached too when there is no current map; true moves on by one step, where false above
    // follows the step's "SkipToStep".
    if (MenuButtonsOpen())
        SetToSkipStep(true);
    else
        co_await DoPopup();
}

Engine::Coroutine ManagerRarityTutorial::SetToDailyRewards()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::DailyReward));
    co_await Engine::WaitForSeconds{WAIT_TIME};
    co_await DoPopup();
}

void ManagerRarityTutorial::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<ManagerRarityTutorial>("ManagerRarityTutorial");
    RegisterTutorialFields(builder);
}
