/*
 * Builds a world in which tests place stations, send customers to them and check what each visit
 * left behind. Placing a station notes the name of its behaviour in a shared list; preparing a
 * customer then adds the listed behaviours it lacks and stores their visit counts as a baseline.
 * The wait for a hand-back compares current counts with that baseline, so stations have to be
 * placed before the customers meant for them. Bookings, actions and rejections are counted from
 * the script and event recordings switched on during set-up.
 */
#include "support/StationContract.h"

#include "boot/GameManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "qsdk/JSONNode.h"
#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "stations/StationBehaviour.h"
#include "stations/Waypoint.h"
#include "world/CustomEventMapPrefabData.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundle.h"
#include "Engine/Component.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <algorithm>

namespace StationContract
{
namespace
{
// Matches on the exact type name and returns the first hit. A null customer or an empty name gives
// null, so callers can pass on the name of a station that has no behaviour.
StationBehaviour* FindBehaviour(Customer* customer, const std::string& name)
{
    if (customer == nullptr || name.empty())
        return nullptr;
    for (StationBehaviour* behaviour : customer->GetComponents<StationBehaviour>())
        if (behaviour->GetTypeName() == name)
            return behaviour;
    return nullptr;
}

// The head-to-station behaviour wins; the head-of-line one is used only when the first is empty.
// The result is empty when the station names neither.
std::string BehaviourName(const Station* station)
{
    std::string name = station->GetStationBehaviour(Station::StationBehaviourType::HeadToStation);
    return name.empty() ? station->GetStationBehaviour(Station::StationBehaviourType::HeadOfLine) : name;
}

bool IsLeaving(const Customer* customer)
{
    switch (customer->GetCurrentState())
    {
    case Customer::CustomerState::LeaveBuilding:
    case Customer::CustomerState::WalkToCar:
    case Customer::CustomerState::WalkToTeleporter:
    case Customer::CustomerState::WalkOffScreen:
    case Customer::CustomerState::Despawn:
        return true;
    default:
        return false;
    }
}
} // namespace

std::string ContractMapFolder()
{
    return std::string(MARQUEE_SOURCE_DIR) + "/tests/client/stations/ContractMap";
}

ParkTest::ParkTestWorld::Options StationContractWorld::GetOptions() const
{
    Options options;
    options.m_Overlays.push_back(ContractMapFolder());
    options.m_Scene = "ContractMap";
    return options;
}

void StationContractWorld::SetUp()
{
    ParkTestWorld::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so it has to be
    // checked here before tuning is read.
    if (HasFatalFailure())
        return;
    // The bundle's file is named by its hash, which is read from tuning, so the base set-up has to
    // come first.
    const std::string hash = GameManager::GetTuning("dlc_android").Get("Hashes").Get("common").GetString();
    ASSERT_FALSE(hash.empty()) << "the package names no hash for bundle common";
    m_Common =
        Engine::AssetBundle::LoadFromFile(Engine::Application::GetPackagePath() + "/AssetBundles/" + hash);
    ASSERT_NE(m_Common, nullptr) << "bundle common did not load";
    Bus().Record<GameEvents::CostomerActionAtStation>();
    Bus().Record<GameEvents::CustomerRejected>();
    Script().Record({"CommandStationTransaction"});
}

void StationContractWorld::TearDown()
{
    // The bundle is null when set-up stopped early. It is unloaded while the reference is still
    // held, and before the base world is torn down.
    if (m_Common != nullptr)
        m_Common->Unload(true);
    m_Common.reset();
    m_SentVisits.clear();
    ParkTestWorld::TearDown();
}

Station* StationContractWorld::PlaceStation(const std::string& prefabPath, Engine::Vector3 at)
{
    auto* prefab = m_Common != nullptr ? m_Common->LoadAsset<Engine::GameObject>(prefabPath) : nullptr;
    Engine::GameObject* parent = Find("Stations");
    if (prefab == nullptr || parent == nullptr)
    {
        ADD_FAILURE() << "no prefab " << prefabPath << " in bundle common (or no \"Stations\" parent)";
        return nullptr;
    }
    Engine::GameObject* placed = Engine::Instantiate(prefab, parent->GetTransform());
    placed->GetTransform()->SetPosition(at);
    auto* station = placed->GetComponent<Station>();
    SimManager* sim = SimManager::Instance();
    if (station == nullptr || sim == nullptr)
    {
        ADD_FAILURE() << prefabPath << " holds no station, or the map has no simulation manager";
        return nullptr;
    }
    sim->SetCustomEventMapPrefabData(placed, ECustomEventPrefabType::Station);
    // Names are unique and only appended, so an index in this list stays valid for the visit
    // counts stored with earlier customers.
    if (const std::string name = BehaviourName(station);
        !name.empty() && std::find(m_Behaviours.begin(), m_Behaviours.end(), name) == m_Behaviours.end())
        m_Behaviours.push_back(name);
    // Start-up of the station (and its staff) runs in the next frame.
    RunFrames(1);
    return station;
}

Customer* StationContractWorld::SendCustomer()
{
    // Behaviours are added and their baseline counts taken before Init starts the customer, so no
    // visit made after the start is part of the baseline.
    Customer* customer = PrepareCustomer();
    if (customer != nullptr)
        customer->Init(CustomerType::Normal, nullptr, nullptr);
    return customer;
}

Customer* StationContractWorld::PrepareCustomer()
{
    return PrepareCustomer(EntrancePosition());
}

Customer* StationContractWorld::PrepareCustomer(Engine::Vector3 at)
{
    Customer* customer = SpawnCustomer(at);
    if (customer == nullptr)
        return nullptr;
    // Holds one count per entry of m_Behaviours, in the same order; IsDone looks a station's count
    // up by that index.
    std::vector<std::uint32_t> visits;
    for (const std::string& name : m_Behaviours)
    {
        StationBehaviour* behaviour = FindBehaviour(customer, name);
        if (behaviour == nullptr)
        {
            const Engine::TypeInfo* type = Engine::ComponentRegistry::Find(name);
            std::string error;
            std::unique_ptr<Engine::Object> made = type != nullptr ? type->TryCreate(error) : nullptr;
            auto* component = dynamic_cast<Engine::Component*>(made.get());
            if (component == nullptr)
            {
                ADD_FAILURE() << "no station behaviour type " << name << " " << error;
                return nullptr;
            }
            // Ownership moves from the Object pointer to a Component pointer. Releasing only after
            // the cast succeeded lets the early return above still free an object of the wrong
            // type.
            made.release();
            customer->GetGameObject()->AddComponent(std::unique_ptr<Engine::Component>(component));
            behaviour = FindBehaviour(customer, name);
        }
        visits.push_back(behaviour != nullptr ? behaviour->GetVisitCount() : 0);
    }
    m_SentVisits.emplace_back(customer, std::move(visits));
    return customer;
}

StationBehaviour* StationContractWorld::BehaviourOf(Customer* customer, const Station* station)
{
    return station != nullptr ? FindBehaviour(customer, BehaviourName(station)) : nullptr;
}

// A visit counts as over once the behaviour's count has risen above the baseline and it no longer
// controls the customer. With a baseline of 3, a count of 3 means no hand-over yet, and 4 means
// handed over, so control decides. A null customer or station counts as done.
bool StationContractWorld::IsDone(Customer* customer, const Station* station) const
{
    if (customer == nullptr || station == nullptr)
        return true;
    const StationBehaviour* behaviour = BehaviourOf(customer, station);
    std::uint32_t sent = 0;
    // The loop does not stop at the first match: if the same customer object was prepared more
    // than once, the latest baseline applies.
    for (const auto& [who, visits] : m_SentVisits)
        if (who.Get() == customer)
        {
            const std::string name = BehaviourName(station);
            const auto at = std::find(m_Behaviours.begin(), m_Behaviours.end(), name);
            // A station whose behaviour was first listed after this customer was prepared has no
            // stored count, so the baseline stays 0.
            if (at != m_Behaviours.end() &&
                static_cast<std::size_t>(at - m_Behaviours.begin()) < visits.size())
                sent = visits[static_cast<std::size_t>(at - m_Behaviours.begin())];
        }
    if (behaviour != nullptr && behaviour->GetVisitCount() > sent)
        return !behaviour->IsInControl() && customer->GetActiveStationBehaviour() != behaviour;
    // Never handed over: turned away (it walks on, or leaves) or gone back to its pool.
    return !customer->GetGameObject()->GetActiveInHierarchy() || customer->GetCurrentStation() != station ||
           IsLeaving(customer);
}

bool StationContractWorld::RunUntilHandedBack(const std::vector<Customer*>& customers, const Station* station,
                                              float maxSeconds)
{
    // Weak references are kept across frames because a customer may go away while waiting; one
    // that reads null counts as done. An empty list is done at once.
    std::vector<Engine::WeakRef<Customer>> watched(customers.begin(), customers.end());
    return RunUntil(
        [&]
        {
            return std::all_of(watched.begin(), watched.end(),
                               [&](const Engine::WeakRef<Customer>& c) { return IsDone(c.Get(), station); });
        },
        maxSeconds);
}

std::vector<std::string> StationContractWorld::LeakedSpots(const Station* station,
                                                           const std::vector<const Waypoint*>& staffSpots)
{
    std::vector<std::string> leaks;
    if (station == nullptr)
        return leaks;
    for (const Line* line : station->GetGameObject()->GetComponentsInChildren<Line>(true))
    {
        if (line->GetNumPeopleInLine() > 0)
            leaks.push_back(line->GetName() + " holds " + std::to_string(line->GetNumPeopleInLine()));
        // The second count includes those already in line, so the difference is those still
        // walking: 3 in total with 2 in line leaves 1. Testing for non-zero also reports a
        // negative difference, where the counters disagree.
        const int walking = line->GetNumOfPeopleInLineAndMovingToLine() - line->GetNumPeopleInLine();
        if (walking != 0)
            leaks.push_back(line->GetName() + " counts " + std::to_string(walking) + " walking to it");
    }
    // Inactive children are searched too, so a spot held under a switched-off object is still
    // reported.
    for (const Waypoint* waypoint : station->GetGameObject()->GetComponentsInChildren<Waypoint>(true))
        if (waypoint->IsOccupied() &&
            std::find(staffSpots.begin(), staffSpots.end(), waypoint) == staffSpots.end())
            leaks.push_back(waypoint->GetName() + " is occupied");
    return leaks;
}

int StationContractWorld::Bookings(const std::string& stationID)
{
    int count = 0;
    // Recorded arguments keep their quotes, so the id Bar is compared as "Bar" with the quotes
    // included. Calls without arguments are skipped.
    for (const auto& call : Script().Calls("CommandStationTransaction"))
        if (!call.m_Args.empty() && call.m_Args[0] == "\"" + stationID + "\"")
            ++count;
    return count;
}

int StationContractWorld::StationActions(const Station* station)
{
    int count = 0;
    // Records are matched by station object, not by id, so two instances of one prefab are counted
    // apart.
    for (const auto& record : Bus().Records<GameEvents::CostomerActionAtStation>())
        if (record.m_Station.Get() == station)
            ++count;
    return count;
}

int StationContractWorld::Rejections(const Station* station)
{
    int count = 0;
    for (const auto& record : Bus().Records<GameEvents::CustomerRejected>())
        if (record.m_Station.Get() == station)
            ++count;
    return count;
}
} // namespace StationContract
