/*
 * Stages the opening of the game as coroutines that the tutorial's step table starts by name. They
 * mix camera moves, popups and customers let out of prepared cars. The booth step is driven by two
 * game-event listeners: each handler raises a flag and removes its own listener, while the
 * coroutine waits on the flags. Cars, stations and customers can vanish during a wait, so the
 * coroutines hold them as weak references and test them again afterwards.
 */
#include "tutorials/WelcomeTutorial.h"

#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include "boot/GameManager.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "simulation/WorldRepopulator.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "stations/TicketBooth.h"
#include "stations/Waypoint.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/ICameraFocus.h"

#include "core/GameEvents/SimulationEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"

#include <exception>
#include <typeinfo>

namespace
{
std::string TextOf(const QSDK::JSONNode& node)
{
    return node.IsString() ? node.GetString() : std::string();
}

// A missing or non-numeric entry gives the fallback. The callers pass -1, which the later "above
// 0" tests treat as switched off.
float SecondsOf(const QSDK::JSONNode& node, float fallback)
{
    return node.IsNumber() ? static_cast<float>(node.GetDouble()) : fallback;
}

// Quests claim themselves when they complete: tuning "quests" "AutoClaim".
bool QuestsAutoClaim()
{
    // A missing or non-boolean entry counts as false.
    QSDK::JSONNode autoClaim = GameManager::GetTuning("quests").Get("AutoClaim");
    return autoClaim.IsBool() && autoClaim.GetBool();
}

TrafficFlowCustomerVehicle* TutorialCar(const SimManager* sim, std::size_t index)
{
    // Null stands for no simulation, an index past the list and a car already gone alike. With two
    // cars in the list, index 2 gives null.
    if (sim == nullptr || index >= sim->m_FTUEVehicles.size())
        return nullptr;
    return sim->m_FTUEVehicles[index].Get();
}

void LogException(const std::exception& exception)
{
    // typeid on a reference to a polymorphic type names the thrown type, not std::exception.
    Engine::Debug::LogError(std::string(typeid(exception).name()) + ": " + exception.what() + "\n");
}
} // namespace

void WelcomeTutorial::OnPush(const ScreenInitInfo& screenInitInfo)
{
    TutorialBase::OnPush(screenInitInfo);
    QSDK::JSONNode tuning = TutorialManager::GetTutorialTuning(TutorialID());
    m_FirstStation = TextOf(tuning.Get(FIRST_STATION));
    m_SecondStation = TextOf(tuning.Get(SECOND_STATION));
    m_CutToFirstStationDelay = SecondsOf(tuning.Get(CUT_TO_FIRST_STATION_DELAY), -1.0f);
    m_FirstStationActionTime = SecondsOf(tuning.Get(FIRST_STATION_ACTION_TIME), -1.0f);
}

void WelcomeTutorial::OnDestroy()
{
    // The listeners are bound to this object, so they have to go before it does.
    m_TicketSalesHandle.Remove();
    m_ConcessionsHandle.Remove();
    TutorialBase::OnDestroy();
}

const TutorialBase::CustomStepTable& WelcomeTutorial::CustomSteps() const
{
    // Built once and shared by all instances, so the lambdas capture nothing and get the tutorial
    // as an argument. The cast holds because the table is handed out by this class alone. The
    // names are lookup keys and must match the tuning letter for letter, odd spelling included.
    static const CustomStepTable table = {
        {"SpawnPeopleFromCar",
         [](TutorialBase& tutorial) { return static_cast<WelcomeTutorial&>(tutorial).SpawnPeopleFromCar(); }},
        {"GoToConsessions",
         [](TutorialBase& tutorial) { return static_cast<WelcomeTutorial&>(tutorial).GoToConsessions(); }},
        {"SecondCar",
         [](TutorialBase& tutorial) { return static_cast<WelcomeTutorial&>(tutorial).SecondCar(); }},
        {"SpawnPeopleFromSecondCar", [](TutorialBase& tutorial)
         { return static_cast<WelcomeTutorial&>(tutorial).SpawnPeopleFromSecondCar(); }},
    };
    return table;
}

// ---- custom steps ------------------------------------------------------------------------------

Engine::Coroutine WelcomeTutorial::SpawnPeopleFromCar()
{
    SimManager* sim = SimManager::Instance();
    // Weak, because the popup and the spawning below both take time in which the car may be
    // removed.
    Engine::WeakRef<TrafficFlowCustomerVehicle> car(TutorialCar(sim, 0));
    const TutorialStep* step = CurrentStep();
    if (CameraHandler* camera = GetCameraHandler(); camera != nullptr && car.Get() != nullptr)
        camera->FollowTarget(car.Get()->GetTransform(), step != nullptr ? step->ZoomLevel() : 0.0f, 0.0f);
    if (car.Get() == nullptr)
        Engine::Debug::LogError(Describe() + ": the map has no first tutorial car; nobody gets out");
    co_await DoPopup();
    // Fetched again, since the simulation may have changed while the popup was open.
    sim = SimManager::Instance();
    if (sim == nullptr || car.Get() == nullptr)
        co_return;
    co_await sim->SpawnCustomersFromVehicle(car.Get(), car.Get()->GetNumberOfCustomersToSpawn(), false);
    if (car.Get() == nullptr)
        co_return;
    // The rider furthest along x; on equal values the earlier in the list.
    Person* furthest = nullptr;
    // Read only after the spawning has finished. Riders that are gone are skipped; if none is
    // left, furthest stays null and the camera keeps its present target.
    for (const Engine::WeakRef<Person>& rider : car.Get()->GetCustomersInVehicle())
    {
        Person* person = rider.Get();
        if (person == nullptr)
            continue;
        if (furthest == nullptr ||
            person->GetTransform()->GetPosition().x > furthest->GetTransform()->GetPosition().x)
            furthest = person;
    }
    // The step is looked up anew, as the pointer taken before the waits may no longer be current.
    const TutorialStep* now = CurrentStep();
    if (CameraHandler* camera = GetCameraHandler(); camera != nullptr && furthest != nullptr)
        camera->FollowTarget(furthest->GetTransform(), now != nullptr ? now->ZoomLevel() : 0.0f, 0.0f);
}

Engine::Coroutine WelcomeTutorial::GoToConsessions()
{
    // Cleared before listening, so a sale from an earlier run cannot end the wait. Listening
    // starts before the customer is sent to the booth, so that even a very quick sale is noticed.
    m_ContinueFlag = false;
    m_TicketSalesHandle.Remove();
    m_TicketSalesHandle = EventManager::AddListener(this, &WelcomeTutorial::FirstTicketSales);
    SimManager* sim = SimManager::Instance();
    TicketBooth* booth = sim != nullptr ? sim->GetTicketBooth() : nullptr;
    if (booth == nullptr)
    {
        // Nothing would ever sell the first ticket.
        Engine::Debug::LogError(Describe() + ": the map has no ticket booth; the step is skipped");
        m_TicketSalesHandle.Remove();
        SetToSkipStep(true);
        co_return;
    }
    Engine::WeakRef<Station> boothRef(booth);
    Waypoint* waypoint = booth->GetStationWaypoint();
    // Stays in force until the first sale has been seen; the call with -1 further down follows
    // then.
    if (m_FirstStationActionTime > 0.0f)
        booth->SetOverrideActionTime(m_FirstStationActionTime);

    sim->SpawnCustomersFromVehicle(1, true);
    TrafficFlowCustomerVehicle* car = TutorialCar(sim, 1);
    Customer* customer = nullptr;
    // The cast gives null for a rider that is not a Customer, and so does an expired reference.
    // Both are handled like an empty car.
    if (car != nullptr && !car->GetCustomersInVehicle().empty())
        customer = dynamic_cast<Customer*>(car->GetCustomersInVehicle().front().Get());
    Engine::WeakRef<Customer> customerRef(customer);
    if (customer == nullptr)
    {
        Engine::Debug::LogError(Describe() + ": the second tutorial car brought nobody to the ticket booth");
    }
    else
    {
        int steps = 0;
        // Completes one state after another until the customer is heading for a line, all within
        // this frame. The cap keeps a customer that never gets there from hanging the game. One
        // already in MoveToLine takes 0 steps.
        while (customer->GetCurrentState() != Customer::CustomerState::MoveToLine && steps < MAX_STATE_STEPS)
        {
            customer->OnStateComplete();
            ++steps;
        }
        // The state is tested rather than the count: a customer that arrives on the 16th step also
        // leaves the loop with steps at 16, yet has succeeded.
        if (customer->GetCurrentState() != Customer::CustomerState::MoveToLine)
            Engine::Debug::LogError(Describe() +
                                    ": the customer never set off for a line; it is left where it is");
        else if (waypoint != nullptr)
            customer->Warp(waypoint->GetTransform()->GetPosition(), waypoint->GetRadius());
    }

    // Zero or the -1 fallback cuts to the customer without a wait.
    if (m_CutToFirstStationDelay > 0.0f)
        co_await Engine::WaitForSeconds{m_CutToFirstStationDelay};
    const TutorialStep* step = CurrentStep();
    if (CameraHandler* camera = GetCameraHandler(); camera != nullptr && customerRef.Get() != nullptr)
        camera->FollowTarget(customerRef.Get()->GetTransform(), step != nullptr ? step->ZoomLevel() : 0.0f,
                             CUT_TO_CUSTOMER_TIME);
    // Cleared before listening, like the sale flag. The listener is added after the camera has its
    // target because its handler ends the following; an earlier event would have its stop undone
    // by the call above.
    m_ReachedConcessionLineFlag = false;
    m_ConcessionsHandle.Remove();
    m_ConcessionsHandle = EventManager::AddListener(this, &WelcomeTutorial::FirstConcessionsStands);
    // Lets the camera glide finish before the popup covers the view.
    co_await Engine::WaitForSeconds{CUT_TO_CUSTOMER_TIME};
    co_await DoPopup();

    // The tutorial may be destroyed during these waits. The conditions therefore go through a weak
    // reference and end the wait when it is gone, and the code after them uses locals only, no
    // members.
    Engine::WeakRef<WelcomeTutorial> self(this);
    co_await Engine::WaitUntil{[self] { return self.Get() == nullptr || self.Get()->m_ContinueFlag; }};
    if (Station* still = boothRef.Get())
        still->SetOverrideActionTime(-1.0f);
    // The customer may have reached the head of the line already, during the popup or the first
    // wait; the flag remembers it.
    co_await Engine::WaitUntil{[self]
                               { return self.Get() == nullptr || self.Get()->m_ReachedConcessionLineFlag; }};
}

Engine::Coroutine WelcomeTutorial::SecondCar()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    // A copy, so the step's data stay valid across the waits below even if the current step
    // changes.
    const TutorialStep step = *current;
    if (step.WaitForScreenPop() && QuestsAutoClaim())
    {
        // The player must be able to reach the screen to close it, so the touch block and the fade
        // are lifted for the wait and put back after it.
        TouchBlockerRelease(TUTORIAL);
        FadeToggle(false);
        m_ContinueFlag = false;
        co_await WaitForUIEvent(ScreenBase::ON_POP, *step.WaitForScreenPop());
        FadeToggle(step.ShouldShowFade());
        TouchBlockerLock(TUTORIAL);
    }
    // Declared outside the try block because the spawning after the popup needs it. It stays null
    // if no car comes.
    Engine::WeakRef<TrafficFlowCustomerVehicle> car;
    try
    {
        if (SimManager* sim = SimManager::Instance())
        {
            sim->UnPauseCustomers();
            QSDK::JSONNode people = step.RawData().Get(NUMBER_OF_PEOPLE);
            // Without a numeric entry the car brings one person.
            WorldRepopulator::SpawnVehicleFTUE(*sim,
                                               people.IsNumber() ? static_cast<int>(people.GetLong()) : 1);
            // Index 2 follows the two cars used by the earlier steps, so this lookup relies on the
            // list having kept them.
            car = TutorialCar(sim, 2);
            if (car.Get() == nullptr)
                Engine::Debug::LogError(Describe() + ": the third tutorial car did not arrive");
            else if (CameraHandler* camera = GetCameraHandler())
                camera->FollowTarget(car.Get()->GetTransform(), step.ZoomLevel(), step.PanTime());
        }
    }
    catch (const std::exception& exception)
    {
        LogException(exception);
        // With the car cleared, the step still shows its popup and releases the camera, but nobody
        // gets out.
        car = nullptr;
    }
    co_await DoPopup();
    SimManager* sim = SimManager::Instance();
    if (sim != nullptr && car.Get() != nullptr)
        co_await sim->SpawnCustomersFromVehicle(car.Get(), car.Get()->GetNumberOfCustomersToSpawn(), false);
    StopFollowing();
}

Engine::Coroutine WelcomeTutorial::SpawnPeopleFromSecondCar()
{
    // The ordinary step runs to its end first; only then is the park let go.
    co_await DoStep();
    try
    {
        StopFollowing();
        if (SimManager* sim = SimManager::Instance())
        {
            sim->UnPauseCustomers();
            WorldRepopulator::ResumeFromFTUE(*sim);
        }
    }
    catch (const std::exception& exception)
    {
        LogException(exception);
    }
}

// ---- handlers ----------------------------------------------------------------------------------

void WelcomeTutorial::FirstTicketSales(const GameEvents::CostomerActionAtStation& e)
{
    const Station* station = e.m_Station.Get();
    // Events from other stations are ignored and leave the listener in place.
    if (station == nullptr || station->GetStationID() != m_FirstStation)
        return;
    m_ContinueFlag = true;
    // Works once: a later sale would otherwise raise the flag again after SecondCar has cleared
    // it.
    m_TicketSalesHandle.Remove();
}

void WelcomeTutorial::FirstConcessionsStands(const GameEvents::ReachedHeadOfLine& e)
{
    const Station* station = e.m_Station.Get();
    if (station == nullptr || station->GetStationID() != m_SecondStation)
        return;
    // Done here rather than in the coroutine, so the camera lets go at the event itself, even
    // while a popup is still open.
    StopFollowing();
    m_ReachedConcessionLineFlag = true;
    m_ConcessionsHandle.Remove();
}

void WelcomeTutorial::StopFollowing()
{
    // The cast selects the overload that takes a camera focus; a null focus ends the following.
    if (CameraHandler* camera = GetCameraHandler())
        camera->FollowTarget(static_cast<ICameraFocus*>(nullptr), 0.0f);
}

void WelcomeTutorial::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<WelcomeTutorial>("WelcomeTutorial");
    RegisterTutorialFields(builder);
}
