/*
 * Takes one customer through a spa visit: claim a table, walk to it, lie through the massage, get
 * up, be booked and hand back control. OnStateComplete moves the visit on, and with no table free
 * the customer stays in WaitForTable until AlienSpa::WakeWaitingCustomers prompts another try. The
 * masseuse's animation runs beside this, started by a coroutine and stopped by a countdown in
 * OnUpdate or when the customer gets up. Coroutines carry the visit count they started with, so
 * one left over from an earlier visit does nothing.
 */
#include "stations/AlienSpaBehaviour.h"

#include "simulation/Customer.h"
#include "stations/AlienSpa.h"
#include "stations/Employee.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace
{
// Null when the table, its masseuse or her animator is missing; callers then skip the animation.
Engine::Animator* MasseuseAnimator(AlienSpa::SpaTable* table)
{
    const Employee* masseuse = table != nullptr ? table->m_masseuse.Get() : nullptr;
    return masseuse != nullptr ? masseuse->GetAnimator() : nullptr;
}
} // namespace

void AlienSpaBehaviour::Init(Station* station, Customer* customer,
                             Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_aleinSpa = GetStation<AlienSpa>();
    // Cleared for each visit, so that nothing from an earlier customer's table carries over.
    m_spaTable = -1;
    m_MasseuseAtWork = false;
    if (m_aleinSpa.Get() == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError("AlienSpaBehaviour was handed a customer for a station that is no alien spa");
        HandBack();
        return;
    }
    if (Engine::Animator* animator = customer->GetAnimator())
        animator->SetCullingMode(Engine::AnimatorCullingMode::AlwaysAnimate);
    TryGetTableWaypoint();
}

void AlienSpaBehaviour::TryGetTableWaypoint()
{
    AlienSpa* spa = m_aleinSpa.Get();
    if (!IsInControl() || spa == nullptr)
        return;
    const int index = spa->GetAvailableSpaTable();
    if (index < 0)
    {
        // The customer keeps its place in line here; RemoveFromLine is reached only with a table
        // claimed.
        m_state = EAlienSpaState::WaitForTable;
        return;
    }
    AlienSpa::SpaTable* table = spa->GetTable(index);
    m_state = EAlienSpaState::MoveToTable;
    // Claimed before the walk starts, so another customer searching meanwhile is given a different
    // table or waits.
    table->m_isOccupied = true;
    m_spaTable = index;
    const Engine::Transform* spot = table->m_tableMoveToPosition.Get();
    // Without a marker the customer walks to the station's own position.
    WalkTo(spot != nullptr ? spot->GetPosition() : spa->GetTransform()->GetPosition());
    GetCustomer()->RemoveFromLine();
}

void AlienSpaBehaviour::OnStateComplete()
{
    AlienSpa* spa = m_aleinSpa.Get();
    if (!IsInControl() || spa == nullptr)
        return;
    Customer* customer = GetCustomer();
    switch (m_state)
    {
    case EAlienSpaState::MoveToTable:
    {
        AlienSpa::SpaTable* table = spa->GetTable(m_spaTable);
        if (const Engine::Transform* spot = table != nullptr ? table->m_tableMoveToPosition.Get() : nullptr)
            customer->GetTransform()->SetRotation(spot->GetRotation());
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("AlienTableJump", true);
        customer->SetShadowActive(false);
        const float serviceTime = spa->GetActionTime();
        StartActionTimer(serviceTime, spa->HasManagerAssigned(), false, TIMER_OFFSET);
        // The masseuse's time is a share of the service time: at a share of 0.8, a 10-second
        // service would give her 8 seconds.
        massageAnimEndTimer = serviceTime * MASSEUSE_SHARE;
        StartCoroutine(EnableMasseuseAnimation(GetVisitCount()));
        RegisterUpdate();
        m_state = EAlienSpaState::SensualTime;
        return;
    }
    case EAlienSpaState::SensualTime:
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("AlienTableJump", false);
        StartCoroutine(LeaveSpaTable(GetVisitCount()));
        return;
    case EAlienSpaState::WaitForTable:
        TryGetTableWaypoint();
        return;
    }
}

Engine::Coroutine AlienSpaBehaviour::EnableMasseuseAnimation(std::uint32_t visit)
{
    co_await Engine::WaitForSeconds{MASSEUSE_START_DELAY};
    AlienSpa* spa = m_aleinSpa.Get();
    // A countdown already at zero means OnUpdate will not stop the animation any more, so it must
    // not be started.
    if (visit != GetVisitCount() || !IsInControl() || spa == nullptr || massageAnimEndTimer <= 0.0f)
        co_return;
    if (Engine::Animator* animator = MasseuseAnimator(spa->GetTable(m_spaTable)))
        animator->SetBool("MasseuseTableJump", true);
    m_MasseuseAtWork = true;
}

void AlienSpaBehaviour::StopMasseuse()
{
    AlienSpa* spa = m_aleinSpa.Get();
    // The flag makes a second call do nothing, as when LeaveSpaTable follows a countdown that has
    // already run out.
    if (m_MasseuseAtWork && spa != nullptr)
        if (Engine::Animator* animator = MasseuseAnimator(spa->GetTable(m_spaTable)))
            animator->SetBool("MasseuseTableJump", false);
    m_MasseuseAtWork = false;
}

void AlienSpaBehaviour::OnUpdate()
{
    if (!IsInControl() || massageAnimEndTimer <= 0.0f)
        return;
    massageAnimEndTimer -= Engine::Time::GetDeltaTime();
    if (massageAnimEndTimer <= 0.0f)
    {
        StopMasseuse();
        DeregisterUpdate();
    }
}

Engine::Coroutine AlienSpaBehaviour::LeaveSpaTable(std::uint32_t visit)
{
    co_await Engine::WaitForSeconds{animationTransistionDuration};
    AlienSpa* spa = m_aleinSpa.Get();
    if (visit != GetVisitCount() || !IsInControl() || spa == nullptr)
        co_return;
    Customer* customer = GetCustomer();
    // Sped up by a manager, the massage can end before the masseuse's share of the time.
    massageAnimEndTimer = 0.0f;
    // The masseuse is found through m_spaTable, so she is stopped before the index is cleared.
    StopMasseuse();
    if (AlienSpa::SpaTable* table = spa->GetTable(m_spaTable))
        table->m_isOccupied = false;
    m_spaTable = -1;
    // Comes after the occupied flag is cleared, or the waiting customers would find this table
    // still taken.
    spa->WakeWaitingCustomers();
    customer->SetShadowActive(true);
    if (Engine::Animator* animator = customer->GetAnimator())
        animator->SetCullingMode(Engine::AnimatorCullingMode::CullCompletely);
    BookService();
    HandBack();
}

void AlienSpaBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AlienSpaBehaviour>("AlienSpaBehaviour")
        .Field("animationTransistionDuration", &AlienSpaBehaviour::animationTransistionDuration);
}
