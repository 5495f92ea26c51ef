/*
 * Flies a helicopter in, lets a VIP down on a rope and takes it away again, as a state machine
 * stepped by OnUpdate. Init starts a visit and the flight and rope steps advance by time, but two
 * changes wait for the figure: its arrival at the VIP spot makes the visit tappable, and its
 * arrival back under the rope starts the raising. m_AtSpot marks the time between these walks and
 * guards the popup handling and OnVIPComplete. Screen events tell whether the popup is open, and
 * VIPActiveEvent tells the rest of the game whether a VIP can be met.
 */
#include "simulation/HelicopterVIP.h"

#include "core/GameEvents/SimulationEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/Updater.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Person.h"
#include "simulation/SimManager.h"
#include "simulation/VIP.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"

#include <cmath>
#include <exception>

namespace
{
// The figure is put on the walkable mesh within this radius under the hover point.
constexpr float kLandingRadius = 1.0f;
// World height of the landing point, joined with the x and z of the hover point, so the
// helicopter's own height does not matter.
constexpr float kLandingHeight = 0.1f;
} // namespace

void HelicopterVIP::Awake()
{
    // Listeners start from a known state: no VIP is waiting.
    EventManager::Raise(GameEvents::VIPActiveEvent(false));
    m_Handle = EventManager::AddListener(this, &HelicopterVIP::OnScreenPush_OnVIPNotReady);
    m_PopHandle = EventManager::AddListener(this, &HelicopterVIP::OnScreenPop_OnVIPScreenClosed);
    Updater::Instance()->RegisterForUpdate(this);
}

void HelicopterVIP::OnDestroy()
{
    Updateable::OnDestroy();
    // The handlers are bound to this object, so they must be gone before it is.
    m_Handle.Remove();
    m_PopHandle.Remove();
}

// ---- a visit ---------------------------------------------------------------------------------------

void HelicopterVIP::Init(Engine::Vector3 startPos, Engine::Vector3 targetPos, Engine::Vector3 endPos)
{
    m_positionTimer = 0.0f;
    m_rotationTimer = 0.0f;
    // Despite its name this is the start of the current leg. It stays fixed during the flight,
    // because UpdateFlight interpolates from it.
    m_currentPosition = startPos;
    m_targetPosition = targetPos;
    m_endPosition = endPos;
    m_state = EHelicopterState::FlyingToTheater;
    if (Engine::Transform* body = Body())
        body->SetPosition(startPos);
    if (Person* figure = m_vip.Get())
    {
        // Shown once so that the figure wakes with its agent, which then stays off until it lands.
        figure->GetGameObject()->SetActive(true);
        figure->SetNavAgentEnabled(false);
        figure->GetGameObject()->SetActive(false);
    }
    m_VIPReady = false;
    m_AtSpot = false;
    m_PopupOpen = false;
    SetTapArea(false);
    // Must follow the assignments above: the heading comes from the two leg positions and the
    // pitch from m_state.
    UpdateRotation();
    // A visit started again within the delay drops the old wait, so the rotor sound does not start
    // twice.
    if (m_SoundRoutine.IsRunning())
        StopCoroutine(m_SoundRoutine);
    m_SoundRoutine = StartCoroutine(PlaySoundAfterDelay());
}

Engine::Coroutine HelicopterVIP::PlaySoundAfterDelay()
{
    co_await Engine::WaitForSeconds{SOUND_DELAY};
    PlayHelicopterSound();
}

void HelicopterVIP::PlayHelicopterSound()
{
    Engine::Audio::AudioEventEmitter* rotor = m_rotorSound.Get();
    if (rotor == nullptr)
        return;
    try
    {
        rotor->Play();
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogWarning(GetName() + ": the rotor sound failed to start: " + failure.what());
    }
}

void HelicopterVIP::UpdateRotation()
{
    const Engine::Vector3 direction = m_targetPosition - m_currentPosition;
    // A leg shorter than about 0.000001 units (squared, 1e-12) gives no usable direction, so the
    // present rotation is kept.
    Engine::Quaternion heading =
        direction.SqrMagnitude() > 1e-12f
            ? Engine::Quaternion::LookRotation(direction)
            : (Body() != nullptr ? Body()->GetRotation() : Engine::Quaternion::Identity());
    const bool flying =
        m_state == EHelicopterState::FlyingToTheater || m_state == EHelicopterState::LeavingTheater;
    Engine::Vector3 euler = heading.EulerAngles();
    // Only the pitch is replaced. A height difference between the leg's ends therefore never tips
    // the helicopter; it flies at the set tilt and hovers level.
    euler.x = flying ? m_flyingTiltAngle : 0.0f;
    m_targetRotation = Engine::Quaternion::Euler(euler);
    m_rotating = true;
}

void HelicopterVIP::OnUpdate()
{
    const float deltaTime = Engine::Time::GetDeltaTime();
    Engine::Transform* body = Body();
    if (m_rotating && body != nullptr)
    {
        m_rotationTimer += deltaTime * m_rotateSpeed;
        // The turn is blended from the rotation reached so far, not from where it began, so it
        // speeds up: at a timer of 0.5 a tick covers half of what is still left.
        body->SetRotation(Engine::Quaternion::Slerp(body->GetRotation(), m_targetRotation, m_rotationTimer));
        if (m_rotationTimer >= 1.0f)
        {
            m_rotationTimer = 0.0f;
            m_rotating = false;
        }
    }

    switch (m_state)
    {
    case EHelicopterState::FlyingToTheater:
        UpdateFlight(deltaTime);
        // The timer is the flown share of the leg, not seconds: with m_flySpeed at 0.1 it reaches
        // 1 after 10 seconds.
        if (m_positionTimer >= 1.0f)
        {
            m_state = EHelicopterState::LoweringRope;
            m_positionTimer = 0.0f;
            // Called after the state change, so the same heading is now taken without the flying
            // tilt.
            UpdateRotation();
            SpawnVIP();
        }
        break;
    case EHelicopterState::LoweringRope:
        // The speed is rope length per second: from 0 to 1.0 at 0.005 takes 200 seconds. The
        // figure is moved after each step so that it stays at the rope's end.
        if (RopeLength() < m_maxRopeLength)
        {
            SetRopeLength(RopeLength() + m_lowerRopeSpeed * deltaTime);
            PlaceFigureAtRopeEnd();
            break;
        }
        if (Person* figure = m_vip.Get())
        {
            // The figure hangs in the air until now, so it is set down under the hover point
            // before it is asked to walk.
            figure->Warp({m_targetPosition.x, kLandingHeight, m_targetPosition.z}, kLandingRadius);
            const SimManager* sim = SimManager::Instance();
            // The walk can outlast the helicopter, so the callback holds a weak reference and does
            // nothing once the object is gone.
            const Engine::WeakRef<HelicopterVIP> self = this;
            // Without a SimManager the goal is the figure's own position, so there is no distance
            // to walk.
            figure->MoveTo(sim != nullptr ? sim->GetVIPPosition() : figure->GetTransform()->GetPosition(),
                           [self]
                           {
                               if (HelicopterVIP* helicopter = self.Get())
                                   helicopter->OnVIPReady();
                           });
        }
        else
        {
            // With no figure there is no walk to wait for, and the visit is ready at once.
            OnVIPReady();
        }
        m_state = EHelicopterState::WaitingAtTheater;
        // The bob starts from here with a sine of 0, so the helicopter does not jump when the
        // hover begins.
        m_HoverStart = Engine::Time::GetTime();
        break;
    case EHelicopterState::WaitingAtTheater:
        if (body != nullptr)
        {
            Engine::Vector3 position = body->GetPosition();
            position.y = m_targetPosition.y + BobOffset(Engine::Time::GetTime() - m_HoverStart);
            body->SetPosition(position);
        }
        break;
    case EHelicopterState::RaisingRope:
        if (RopeLength() > 0.0f)
        {
            SetRopeLength(RopeLength() - m_lowerRopeSpeed * deltaTime);
            PlaceFigureAtRopeEnd();
            break;
        }
        if (Person* figure = m_vip.Get())
            figure->GetGameObject()->SetActive(false);
        m_state = EHelicopterState::LeavingTheater;
        // The hover point becomes the start of the way out. This must come before the next line
        // overwrites m_targetPosition, which from then on holds the exit point, also for
        // GetHoverPosition.
        m_currentPosition = m_targetPosition;
        m_targetPosition = m_endPosition;
        m_positionTimer = 0.0f;
        // State and positions are already those of the new leg, so this turns towards the exit and
        // tilts again.
        UpdateRotation();
        break;
    case EHelicopterState::LeavingTheater:
        UpdateFlight(deltaTime);
        // Switching the object off ends the visit; the next one begins with Init.
        if (m_positionTimer >= 1.0f)
            GetGameObject()->SetActive(false);
        break;
    }
}

float HelicopterVIP::BobOffset(float secondsHovering) const
{
    // With a factor of 0.01 the swing is 0.01 x 30 = 0.3 units: about 0.3 above the hover height
    // after 1.57 seconds, 0.3 below after 4.71, and one full bob every 6.28 seconds.
    return std::sin(secondsHovering) * m_idleBobFactor * BOB_REFERENCE_FRAME_RATE;
}

void HelicopterVIP::UpdateFlight(float deltaTime)
{
    m_positionTimer += deltaTime * m_flySpeed;
    // The share is capped because the last tick can pass the end: 0.95 plus a step of 0.1 gives
    // 1.05, which still places the helicopter exactly on the target.
    if (Engine::Transform* body = Body())
        body->SetPosition(
            Engine::Vector3::Lerp(m_currentPosition, m_targetPosition, std::min(m_positionTimer, 1.0f)));
}

void HelicopterVIP::SpawnVIP()
{
    if (Person* figure = m_vip.Get())
    {
        // Only the yaw is taken from the rope end, so the figure stays upright however the rope is
        // tilted.
        if (const Engine::Transform* ropeEnd = m_ropeVipPosition.Get())
            figure->GetTransform()->SetRotation(
                Engine::Quaternion::Euler(0.0f, ropeEnd->GetEulerAngles().y, 0.0f));
        figure->GetGameObject()->SetActive(true);
        // The agent goes off after the figure is activated, because the rope, not the agent, moves
        // the figure until it lands.
        figure->SetNavAgentEnabled(false);
        PlaceFigureAtRopeEnd();
    }
    if (Engine::GameObject* cash = m_cashParticle.Get())
        cash->SetActive(true);
}

void HelicopterVIP::OnVIPReady()
{
    SetTapArea(true);
    if (Person* figure = m_vip.Get())
        if (const SimManager* sim = SimManager::Instance())
            figure->GetTransform()->SetRotation(sim->GetVIPRotation());
    m_VIPReady = true;
    m_AtSpot = true;
    // Raised last, so a listener that asks VIPReady already gets true.
    EventManager::Raise(GameEvents::VIPActiveEvent(true));
}

void HelicopterVIP::SelectScreen()
{
    if (!m_VIPReady)
        return;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->PushNewFullScreen(m_VIPScreen.Get(), false);
    else
        Engine::Debug::LogWarning(GetName() + ": no screen manager to open the VIP popup");
    // A further tap finds the flag cleared and opens no second popup. The tap area itself stays on
    // until OnVIPComplete.
    m_VIPReady = false;
}

bool HelicopterVIP::IsOwnScreen(const ScreenIDObject* screen) const
{
    // The null check matters when m_VIPScreen is not set: otherwise an event without a screen
    // would count as the own one.
    return screen != nullptr && screen == m_VIPScreen.Get();
}

void HelicopterVIP::OnScreenPush_OnVIPNotReady(const GameEvents::ScreenPush& e)
{
    if (!IsOwnScreen(e.m_ScreenID.Get()))
        return;
    m_VIPReady = false;
    // The popup belongs to this visit only if the VIP stands at its spot. If the same screen opens
    // at another time, its closing declines nothing here.
    m_PopupOpen = m_AtSpot;
}

void HelicopterVIP::OnScreenPop_OnVIPScreenClosed(const GameEvents::ScreenPop& e)
{
    // The object must be active as well, since the decline runs as a routine on it.
    if (!IsOwnScreen(e.m_ScreenID.Get()) || !m_PopupOpen || !IsActiveAndEnabled())
        return;
    StartCoroutine(DeclineUnansweredPopup());
}

Engine::Coroutine HelicopterVIP::DeclineUnansweredPopup()
{
    // An answer may arrive together with the closing of the popup. The frame's wait lets it reach
    // OnVIPComplete, which clears m_PopupOpen; if the flag is still set afterwards, nobody
    // answered.
    co_await Engine::NextFrame{};
    if (!m_PopupOpen)
        co_return;
    Engine::Debug::Log(GetName() + ": the VIP popup closed without an answer; the VIP leaves");
    QSDK::Plugin::CallQSDKFunction(QSDK::Param(VIP::COMMAND_CANCEL_VIP));
    if (SimManager* sim = SimManager::Instance())
        sim->OnVIPComplete();
    else
        OnVIPComplete();
}

void HelicopterVIP::OnVIPComplete()
{
    // The flag is cleared just below, so a second call for the same visit stops here and neither
    // plays the cash effect nor sends the figure walking again.
    if (!m_AtSpot)
    {
        Engine::Debug::Log(GetName() + ": no VIP waits at its spot; nothing to end");
        return;
    }
    m_AtSpot = false;
    m_PopupOpen = false;
    m_VIPReady = false;
    SetTapArea(false);
    if (Engine::ParticleSystem* cash = m_CashCollectParticle.Get())
        cash->Play();
    Person* figure = m_vip.Get();
    const Engine::Transform* ropeEnd = m_ropeVipPosition.Get();
    // Only an active figure can walk back. Otherwise the arrival is handled at once, so the
    // helicopter still leaves.
    if (figure != nullptr && figure->GetGameObject()->GetActiveInHierarchy())
    {
        const Engine::WeakRef<HelicopterVIP> self = this;
        figure->MoveTo(ropeEnd != nullptr ? ropeEnd->GetPosition() : figure->GetTransform()->GetPosition(),
                       [self]
                       {
                           if (HelicopterVIP* helicopter = self.Get())
                               helicopter->OnArrivedAtHelicopter();
                       });
    }
    else
    {
        OnArrivedAtHelicopter();
    }
    // The VIP counts as gone as soon as it turns back. m_state stays WaitingAtTheater during the
    // walk, so the helicopter keeps bobbing until the figure arrives.
    EventManager::Raise(GameEvents::VIPActiveEvent(false));
}

void HelicopterVIP::OnArrivedAtHelicopter()
{
    // The next tick begins to shorten the rope, carrying the figure up with it.
    m_state = EHelicopterState::RaisingRope;
    // The figure rides the rope up: the agent lets go of it.
    if (Person* figure = m_vip.Get())
        figure->SetNavAgentEnabled(false);
    if (Engine::GameObject* cash = m_cashParticle.Get())
        cash->SetActive(false);
}

// ---- state -----------------------------------------------------------------------------------------

bool HelicopterVIP::IsActive() const
{
    return GetGameObject()->GetActiveInHierarchy();
}

bool HelicopterVIP::VIPReady() const
{
    // Only a visit at its spot is ready: the figure's tap area is on in its template, so before the
    // first visit (or with the object switched off between visits) it says nothing of a visit.
    if (!m_AtSpot)
        return false;
    const Engine::World::BoxCollider* tapArea = m_BoxCollider.Get();
    // An untapped VIP passes by the flag; with the popup open the flag is false and the tap area
    // decides.
    return m_VIPReady || (tapArea != nullptr && tapArea->GetEnabled());
}

void HelicopterVIP::PlaceFigureAtRopeEnd()
{
    Person* figure = m_vip.Get();
    const Engine::Transform* ropeEnd = m_ropeVipPosition.Get();
    if (figure != nullptr && ropeEnd != nullptr)
        figure->GetTransform()->SetPosition(ropeEnd->GetPosition());
}

void HelicopterVIP::SetTapArea(bool on)
{
    if (Engine::World::BoxCollider* tapArea = m_BoxCollider.Get())
        tapArea->SetEnabled(on);
}

Engine::Transform* HelicopterVIP::Body() const
{
    Engine::GameObject* body = m_helicopter.Get();
    // Null when no helicopter object is set; callers check for it and skip the movement.
    return body != nullptr ? body->GetTransform() : nullptr;
}

float HelicopterVIP::RopeLength() const
{
    const Engine::Transform* rope = m_rope.Get();
    return rope != nullptr ? rope->GetLocalScale().y : m_maxRopeLength;
}

void HelicopterVIP::SetRopeLength(float length)
{
    if (Engine::Transform* rope = m_rope.Get())
    {
        Engine::Vector3 scale = rope->GetLocalScale();
        // The rope's length is its local y scale; x and z are kept, so it does not get thicker as
        // it grows.
        scale.y = length;
        rope->SetLocalScale(scale);
    }
}

void HelicopterVIP::RegisterType()
{
    // Only the scene-set fields are registered; the state of a visit is set up by Init.
    Engine::ComponentRegistry::RegisterComponent<HelicopterVIP>("HelicopterVIP")
        .Field("m_helicopter", &HelicopterVIP::m_helicopter)
        .Field("m_vip", &HelicopterVIP::m_vip)
        .Field("m_VIPScreen", &HelicopterVIP::m_VIPScreen)
        .Field("m_cashParticle", &HelicopterVIP::m_cashParticle)
        .Field("m_CashCollectParticle", &HelicopterVIP::m_CashCollectParticle)
        .Field("m_BoxCollider", &HelicopterVIP::m_BoxCollider)
        .Field("m_lowerRopeSpeed", &HelicopterVIP::m_lowerRopeSpeed)
        .Field("m_flySpeed", &HelicopterVIP::m_flySpeed)
        .Field("m_rotateSpeed", &HelicopterVIP::m_rotateSpeed)
        .Field("m_flyingTiltAngle", &HelicopterVIP::m_flyingTiltAngle)
        .Field("m_rope", &HelicopterVIP::m_rope)
        .Field("m_ropeVipPosition", &HelicopterVIP::m_ropeVipPosition)
        .Field("m_maxRopeLength", &HelicopterVIP::m_maxRopeLength)
        .Field("m_idleBobFactor", &HelicopterVIP::m_idleBobFactor)
        .Field("m_rotorSound", &HelicopterVIP::m_rotorSound);
}
