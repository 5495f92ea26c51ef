/*
 * Keeps a station figure's effects and animator in step with the power of its manager. Init stores
 * the station, index and manager, asks the script once for both power flags and then subscribes to
 * ManagersDataChanged, which keeps them current. OnUpdate turns the flags into running, ready or
 * cooling and compares that with which effect objects are active. The active state of those
 * objects is therefore the memory of what was last applied, and an effect switched from elsewhere
 * is corrected on a later frame. The animation event OnAnimEnd works apart from this and counts
 * hops.
 */
#include "managers/StationManager3D.h"

#include "core/GameEvents/ManagerEvents.h"
#include "core/Updater.h"
#include "qsdk/Plugin.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"

namespace
{
// An unset or destroyed object counts as not showing.
bool Showing(const Engine::WeakRef<Engine::GameObject>& object)
{
    const Engine::GameObject* effect = object.Get();
    return effect != nullptr && effect->GetActiveSelf();
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* effect = object.Get())
        effect->SetActive(shown);
}
} // namespace

void StationManager3D::Awake()
{
    m_Animator = GetGameObject()->GetComponentInChildren<Engine::Animator>(true);
}

void StationManager3D::Start()
{
    // The flag keeps a repeated Start from entering the update registry twice.
    if (!m_Registered)
    {
        m_Registered = true;
        Updater::Instance()->RegisterForUpdate(this);
    }
}

int StationManager3D::DrawHops()
{
    // The upper bound is excluded, so the result is 2 or 3.
    return Engine::Random::Range(2, 4);
}

void StationManager3D::Init(const std::string& id, std::int32_t index, const std::string& managerID)
{
    m_StationID = id;
    m_StationIndex = index;
    m_ManagerID = managerID;
    m_isStationPowerActive =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(IS_STATION_POWER_ACTIVE), QSDK::Param(id),
                                       QSDK::Param(static_cast<std::int64_t>(index)))
            .GetBool();
    m_isStationPowerOnCooldown =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param(IS_MANAGER_POWER_COOLDOWN_ACTIVE), QSDK::Param(managerID))
            .GetBool();
    // Dropping the old handle first leaves one subscription when Init is called again for another
    // station.
    m_DataHandle.Remove();
    m_DataHandle = EventManager::AddListener(this, &StationManager3D::OnManagersDataChanged);
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const MapsTuning::Manager* manager = map != nullptr ? map->GetManager(managerID) : nullptr;
    const MapsTuning::Station* station = map != nullptr ? map->GetStation(id) : nullptr;
    // A missing map, manager or station gives false, and only a result above zero counts as
    // liking.
    m_LikesStation = manager != nullptr && station != nullptr && manager->LikesStation(*station) > 0;
}

void StationManager3D::OnManagersDataChanged(const GameEvents::ManagersDataChanged& e)
{
    // The event goes to every listening figure, so all three parts must match. The index tells
    // apart instances that share a station id.
    if (e.m_stationId != m_StationID || e.m_stationIndex != m_StationIndex || e.m_managerId != m_ManagerID)
        return;
    m_isStationPowerActive = e.m_isBoostActive;
    m_isStationPowerOnCooldown = e.m_isBoostCooldownActive;
}

void StationManager3D::OnUpdate()
{
    Engine::Animator* animator = m_Animator.Get();
    // An animator that cannot be driven yet is treated as absent: the effects still switch, only
    // the parameters are skipped.
    if (animator != nullptr && (!animator->IsActiveAndEnabled() || animator->GetController() == nullptr))
        animator = nullptr;
    // A controller from a bundle may be found only after the animator was enabled: bound once.
    if (animator != nullptr && !m_AnimatorBound)
    {
        m_AnimatorBound = true;
        animator->Rebind();
    }
    const bool running = m_isStationPowerActive;
    // Running outranks cooldown. With both flags set the figure is running and not cooling; with
    // only the cooldown flag it is cooling; with neither it is ready.
    const bool ready = !m_isStationPowerActive && !m_isStationPowerOnCooldown;
    if (running && !Showing(m_BoostEffect))
    {
        if (animator != nullptr)
            animator->SetBool("BoostActive", true);
        SetShown(m_BoostEffect, true);
    }
    else if (!running && Showing(m_BoostEffect))
    {
        if (animator != nullptr)
            animator->SetBool("BoostActive", false);
        SetShown(m_BoostEffect, false);
    }
    if (ready && m_LikesStation && !Showing(m_ReadyEffect))
    {
        SetShown(m_ReadyEffect, true);
        if (animator != nullptr)
            animator->SetBool("ManagerReady", true);
        // Draws the count for a new ready phase. "Hops" itself is written in OnAnimEnd, after the
        // first clip has ended.
        m_HopTimes = DrawHops();
    }
    else if (!ready && Showing(m_ReadyEffect))
    {
        SetShown(m_ReadyEffect, false);
        if (animator != nullptr)
            animator->SetBool("ManagerReady", false);
    }
    if (m_UnsatisfiedEffect.Get() != nullptr)
    {
        if (ready && !m_LikesStation && !Showing(m_UnsatisfiedEffect))
        {
            SetShown(m_UnsatisfiedEffect, true);
            // Ready at a disliked station still means "ManagerReady" false, because that parameter
            // belongs to the liked case.
            if (animator != nullptr)
                animator->SetBool("ManagerReady", false);
        }
        else if (Showing(m_UnsatisfiedEffect) && (!ready || m_LikesStation))
        {
            SetShown(m_UnsatisfiedEffect, false);
            if (animator != nullptr)
                animator->SetBool("ManagerReady", false);
        }
    }
    const bool cooling = m_isStationPowerOnCooldown && !running;
    // One comparison covers both switching on and switching off.
    if (cooling != Showing(m_CooldownEffect))
        SetShown(m_CooldownEffect, cooling);
}

void StationManager3D::OnAnimEnd()
{
    // Counts down through zero before drawing again: from a draw of 2, successive clip ends send
    // 1, then 0, then a fresh 2 or 3.
    --m_HopTimes;
    if (m_HopTimes < 0)
        m_HopTimes = DrawHops();
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetInteger("Hops", m_HopTimes);
}

void StationManager3D::OnDestroy()
{
    // Leaves the per-frame registry (never bringing the Updater back during shutdown).
    m_Registered = false;
    m_DataHandle.Remove();
    Updateable::OnDestroy();
}

void StationManager3D::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationManager3D>("StationManager3D")
        .Field("m_BoostEffect", &StationManager3D::m_BoostEffect)
        .Field("m_ReadyEffect", &StationManager3D::m_ReadyEffect)
        .Field("m_CooldownEffect", &StationManager3D::m_CooldownEffect)
        .Field("m_UnsatisfiedEffect", &StationManager3D::m_UnsatisfiedEffect);
    // The name must match the event name stored in the hop clip.
    Engine::AnimationEventRegistry::Register<StationManager3D>("OnAnimEnd", &StationManager3D::OnAnimEnd);
}
