/*
 * Shares out the alley's lanes, seats and balls among the visits run by BowlingBehaviour. Lanes
 * and seats are only chosen here; the caller must mark the lane occupied or join the seat's line
 * before another search runs. A ball leaves the pool as it is handed out and comes back through
 * ReturnBowlingBall. Whoever frees a lane calls OnLaneOpened afterwards, so that a seated customer
 * can take it.
 */
#include "stations/BowlingAlley.h"

#include "simulation/Customer.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/BowlingBehaviour.h"
#include "stations/BowlingLane.h"
#include "stations/Line.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

void BowlingAlley::Awake()
{
    Station::Awake();
    m_actionTimerSplitRatio =
        AttractionTuning::ReadRatio("bowlingAlley", "timerSplitRatio", m_actionTimerSplitRatio);
}

float BowlingAlley::GetCounterTimer() const
{
    return m_ActionTime * (1.0f - m_actionTimerSplitRatio);
}

float BowlingAlley::GetBowlingTimer() const
{
    return m_ActionTime * m_actionTimerSplitRatio;
}

bool BowlingAlley::IsAtCapacity()
{
    // Counts visits, not filled places, so customers still walking or queueing weigh in too. Four
    // seats and two lanes are full at six visits; an alley with neither is full at zero.
    return NumberOfCustomers >= static_cast<int>(m_seats.size() + m_bowlingLanes.size());
}

BowlingLane* BowlingAlley::GetAvailableBowlingLane()
{
    // The member list is scratch space, refilled on each call; its raw pointers are not meant to
    // outlive the call.
    m_openLanes.clear();
    for (const auto& entry : m_bowlingLanes)
        if (BowlingLane* lane = entry.Get(); lane != nullptr && !lane->IsOccupied)
            m_openLanes.push_back(lane);
    if (m_openLanes.empty())
        return nullptr;
    // The index relies on the integer Range leaving out its upper end.
    return m_openLanes[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(m_openLanes.size())))];
}

Line* BowlingAlley::GetAvailableSeat()
{
    m_availableSeat.clear();
    // A seat is taken as soon as a customer joins its line, which happens before the walk to it,
    // so two customers are not sent to the same one.
    for (const auto& entry : m_seats)
        if (Line* seat = entry.Get(); seat != nullptr && seat->GetGameObject()->GetActiveInHierarchy() &&
                                      seat->GetNumPeopleInLine() == 0)
            m_availableSeat.push_back(seat);
    if (m_availableSeat.empty())
        return nullptr;
    return m_availableSeat[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(m_availableSeat.size())))];
}

Engine::GameObject* BowlingAlley::GetBowlingBall()
{
    // Balls destroyed with their scene leave dead entries; they are dropped here.
    std::erase_if(m_bowlingBalls,
                  [](const Engine::WeakRef<Engine::GameObject>& ball) { return ball.Get() == nullptr; });
    if (m_bowlingBalls.empty())
    {
        Engine::Debug::LogError(GetName() + ": no bowling ball is left in the pool");
        return nullptr;
    }
    const auto index =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_bowlingBalls.size())));
    // Cannot be null, as the dead entries were dropped above and the pool was found not empty.
    Engine::GameObject* ball = m_bowlingBalls[index].Get();
    m_bowlingBalls.erase(m_bowlingBalls.begin() + static_cast<std::ptrdiff_t>(index));
    ball->SetActive(true);
    return ball;
}

void BowlingAlley::ReturnBowlingBall(Engine::GameObject* ball)
{
    if (ball == nullptr)
        return;
    Engine::Transform* transform = ball->GetTransform();
    // The parent is set before the local values, which are relative to it. A ball must be returned
    // once per loan: the pool does not look for duplicates, and a ball entered twice could go to
    // two bowlers.
    transform->SetParent(m_bowlingBallsParent.Get(), false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(m_defaultBallSize);
    ball->SetActive(false);
    m_bowlingBalls.emplace_back(ball);
}

void BowlingAlley::AddCustomerToWaitingList(Customer* customer)
{
    m_customersWaitingForLane.emplace_back(customer);
}

void BowlingAlley::OnLaneOpened()
{
    while (!m_customersWaitingForLane.empty())
    {
        Customer* customer = m_customersWaitingForLane.front().Get();
        // Taken off before the customer is woken, because waking it may put it back on the list.
        m_customersWaitingForLane.pop_front();
        // A customer that left the alley meanwhile (despawned) no longer waits.
        const auto* waiting = customer != nullptr
                                  ? dynamic_cast<BowlingBehaviour*>(customer->GetActiveStationBehaviour())
                                  : nullptr;
        // The cast gives null when the customer is by now busy with another kind of station; such
        // stale entries are skipped and the search goes on.
        if (waiting == nullptr || waiting->GetState() != BowlingBehaviour::EBowlingState::WaitingForLane)
            continue;
        customer->OnStateComplete();
        // One opened lane wakes one customer. Going on would also risk meeting a customer that has
        // just put itself back, over and over.
        return;
    }
}

void BowlingAlley::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BowlingAlley>("BowlingAlley");
    Station::RegisterFields<BowlingAlley>(builder);
    builder.Field("m_bowlingLanes", &BowlingAlley::m_bowlingLanes)
        .Field("m_bowlingBalls", &BowlingAlley::m_bowlingBalls)
        .Field("m_seats", &BowlingAlley::m_seats)
        .Field("m_bowlingBallsParent", &BowlingAlley::m_bowlingBallsParent)
        .Field("m_actionTimerSplitRatio", &BowlingAlley::m_actionTimerSplitRatio)
        .Field("m_defaultBallSize", &BowlingAlley::m_defaultBallSize);
}
