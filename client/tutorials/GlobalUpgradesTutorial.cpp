/*
 * Guides the player through the collectibles screen and then presents a special customer at an
 * entrance. OnPush decides from the team document whether this run is a skipped one, and m_Skipped
 * carries that decision to the step that waits for the screen to close. The customer step draws on
 * the simulation's pool and the camera, and falls through to its popup when either is missing.
 */
#include "tutorials/GlobalUpgradesTutorial.h"

#include "tutorials/TutorialPopup.h"

#include "boot/GameManager.h"
#include "collectibles/CollectiblesPopup.h"
#include "simulation/Customer.h"
#include "simulation/CustomerType.h"
#include "simulation/SimManager.h"
#include "stations/Waypoint.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"

void GlobalUpgradesTutorial::OnPush(const ScreenInitInfo& screenInitInfo)
{
    TutorialBase::OnPush(screenInitInfo);
    // Cleared at each push, so a skipped run does not leave its mark on a later run of the same
    // screen object.
    m_Skipped = false;
    const GameManager* game = GameManager::Instance();
    // Without a game manager a default node stands in, so the test below needs no null check of
    // its own.
    QSDK::JSONNode inventory = game != nullptr
                                   ? game->GetTeamDoc().Get("Collectibles").Get("CollectibleInventory")
                                   : QSDK::JSONNode();
    // Entries are counted, not their contents: an object with one entry skips, an empty object or
    // a value of another kind runs the tutorial in full.
    if (inventory.IsObject() && inventory.GetChildCount() > 0)
    {
        m_Skipped = true;
        SetToSkipStep(false);
    }
}

const TutorialBase::CustomStepTable& GlobalUpgradesTutorial::CustomSteps() const
{
    static const CustomStepTable table = {
        {"SetCustomersSection",
         [](TutorialBase& t) { return static_cast<GlobalUpgradesTutorial&>(t).SetCustomersSection(); }},
        {"CloseCollectibleScreen",
         [](TutorialBase& t) { return static_cast<GlobalUpgradesTutorial&>(t).CloseCollectibleScreen(); }},
        {"SpawnCustomerAtEntrance",
         [](TutorialBase& t) { return static_cast<GlobalUpgradesTutorial&>(t).SpawnCustomerAtEntrance(); }},
    };
    return table;
}

Engine::Coroutine GlobalUpgradesTutorial::SetCustomersSection()
{
    ScreenIDObject* id = m_collectiblesPopup.Get();
    // A missing screen just loses the scrolling; the ordinary step still runs.
    if (CollectiblesPopup* popup = id != nullptr ? id->GetScreen<CollectiblesPopup>() : nullptr)
        popup->OnScrollToCustomers();
    co_await DoStep();
}

Engine::Coroutine GlobalUpgradesTutorial::CloseCollectibleScreen()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    // Input comes back under the tutorial after the wait in both paths: a step that ended released
    // would leave the park open while the next popup is on its way.
    co_await ReleasedWait(ScreenBase::ON_POP, current->WaitForScreenPop(), !m_Skipped);
    // The step moves on by its popup (a step without one moves on alone). A skipped run shows the popup
    // too, not the ordinary step: that would wait for the same screen again.
    const TutorialStep* now = CurrentStep();
    // The step is fetched again because the tutorial may have moved on during the wait, which
    // would make the earlier pointer the wrong one to ask for popup data.
    if (now != nullptr && now->PopupData())
        co_await DoPopup();
    else
        SetToSkipStep(true);
}

Engine::Coroutine GlobalUpgradesTutorial::SpawnCustomerAtEntrance()
{
    SimManager* sim = SimManager::Instance();
    // The pool may have no customer to give; that case logs a warning below and still shows the
    // popup.
    Customer* customer = sim != nullptr ? sim->GetCustomerFromPool(CustomerType::Normal) : nullptr;
    if (customer != nullptr)
    {
        // Without an entrance the customer stays where the pool left it, but still gets its model
        // and the camera.
        if (const Waypoint* entrance = sim->GetBuildingEntrance())
        {
            Engine::Navigation::NavMeshHit hit;
            // The entrance point itself may lie off the walkable surface, so the nearest point
            // within ENTRANCE_RADIUS is used. Walkable ground 2 units away is accepted; at 4 units
            // the sample fails and the customer is not moved.
            if (Engine::Navigation::NavMesh::SamplePosition(entrance->GetTransform()->GetPosition(), hit,
                                                            ENTRANCE_RADIUS,
                                                            Engine::Navigation::NavMesh::kAllAreas))
            {
                // An agent keeps its own position on the mesh, so it is moved by Warp; the
                // transform is set directly just for a customer without one.
                if (Engine::Navigation::NavMeshAgent* agent = customer->GetAgent())
                    agent->Warp(hit.position);
                else
                    customer->GetTransform()->SetPosition(hit.position);
            }
        }
        // An unknown model name leaves the customer with its pooled look.
        if (Engine::GameObject* model = sim->GetGlobalUpgradeCustomerModelByName(CUSTOMER_MODEL))
            customer->SwapCharacterModel(model);
        // Runs after placement and model swap, so the customer is initialised where and as the
        // player will see it.
        customer->Init(CustomerType::Normal, nullptr, nullptr);
        const TutorialStep* step = CurrentStep();
        // The zoom comes from the current step, or is 0 when there is none.
        if (CameraHandler* camera = GetCameraHandler())
            camera->FollowTarget(customer->GetTransform(), step != nullptr ? step->ZoomLevel() : 0.0f, 0.0f);
    }
    else
    {
        Engine::Debug::LogWarning(Describe() + ": no customer is free in the pool; the camera stays");
    }
    co_await DoPopup();
}

void GlobalUpgradesTutorial::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<GlobalUpgradesTutorial>("GlobalUpgradesTutorial");
    RegisterTutorialFields(builder).Field("m_collectiblesPopup",
                                          &GlobalUpgradesTutorial::m_collectiblesPopup);
}
