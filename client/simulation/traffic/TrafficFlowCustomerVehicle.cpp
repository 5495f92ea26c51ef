/*
 * Runs a customer car's visit on top of the base vehicle: choosing its look, paying, unloading its
 * group, standing at the drive-thru and the ticket booth, and resetting itself on despawn. Work
 * that spans frames is done in coroutines that hold the car by weak reference and fetch it again
 * after a resume, since it may be gone by then. Both service waits stop the current path, fill the
 * ring over the car and reopen the path at the end. Payments are displayed by ShowMoney, and
 * OnUpdate runs down its one-second timer, hides the text and gives the borrowed particle object
 * back.
 */
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "simulation/EmojiData.h"
#include "simulation/EmojiDisplay.h"
#include "simulation/ParticlePools.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingLot.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowVehicleLine.h"
#include "stations/DriveIn.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/DriveThru.h"
#include "ui/ActiveToggler.h"
#include "world/WorldRadialFill.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Coroutine.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/World/Camera.h"
#include "Engine/World/TextMesh.h"

namespace
{
// The car's timer ring over a station's wait: shown empty, fast while a manager runs the station.
void ShowTimerRing(WorldRadialFill* ring, const Station* station)
{
    if (ring == nullptr)
        return;
    ring->GetGameObject()->SetActive(true);
    ring->SetFill(0.0f);
    if (station != nullptr)
        ring->SetFast(station->HasManagerAssigned());
}

// Fills the ring to the share of the wait done and turns it to the camera.
void FillTimerRing(WorldRadialFill* ring, float timer, float duration, const Station& station)
{
    if (ring == nullptr)
        return;
    // A wait of zero length shows a full ring instead of dividing by zero; 1.5 seconds of a 6
    // second wait gives 0.25.
    ring->SetFill(duration > 0.0f ? timer / duration : 1.0f);
    if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
        ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    // Asked again on each fill, so a manager assigned or removed during the wait changes the
    // ring's speed at once.
    ring->SetFast(station.HasManagerAssigned());
}
} // namespace

void TrafficFlowCustomerVehicle::Awake()
{
    if (Engine::GameObject* canvas = m_canvas.Get())
    {
        if (Engine::World::TextMesh* money = m_moneyDisplay.Get())
            money->GetGameObject()->SetActive(false);
        canvas->SetActive(false);
    }
}

void TrafficFlowCustomerVehicle::PoolInitialize()
{
    // Only the prefab is chosen here; Init builds the model from it. Without a SimManager the
    // scene-set prefab stays.
    if (const SimManager* sim = SimManager::Instance())
        m_Prefab = sim->GetRandomVehicleModelPrefab();
}

void TrafficFlowCustomerVehicle::Init()
{
    // The car is reused, so state left from its last trip is cleared before the new one.
    m_LeftParkingSpot = false;
    m_moneyTimer = 0.0f;
    // The model is made only while there is none, so a reused car keeps the one it already has.
    if (m_VehicleModel.Get() == nullptr)
        if (const Engine::GameObject* prefab = m_Prefab.Get())
            m_VehicleModel = Engine::Instantiate(prefab, GetTransform());
    SimManager* sim = SimManager::Instance();
    // A car that still wears a collectible model keeps it and does not borrow a second one.
    if (sim == nullptr || m_CollectibleVehicle.Get() != nullptr)
        return;
    const float u = Engine::Random::Range(0.0f, 10.0f);
    const auto& percentage = SimManager::GetServices().CollectiblePoolPercentage;
    // The service's value is a threshold on the same 0 to 10 scale, and the roll has to reach it.
    // At 9, a roll of 8.5 returns here with the car's own model, while 9.2 goes on to borrow one.
    // With no service set, no model is borrowed.
    if (!percentage || u < percentage())
        return;
    Engine::GameObject* collectible = sim->GetRandomCollectibleVehicleModel();
    if (collectible == nullptr)
        return;
    m_CollectibleVehicle = collectible;
    // The car's own model is hidden, not destroyed, so that DespawnVehicle can show it again.
    if (Engine::GameObject* own = m_VehicleModel.Get())
        own->SetActive(false);
    Engine::Transform* transform = collectible->GetTransform();
    transform->SetParent(GetTransform(), false);
    // The lent model may carry a position and rotation from earlier use; zeroing both puts it
    // exactly on the car.
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    collectible->SetActive(true);
    SimManager::CountCollectibleWorn(true);
    GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
}

void TrafficFlowCustomerVehicle::SetCustomersInVehicle(const std::vector<Person*>& customers)
{
    // Replaces the former group. People are kept as weak references, so the car does not own them,
    // and a reader of the list has to expect entries that have become null.
    m_CustomersInVehicle.assign(customers.begin(), customers.end());
}

Engine::Vector3 TrafficFlowCustomerVehicle::GetVehicleEntrance() const
{
    // Both an empty door list and a first door that no longer exists lead to the car's own
    // position.
    const Engine::Transform* door = m_SpawnPoints.empty() ? nullptr : m_SpawnPoints.front().Get();
    return door != nullptr ? door->GetPosition() : GetTransform()->GetPosition();
}

Engine::Vector3 TrafficFlowCustomerVehicle::GetVehiclePositionForCustomer() const
{
    if (IsParkedUnderground())
        if (const SimManager* sim = SimManager::Instance())
            return sim->GetParkingLotStairs();
    return GetVehicleEntrance();
}

void TrafficFlowCustomerVehicle::OnUpdate()
{
    TrafficFlowVehicle::OnUpdate();
    Engine::GameObject* canvas = m_canvas.Get();
    if (canvas == nullptr)
        return;
    if (EmojiDisplay* emoji = m_emoji.Get())
    {
        // The bubble and the money text share one canvas, so it is switched off only when the
        // bubble is done and no money is being shown.
        if (emoji->IsShowing())
            emoji->OnUpdate();
        else if (m_moneyTimer <= 0.0f)
            canvas->SetActive(false);
    }
    if (m_moneyTimer <= 0.0f)
        return;
    m_moneyTimer -= Engine::Time::GetDeltaTime();
    Engine::World::TextMesh* money = m_moneyDisplay.Get();
    if (m_moneyTimer > 0.0f)
    {
        // While the text is up it is turned to the camera on each update, as the car under it
        // keeps changing direction.
        if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain();
            camera != nullptr && money != nullptr)
            money->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
        return;
    }
    if (money != nullptr)
        money->GetGameObject()->SetActive(false);
    // This point is reached once, on the update in which the timer runs out. The effect goes back
    // to its pool and both references are dropped, so the next ShowMoney requests a new one
    // instead of playing an object that was handed back.
    if (Engine::GameObject* fx = m_CashCollectObject.Get())
        if (ParticlePools* pools = ParticlePools::Instance())
            pools->ReleaseCashFX(fx);
    m_CashCollectObject = nullptr;
    m_CashCollectParticle = nullptr;
}

void TrafficFlowCustomerVehicle::ShowMoney(double currency)
{
    // Exactly 0 is a request to book the parking fee, and the lot's answer becomes the amount
    // shown. Callers pass the literal 0.0, so the exact comparison holds. Without a lot the amount
    // stays 0 and the method ends below.
    if (currency == 0.0)
    {
        const SimManager* sim = SimManager::Instance();
        TrafficFlowParkingLot* lot = sim != nullptr ? sim->GetTrafficFlowParkingLot() : nullptr;
        if (lot != nullptr)
            currency = lot->OnActionTimerComplete(nullptr, false);
    }
    if (currency <= 0.0)
        return;
    Engine::World::TextMesh* money = m_moneyDisplay.Get();
    if (money != nullptr)
    {
        const auto& prefixes = Currency::PREFIXES();
        const auto prefix = prefixes.find("Regular");
        // If the "Regular" prefix is not in the table, the number is shown without one.
        money->SetText((prefix != prefixes.end() ? prefix->second : std::string()) +
                       BigNumber(currency).ToString());
        money->GetGameObject()->SetActive(true);
        if (Engine::GameObject* canvas = m_canvas.Get())
            canvas->SetActive(true);
    }
    // A second payment within the second restarts the countdown and replays the effect already
    // held, instead of requesting another from the pool.
    m_moneyTimer = 1.0f;
    if (m_CashCollectObject.Get() == nullptr)
        if (ParticlePools* pools = ParticlePools::Instance())
            if (Engine::GameObject* fx = pools->RequestCashFX())
            {
                m_CashCollectObject = fx;
                m_CashCollectParticle = fx->GetComponent<Engine::ParticleSystem>();
            }
    if (Engine::GameObject* fx = m_CashCollectObject.Get())
    {
        Engine::Transform* transform = fx->GetTransform();
        // Without a mount of its own the effect hangs on the car. Its local position, scale and
        // rotation are then reset, because a pooled object can still carry those of its last use.
        transform->SetParent(
            m_CashParticleMount.Get() != nullptr ? m_CashParticleMount.Get() : GetTransform(), false);
        transform->SetLocalPosition(Engine::Vector3::Zero());
        transform->SetLocalScale(Engine::Vector3::One());
        transform->SetLocalRotation(Engine::Quaternion::Identity());
        if (Engine::ParticleSystem* particles = m_CashCollectParticle.Get())
            particles->Play();
    }
}

void TrafficFlowCustomerVehicle::OnPark(bool isParkingSpace)
{
    if (isParkingSpace)
    {
        // The row's count has to drop before the counter text is updated below, or the sign would
        // still include the place just taken.
        if (TrafficFlowParkingRow* row = GetParkingRow())
            row->DecrementNumberOfAvailableSpots();
        ShowMoney(0.0);
    }
    if (TrafficFlowManager* manager = GetTrafficFlowManager())
        manager->UpdateParkingCounterText();
    // The group is unloaded whether or not the car stands in a regular parking space; only the fee
    // and the row count depend on that.
    StartCoroutine(SpawnCustomers(this));
}

Engine::Coroutine TrafficFlowCustomerVehicle::SpawnCustomers(Engine::WeakRef<TrafficFlowCustomerVehicle> self)
{
    SimManager* sim = SimManager::Instance();
    if (sim == nullptr)
        co_return;
    co_await sim->SpawnCustomersFromVehicle(self.Get(), m_NumberOfCustomersToSpawn, false);
    // The unloading can last many frames and the car may be gone when it ends, so from here on it
    // is reached through the weak reference and not through its own members.
    TrafficFlowCustomerVehicle* car = self.Get();
    // Only a car that has no parking spot and does not count as parked is sent away here. One that
    // passes either test stays where it is.
    if (car != nullptr && car->GetParkingSpot() == nullptr && !car->IsParked())
        car->DespawnVehicle();
}

void TrafficFlowCustomerVehicle::OnNoParking()
{
    if (SimManager* sim = SimManager::Instance())
        sim->AddToTurnedAway("ParkingLot");
    if (Engine::GameObject* canvas = m_canvas.Get())
    {
        // The canvas is switched on before the bubble is shown; OnUpdate switches it off again
        // once the bubble has finished.
        canvas->SetActive(true);
        if (EmojiDisplay* emoji = m_emoji.Get())
            emoji->ShowEmoji(m_noParkingEmoji.Get(), false);
    }
    EventManager::Raise(GameEvents::NoParking());
}

void TrafficFlowCustomerVehicle::OnEnterUndergroundParking()
{
    // The amount 0 makes ShowMoney book the parking fee. No row count changes, since an
    // underground car takes no place in a row.
    ShowMoney(0.0);
}

void TrafficFlowCustomerVehicle::ReceiveFood()
{
    const SimManager* sim = SimManager::Instance();
    DriveThru* driveThru = sim != nullptr ? sim->GetDriveThru() : nullptr;
    const double amount = driveThru != nullptr ? driveThru->OnActionTimerComplete(nullptr, false) : 0.0;
    if (amount > 0.0)
        ShowMoney(amount);
    // The path is reopened even when the order brought no money; otherwise the car would stay held
    // at the window.
    if (TrafficFlowPath* path = GetCurrentTrafficPath())
        path->SetPathStopped(false);
}

void TrafficFlowCustomerVehicle::PlaceDriveThruOrder()
{
    // The stop comes before the coroutine starts. With no drive-thru the coroutine can reopen the
    // path straight away, and a stop set after that would remain.
    if (TrafficFlowPath* path = GetCurrentTrafficPath())
        path->SetPathStopped(true);
    StartCoroutine(PlaceDriveThruOrderInternal(this));
}

Engine::Coroutine TrafficFlowCustomerVehicle::PlaceDriveThruOrderInternal(Engine::WeakRef<TrafficFlowCustomerVehicle> self)
{
    const SimManager* sim = SimManager::Instance();
    Engine::WeakRef<DriveThru> driveThru = sim != nullptr ? sim->GetDriveThru() : nullptr;
    ShowTimerRing(m_radialFill.Get(), driveThru.Get());
    float timer = 0.0f;
    for (;;)
    {
        const DriveThru* station = driveThru.Get();
        TrafficFlowCustomerVehicle* car = self.Get();
        if (car == nullptr)
            co_return;
        // The order time is read afresh on each pass, so a change during the wait takes effect. A
        // station that disappears ends the wait, and the car drives on.
        if (station == nullptr || timer >= station->GetOrderTime())
            break;
        // The modifier scales the time that passes: an order time of 4 seconds at a modifier of 2
        // takes about 2 real seconds.
        timer += Engine::Time::GetDeltaTime() * station->GetDeltaTimeModifier();
        FillTimerRing(car->m_radialFill.Get(), timer, station->GetOrderTime(), *station);
        co_await Engine::NextFrame{};
    }
    TrafficFlowCustomerVehicle* car = self.Get();
    if (car == nullptr)
        co_return;
    if (WorldRadialFill* fill = car->m_radialFill.Get())
        fill->GetGameObject()->SetActive(false);
    if (TrafficFlowPath* path = car->GetCurrentTrafficPath())
        path->SetPathStopped(false);
}

void TrafficFlowCustomerVehicle::GetPathToDriveThruWindow()
{
    const SimManager* sim = SimManager::Instance();
    DriveThru* driveThru = sim != nullptr ? sim->GetDriveThru() : nullptr;
    const std::vector<TrafficFlowPath*> paths =
        driveThru != nullptr ? driveThru->GetWindowPath(this) : std::vector<TrafficFlowPath*>{};
    // A drive-thru that is gone and one that returns no path are handled alike: the error is
    // logged and the car takes the exit, so it is not left without a route.
    if (!paths.empty())
    {
        SetRoute(paths);
        return;
    }
    Engine::Debug::LogError(GetName() + ": the drive-thru has no window to drive to; the car takes its exit");
    ExitDriveThru();
}

DriveIn* TrafficFlowCustomerVehicle::GetDriveIn() const
{
    return m_driveIn.Get();
}

void TrafficFlowCustomerVehicle::WaitForTicketBoothTransaction()
{
    if (TrafficFlowPath* path = GetCurrentTrafficPath())
        path->SetPathStopped(true);
    StartCoroutine(WaitForTicketBooth(this));
}

Engine::Coroutine TrafficFlowCustomerVehicle::WaitForTicketBooth(Engine::WeakRef<TrafficFlowCustomerVehicle> self)
{
    const SimManager* sim = SimManager::Instance();
    const Engine::WeakRef<DriveInTicketBooth> boothRef = sim != nullptr ? sim->GetDriveInTicketBooth() : nullptr;
    // A drive-in with room and a clean row with a free place; while there is none the car (and the
    // line behind it) waits at the window and asks again next frame. A drive-in whose free places are
    // all in rows still dirty answers no row and books nothing.
    for (;;)
    {
        TrafficFlowCustomerVehicle* car = self.Get();
        if (car == nullptr)
            co_return;
        // Without a booth the search ends with no ticket bought. If the car holds no drive-in,
        // GetPathToDriveIn later sends it to the exit.
        if (boothRef.Get() == nullptr)
            break;
        const SimManager* current = SimManager::Instance();
        if (DriveIn* driveIn = current != nullptr ? current->GetRandomFreeDriveIn() : nullptr)
        {
            if (TrafficFlowParkingRow* row = driveIn->PurchaseTicket(car))
            {
                TrafficFlowParkingSpot* spot = row->GetAvailableParkingSpot();
                // Drive-in, row and spot are noted on the car, and the spot is told about the car,
                // in the same frame as the purchase and before the service wait begins.
                car->m_driveIn = driveIn;
                car->m_parkingRow = row;
                car->m_parkingSpot = spot;
                if (spot != nullptr)
                    spot->SetVehicle(car);
                break;
            }
        }
        co_await Engine::NextFrame{};
    }

    // No frame passes between the end of the loop above and this line, so the car checked there
    // still exists and its members can be used directly.
    if (const DriveInTicketBooth* booth = boothRef.Get())
        ShowTimerRing(m_radialFill.Get(), booth);
    float timer = 0.0f;
    for (;;)
    {
        const DriveInTicketBooth* booth = boothRef.Get();
        TrafficFlowCustomerVehicle* car = self.Get();
        if (car == nullptr)
            co_return;
        if (booth == nullptr || timer >= booth->GetActionTime())
            break;
        // Same scaling as at the drive-thru: an action time of 6 seconds at a modifier of 1.5
        // takes about 4 real seconds.
        timer += Engine::Time::GetDeltaTime() * booth->GetDeltaTimeModifier();
        FillTimerRing(car->m_radialFill.Get(), timer, booth->GetActionTime(), *booth);
        co_await Engine::NextFrame{};
    }

    TrafficFlowCustomerVehicle* car = self.Get();
    if (car == nullptr)
        co_return;
    if (WorldRadialFill* fill = car->m_radialFill.Get())
        fill->GetGameObject()->SetActive(false);
    // The takings are booked after the full service time, with the car passed along. If the booth
    // has gone meanwhile, the amount is 0 and no money appears.
    const double money = boothRef.Get() != nullptr ? boothRef.Get()->OnActionTimerComplete(car) : 0.0;
    // The car leaves its line before the path is reopened at the end of this coroutine.
    if (TrafficFlowVehicleLine* line = car->GetVehicleLine())
        line->RemoveVehicleToLine(car);
    if (money > 0.0)
        car->ShowMoney(money);
    if (TrafficFlowPath* path = car->GetCurrentTrafficPath())
        path->SetPathStopped(false);
}

void TrafficFlowCustomerVehicle::GetPathToDriveIn()
{
    const DriveIn* driveIn = m_driveIn.Get();
    std::vector<TrafficFlowPath*> route;
    if (driveIn != nullptr)
        for (const auto& entry : driveIn->GetPathToDriveIn())
            if (TrafficFlowPath* path = entry.Get())
                route.push_back(path);
    // A car without a drive-in and a drive-in without usable paths both end up here and get the
    // manager's exit route instead.
    if (route.empty())
    {
        Engine::Debug::LogError(GetName() + ": no route into its drive-in; the car drives to the exit");
        if (TrafficFlowManager* manager = GetTrafficFlowManager())
            route = manager->GetPathNoTicketsToExit();
    }
    SetRoute(route);
}

void TrafficFlowCustomerVehicle::DespawnVehicle()
{
    // The borrowed model is given back and the car's own one shown before the base class despawns
    // the car, so that it is not put away still wearing a model that belongs to SimManager.
    if (Engine::GameObject* collectible = m_CollectibleVehicle.Get())
    {
        if (Engine::GameObject* own = m_VehicleModel.Get())
            own->SetActive(true);
        if (SimManager* sim = SimManager::Instance())
            sim->ReturnCollectibleVehicle(collectible);
    }
    m_CollectibleVehicle = nullptr;
    TrafficFlowVehicle::DespawnVehicle();
    m_driveIn = nullptr;
    m_CustomersInVehicle.clear();
    // The ticket, the group and the count are reset so that the next trip does not inherit them;
    // -1 is also the value a new car starts with.
    m_NumberOfCustomersToSpawn = -1;
}

void TrafficFlowCustomerVehicle::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<TrafficFlowCustomerVehicle>(
        "TrafficFlowCustomerVehicle");
    // The base class adds its fields for this type first. What follows are the scene-set
    // references; run-time state such as the money timer is not registered.
    TrafficFlowVehicle::RegisterFields<TrafficFlowCustomerVehicle>(builder);
    builder.Field("m_SpawnPoints", &TrafficFlowCustomerVehicle::m_SpawnPoints)
        .Field("m_emoji", &TrafficFlowCustomerVehicle::m_emoji)
        .Field("m_noParkingEmoji", &TrafficFlowCustomerVehicle::m_noParkingEmoji)
        .Field("m_canvas", &TrafficFlowCustomerVehicle::m_canvas)
        .Field("m_moneyDisplay", &TrafficFlowCustomerVehicle::m_moneyDisplay)
        .Field("m_CashParticleMount", &TrafficFlowCustomerVehicle::m_CashParticleMount)
        .Field("m_Prefab", &TrafficFlowCustomerVehicle::m_Prefab)
        .Field("m_radialFill", &TrafficFlowCustomerVehicle::m_radialFill);
}
