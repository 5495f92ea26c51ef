/*
 * Runs a throw in two phases, rolling and then rolling while knocking pins, controlled by two
 * flags and a shared ball reference. PlayBowlingSimulation prepares the ball and ThrowBall picks
 * its direction; from then on OnUpdate drives movement and pin checks until EndThrow clears up. A
 * throw that cannot start takes the same EndThrow path, so a waiting customer is told either way.
 * Joining and leaving the Updater goes through a wish flag that a coroutine applies a frame later.
 */
#include "stations/BowlingLane.h"

#include "core/Updater.h"
#include "simulation/Customer.h"
#include "stations/AttractionMath.h"
#include "stations/BowlingAlley.h"
#include "world/WorldRadialFill.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

void BowlingLane::Start()
{
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
}

Customer* BowlingLane::GetActiveCustomer() const
{
    return ActiveCustomer.Get();
}

// Updates are requested before the checks, yet a failed throw does not leave the lane ticking:
// EndThrow withdraws the wish in the same frame, and ApplyUpdateRequest acts on the latest wish.
void BowlingLane::PlayBowlingSimulation(Engine::GameObject* ball)
{
    RegisterUpdate();
    m_moveBall = false;
    m_knockPins = false;
    m_bowlingBall = ball;
    Engine::Transform* throwPosition = m_throwPosition.Get();
    if (ball == nullptr || throwPosition == nullptr)
    {
        Engine::Debug::LogError(GetName() + ": a throw needs a ball and a throw position; it ends at once");
        EndThrow();
        return;
    }
    // The ball leaves the bowler's hand for the lane.
    ball->GetTransform()->SetParent(GetTransform(), true);
    ball->GetTransform()->SetPosition(throwPosition->GetPosition());
    m_distanceToKnockPin = Engine::Random::Range(m_minDistanceToKnockPin, m_maxDistanceToKnockPin);
    ThrowBall();
}

// Needs a valid m_throwPosition, which PlayBowlingSimulation has checked by then. Entries whose
// pin is gone are dropped first, so the random index picks among existing pins; it relies on the
// integer Range excluding its upper bound.
void BowlingLane::ThrowBall()
{
    Engine::GameObject* ball = m_bowlingBall.Get();
    std::vector<Engine::GameObject*> pins;
    for (const auto& entry : m_pins)
        if (Engine::GameObject* pin = entry.Get())
            pins.push_back(pin);
    if (ball == nullptr || pins.empty() || m_frontPin.Get() == nullptr)
    {
        Engine::Debug::LogError(GetName() + ": a lane without pins ends its throw at once");
        EndThrow();
        return;
    }
    const Engine::GameObject* pin =
        pins[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pins.size())))];
    const Engine::Vector3 from = m_throwPosition.Get()->GetPosition();
    // Unit length makes m_ballMovementSpeed a speed in units per second: at 25 and a 0.02 s frame
    // the ball moves 0.5.
    m_ballDirection = (pin->GetTransform()->GetPosition() - from).Normalized();
    ball->GetTransform()->SetRotation(AttractionMath::UpTowards(m_ballDirection));
    m_moveBall = true;
}

void BowlingLane::UpdateBallMovement()
{
    Engine::GameObject* ball = m_bowlingBall.Get();
    const Engine::GameObject* frontPin = m_frontPin.Get();
    if (ball == nullptr || frontPin == nullptr)
    {
        EndThrow();
        return;
    }
    const float dt = Engine::Time::GetDeltaTime();
    Engine::Transform* transform = ball->GetTransform();
    transform->SetPosition(transform->GetPosition() + m_ballDirection * m_ballMovementSpeed * dt);
    m_ballRotation += m_ballRotationSpeed * dt;
    const Engine::Vector3 euler = transform->GetEulerAngles();
    transform->SetRotation(Engine::Quaternion::Euler(m_ballRotation, euler.y, euler.z));

    const float distance =
        Engine::Vector3::Distance(transform->GetPosition(), frontPin->GetTransform()->GetPosition());
    // The end distance counts only once the knock phase has begun, because a ball starting more
    // than 10 units from the head pin would otherwise end its throw on the first update. At speed
    // 25, rolling from 5 units before the pin to 10 past it takes about 0.6 s.
    if (!m_knockPins)
    {
        if (distance < KNOCK_START_DISTANCE)
        {
            m_knockPins = true;
            m_pinsToKnock = m_pins;
        }
        return;
    }
    if (distance > THROW_END_DISTANCE)
        EndThrow();
}

// The ball goes to the alley before the reference is dropped, and the throw's state is cleared
// before OnStateComplete, so the customer finds no ball in play. Clearing m_knockPins also keeps
// the OnUpdate in progress from running KnockPins.
void BowlingLane::EndThrow()
{
    m_knockPins = false;
    DeregisterUpdate();
    m_moveBall = false;
    if (BowlingAlley* alley = m_bowlingAlley.Get())
        alley->ReturnBowlingBall(m_bowlingBall.Get());
    m_bowlingBall = nullptr;
    m_pinsToKnock.clear();
    if (Customer* customer = ActiveCustomer.Get())
        customer->OnStateComplete();
    ResetPins();
}

void BowlingLane::KnockPins()
{
    const Engine::GameObject* ball = m_bowlingBall.Get();
    if (ball == nullptr)
        return;
    const Engine::Vector3 ballPosition = ball->GetTransform()->GetPosition();
    // Walks backwards so that an erase shifts only entries already visited. A fallen pin leaves
    // the list and is not turned again as the ball rolls on. With a reach of 0.8, a pin at 0.7
    // falls and one at 0.8 stays listed for later updates.
    for (std::size_t i = m_pinsToKnock.size(); i-- > 0;)
    {
        Engine::GameObject* pin = m_pinsToKnock[i].Get();
        if (pin == nullptr)
        {
            m_pinsToKnock.erase(m_pinsToKnock.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Engine::Vector3 away = pin->GetTransform()->GetPosition() - ballPosition;
        if (away.Magnitude() >= m_distanceToKnockPin)
            continue;
        pin->GetTransform()->SetRotation(AttractionMath::UpTowards(away));
        m_pinsToKnock.erase(m_pinsToKnock.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BowlingLane::ResetPins()
{
    if (Engine::ParticleSystem* poof = m_pinResetPoof.Get())
        poof->Play();
    for (const auto& entry : m_pins)
        if (Engine::GameObject* pin = entry.Get())
            pin->GetTransform()->SetRotation(Engine::Quaternion::Identity());
}

void BowlingLane::UpdateRadialFill(float pct, bool fast)
{
    WorldRadialFill* ring = m_RadialFill.Get();
    if (ring == nullptr)
        return;
    ring->GetGameObject()->SetActive(pct > 0.0f);
    ring->SetFill(pct);
    ring->SetFast(fast);
}

void BowlingLane::OnUpdate()
{
    // Moving first lets KnockPins measure from this frame's position, and pins are tested in the
    // same update that opens the knock phase.
    if (m_moveBall)
        UpdateBallMovement();
    if (m_knockPins)
        KnockPins();
}

void BowlingLane::RegisterUpdate()
{
    m_WantsUpdate = true;
    RequestUpdateChange();
}

void BowlingLane::DeregisterUpdate()
{
    m_WantsUpdate = false;
    RequestUpdateChange();
}

// One pending coroutine serves several changes, since it reads m_WantsUpdate only when it resumes.
// EndThrow can get here from inside OnUpdate; the Updater is then changed a frame later.
void BowlingLane::RequestUpdateChange()
{
    if (m_RequestPending || m_WantsUpdate == m_Registered || !IsActiveAndEnabled())
        return;
    m_RequestPending = true;
    StartCoroutine(ApplyUpdateRequest());
}

Engine::Coroutine BowlingLane::ApplyUpdateRequest()
{
    co_await Engine::NextFrame{};
    m_RequestPending = false;
    if (m_WantsUpdate == m_Registered)
        co_return;
    if (m_WantsUpdate)
        Updater::Instance()->RegisterForUpdate(this);
    else
        Updater::Instance()->DeregisterForUpdate(this);
    m_Registered = m_WantsUpdate;
}

void BowlingLane::OnDisable()
{
    // Routines end with the object, so a waiting request would not clear this flag itself, and
    // RequestUpdateChange would refuse later ones.
    m_RequestPending = false;
}

void BowlingLane::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BowlingLane>("BowlingLane")
        .Field("m_bowlingAlley", &BowlingLane::m_bowlingAlley)
        .Field("m_pins", &BowlingLane::m_pins)
        .Field("m_frontPin", &BowlingLane::m_frontPin)
        .Field("m_throwPosition", &BowlingLane::m_throwPosition)
        .Field("m_ballPickupPosition", &BowlingLane::m_ballPickupPosition)
        .Field("m_ballMovementSpeed", &BowlingLane::m_ballMovementSpeed)
        .Field("m_ballRotationSpeed", &BowlingLane::m_ballRotationSpeed)
        .Field("m_minDistanceToKnockPin", &BowlingLane::m_minDistanceToKnockPin)
        .Field("m_maxDistanceToKnockPin", &BowlingLane::m_maxDistanceToKnockPin)
        .Field("m_pinResetPoof", &BowlingLane::m_pinResetPoof)
        .Field("m_RadialFill", &BowlingLane::m_RadialFill);
}

Engine::Transform* BowlingLane::GetBallPickupPosition() const
{
    return m_ballPickupPosition.Get();
}

Engine::Transform* BowlingLane::GetThrowPosition() const
{
    return m_throwPosition.Get();
}

Engine::GameObject* BowlingLane::GetBallInPlay() const
{
    return m_bowlingBall.Get();
}
