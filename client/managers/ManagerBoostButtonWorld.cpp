/*
 * Drives a station's power sign from three sources: the tuning read in Start, the manager
 * availability event, and the callbacks of one BoostHandler. Start decides whether the display is
 * on at all; EnableDisplay then begins listening and per-frame updates. SetManager attaches to a
 * handler and RefreshLook picks the look from its countdowns, while ShowLook falls back to
 * InactiveStep when tuning forbids that look. The handler pointer is borrowed from the
 * ManagerBoostHandler service, so it is used only while m_Service still resolves.
 */
#include "managers/ManagerBoostButtonWorld.h"

#include "managers/ManagerBoostHandlerReference.h"

#include "boot/GameManager.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/ITimer.h"
#include "core/Updater.h"
#include "goals/ActsManager.h"
#include "qsdk/Plugin.h"
#include "stations/Station.h"
#include "tuning/UnlockConditions.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "world/SpriteLookup.h"
#include "world/WorldRadialFill.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/World/SpriteRenderer.h"
#include "Engine/World/TextMesh.h"

const int ManagerBoostButtonWorld::POP_OUT_ANIM_TRIGGER_ID = Engine::Animator::StringToHash("PopOut");
const int ManagerBoostButtonWorld::ON_STATE_CHANGE_ANIM_TRIGGER_ID =
    Engine::Animator::StringToHash("OnStateChange");

namespace
{
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

// A missing key, a node that is no object or a value that is no boolean reads as false, so a look
// has to be switched on explicitly.
bool TuningBool(const QSDK::JSONNode& node, const char* key)
{
    return node != nullptr && node.IsObject() && node.HasKey(key) && node.Get(key).IsBool() &&
           node.Get(key).GetBool();
}

// The sign's animator while it runs with a controller. A controller from a bundle may be found only
// after the animator was enabled: it is bound once before the first trigger.
Engine::Animator* Running(const Engine::WeakRef<Engine::Animator>& animator, bool& bound)
{
    Engine::Animator* found = animator.Get();
    // On null the callers skip their trigger: a change that comes while the animator is off plays
    // no animation later.
    if (found == nullptr || !found->IsActiveAndEnabled() || found->GetController() == nullptr)
        return nullptr;
    if (!bound)
    {
        bound = true;
        found->Rebind();
    }
    return found;
}

void StrataWarning(const char* name, const std::string& managerID)
{
    QSDK::Plugin::CallQSDKFunction(
        QSDK::Param("CommandStrataWarning"), QSDK::Param(name),
        QSDK::Param("Button pressed but boost handler data is wrong: " + managerID));
}
} // namespace

ManagerBoostButtonWorld::ManagerBoostButtonWorld() = default;
ManagerBoostButtonWorld::~ManagerBoostButtonWorld() = default;

// Reads the object's own flag, so a hidden parent does not change the answer.
bool ManagerBoostButtonWorld::Showing(const Engine::WeakRef<Engine::GameObject>& object)
{
    const Engine::GameObject* target = object.Get();
    return target != nullptr && target->GetActiveSelf();
}

ManagerBoostHandler* ManagerBoostButtonWorld::Service() const
{
    ManagerBoostHandlerReference* reference = m_BoostHandlerReference.Get();
    return reference != nullptr ? reference->Reference() : nullptr;
}

void ManagerBoostButtonWorld::Start()
{
    // Everything starts hidden, so that nothing shows before RefreshLook has picked a look.
    SetShown(m_Disabler, false);
    SetShown(m_ReadyState, false);
    SetShown(m_ActiveState, false);
    SetShown(m_CooldownState, false);
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    const QSDK::JSONNode tuning = GameManager::GetTuning("game");
    const QSDK::JSONNode looks = tuning != nullptr ? tuning.Get(TUNING_KEY) : QSDK::JSONNode();
    // Keyed by the look's object, so that ShowLook can ask with the object it is about to show.
    // Unset references all land on the null key, which Allowed rejects.
    m_StateEnabledDict.clear();
    m_StateEnabledDict[m_ReadyState.Get()] = TuningBool(looks, "ShowReadyState");
    m_StateEnabledDict[m_ActiveState.Get()] = TuningBool(looks, "ShowActiveState");
    m_StateEnabledDict[m_CooldownState.Get()] = TuningBool(looks, "ShowCooldownState");
    // One allowed look is enough. With only "ShowCooldownState" true the sign is enabled, and the
    // ready and active states lead to InactiveStep.
    m_Enabled = TuningBool(looks, "ShowReadyState") || TuningBool(looks, "ShowActiveState") ||
                TuningBool(looks, "ShowCooldownState");
    if (m_Enabled && ActsManager::IsEnabled())
    {
        m_DisplayConditions.clear();
        // From here the display has to be earned again, either by an empty list or by
        // OnConditionMet, which may run while the loop below is still going.
        m_Enabled = false;
        const QSDK::JSONNode conditions =
            tuning != nullptr ? tuning.Get({"UnlockConditions", TUNING_KEY}) : QSDK::JSONNode();
        // A missing list, or one that is no array, counts as 0 conditions and so enables the sign
        // at once.
        const std::int64_t count =
            conditions != nullptr && conditions.IsArray() ? conditions.GetChildCount() : std::int64_t{0};
        if (count == 0)
            m_Enabled = true;
        // Stops at the first condition met, because OnConditionMet sets m_Enabled. If the second
        // of three is met at once, the rule for index 0 stays stored and index 2 is not checked.
        for (std::int64_t i = 0; i < count && !m_Enabled; ++i)
        {
            const std::string target = UNLOCK_TARGET_PREFIX + std::to_string(i);
            std::unique_ptr<UnlockConditions<std::string>> rule;
            // A condition not met yet leaves its rule in m_DisplayConditions, which keeps it alive
            // to call back later. The callback captures this, so the rules must not outlive the
            // component; OnDestroy clears them.
            if (!UnlockConditions<std::string>::CheckConditions(
                    target, conditions.Get(i), [this](const std::string& id) { OnConditionMet(id); }, rule))
                m_DisplayConditions[target] = std::move(rule);
        }
        // A condition met at once has already enabled the display.
        if (m_DisplayEnabled)
            return;
    }
    // With conditions still open the object is switched off here, and a stored rule brings it back
    // through OnConditionMet and EnableDisplay.
    if (m_Enabled)
        EnableDisplay();
    else
        GetGameObject()->SetActive(false);
}

// The other rules stay in place. When a second condition is met later, this runs again, but
// EnableDisplay does its set-up once and then only refreshes the look.
void ManagerBoostButtonWorld::OnConditionMet(const std::string& targetID)
{
    // The rule may be the one calling: it is dropped after the call returns.
    if (auto found = m_DisplayConditions.find(targetID); found != m_DisplayConditions.end() && found->second)
        found->second->Clear();
    m_Enabled = true;
    EnableDisplay();
}

void ManagerBoostButtonWorld::EnableDisplay()
{
    GetGameObject()->SetActive(true);
    // A station wired in the component's fields wins; otherwise the parents are searched, inactive
    // ones included.
    if (m_Station.Get() == nullptr)
        m_Station = GetGameObject()->GetComponentInParent<Station>(true);
    if (m_DisplayEnabled)
    {
        RefreshLook();
        return;
    }
    m_DisplayEnabled = true;
    // A manager given through SetManager before this point is kept. Otherwise the station is
    // asked, because the event listener added below hears only later changes and would miss a
    // manager who already stands there.
    if (!m_ManagerId.empty())
        RefreshLook();
    else if (Station* station = m_Station.Get(); station != nullptr && station->HasManagerAssigned())
        SetManager(station->GetManagerID());
    else
        RefreshLook();
    m_ManagerAvailabilityChangedHandle =
        EventManager::AddListener(this, &ManagerBoostButtonWorld::OnManagerAvailabilityChanged);
    if (WorldRadialFill* fill = m_RadialFill.Get())
        fill->SetFast(false);
    if (!m_Registered)
    {
        m_Registered = true;
        Updater::Instance()->RegisterForUpdate(this);
    }
}

// The service owns the handlers, so once it is gone the pointer must not be followed, not even to
// remove the listener; it is only dropped.
void ManagerBoostButtonWorld::StopListening()
{
    if (m_BoostHandler != nullptr && m_Service.Get() != nullptr)
        m_BoostHandler->RemoveListener(this);
    m_BoostHandler = nullptr;
}

// Leaves the old handler before taking the new one, so the sign listens to one handler at a time.
// An empty id detaches it. A call with the id already held is allowed, and OnUpdate uses it to
// attach again.
void ManagerBoostButtonWorld::SetManager(const std::string& managerID)
{
    StopListening();
    m_ManagerId = managerID;
    ManagerBoostHandler* service = managerID.empty() ? nullptr : Service();
    m_Service = service;
    if (service != nullptr)
    {
        m_BoostHandler = service->GetBoostHandler(managerID);
        if (m_BoostHandler != nullptr)
        {
            // A manager without a power, or with one that m_BoostIcons does not know, leaves the
            // old sprite in place.
            const MapsTuning::ManagerPower* power = m_BoostHandler->Manager().Power();
            if (Engine::World::SpriteRenderer* icon = m_BoostIcon.Get())
                if (SpriteLookup* icons = m_BoostIcons.Get(); icons != nullptr && power != nullptr)
                {
                    Engine::WeakRef<Engine::World::Sprite> found;
                    if (icons->TryGetValue(power->PowerID(), found))
                        icon->SetSprite(found.Get());
                    else
                        Engine::Debug::LogError("ManagerBoostButtonWorld: no icon for the power " +
                                                power->PowerID());
                }
            m_BoostHandler->AddListener(this);
        }
    }
    // Listeners hear only changes, so the handler's present state is read once here. Without a
    // handler this pops the sign out.
    RefreshLook();
}

void ManagerBoostButtonWorld::RefreshLook()
{
    if (m_BoostHandler == nullptr || m_ManagerId.empty() || m_Service.Get() == nullptr)
    {
        InactiveStep();
        return;
    }
    // Each state is shown by calling the callback that leads to it: an elapsed cooldown means
    // ready, an elapsed power means cooling down. Exactly one of available, running and cooling
    // down holds, so the last branch needs no test.
    if (m_BoostHandler->BoostAvailable())
        OnCooldownTimerElapsed();
    else if (m_BoostHandler->BoostRunning())
        OnBoostActivated();
    else
        OnBoostTimerElapsed();
}

bool ManagerBoostButtonWorld::Allowed(const Engine::GameObject* look) const
{
    const auto found = m_StateEnabledDict.find(look);
    return look != nullptr && found != m_StateEnabledDict.end() && found->second;
}

void ManagerBoostButtonWorld::ShowLook(Engine::GameObject* look)
{
    if (!Allowed(look))
    {
        InactiveStep();
        return;
    }
    SetShown(m_Disabler, true);
    // Switches all three in one pass, so that no two looks are on together.
    for (Engine::GameObject* candidate : {m_ReadyState.Get(), m_ActiveState.Get(), m_CooldownState.Get()})
        if (candidate != nullptr)
            candidate->SetActive(candidate == look);
    if (Engine::Animator* animator = Running(m_Animator, m_AnimatorBound))
    {
        // Withdraws a pop-out still waiting from an earlier InactiveStep; otherwise the sign could
        // pop out just after the new look appeared.
        animator->ResetTrigger(POP_OUT_ANIM_TRIGGER_ID);
        animator->SetTrigger(ON_STATE_CHANGE_ANIM_TRIGGER_ID);
    }
}

// Only sets the trigger and switches no object. A sign already hidden is left alone, so no pop-out
// waits for the next time it shows.
void ManagerBoostButtonWorld::InactiveStep()
{
    if (!Showing(m_Disabler))
        return;
    if (Engine::Animator* animator = Running(m_Animator, m_AnimatorBound))
        animator->SetTrigger(POP_OUT_ANIM_TRIGGER_ID);
}

void ManagerBoostButtonWorld::OnBoostActivated()
{
    ShowLook(m_ActiveState.Get());
}

void ManagerBoostButtonWorld::OnBoostTimerElapsed()
{
    ShowLook(m_CooldownState.Get());
}

void ManagerBoostButtonWorld::OnCooldownTimerElapsed()
{
    ShowLook(m_ReadyState.Get());
}

void ManagerBoostButtonWorld::OnManagerAvailabilityChanged(const GameEvents::ManagerAvailabilityChanged& e)
{
    const Station* station = m_Station.Get();
    // The event matters if it names the followed manager or this station. Station id and index
    // must both match, so an event for the same id with another index is ignored.
    const bool relevant = (!m_ManagerId.empty() && e.m_ManagerId == m_ManagerId) ||
                          (station != nullptr && e.m_StationId == station->StationID() &&
                           e.m_StationIndex == station->StationIndex());
    if (!relevant)
        return;
    // An empty station id means the manager stands nowhere, so the sign detaches. If another
    // manager comes to this station, his id replaces the followed one.
    SetManager(e.m_StationId.empty() ? std::string() : e.m_ManagerId);
}

void ManagerBoostButtonWorld::OnUpdate()
{
    // The handler may not be found yet, or may have gone with its service. While an id is set,
    // SetManager is tried again each frame until a handler turns up.
    if (m_BoostHandler == nullptr || m_Service.Get() == nullptr)
    {
        m_BoostHandler = nullptr;
        if (m_ManagerId.empty())
            return;
        SetManager(m_ManagerId);
        if (m_BoostHandler == nullptr)
            return;
    }
    if (m_BoostHandler->BoostAvailable())
        return;
    // The look and the countdown are both tested because they can differ until the handler's
    // Update has told its listeners. BoostRunning also proves that the timer is not null, as the
    // handler drops it at the end.
    if (Showing(m_ActiveState) && m_BoostHandler->BoostRunning())
    {
        // Turns progress into what is left: at a progress of 0.25 the fill is 0.75.
        if (WorldRadialFill* fill = m_RadialFill.Get())
            fill->SetFill(1.0f - m_BoostHandler->BoostTimer()->GetProgress());
    }
    else if (Showing(m_CooldownState) && m_BoostHandler->CooldownRunning())
    {
        if (Engine::World::TextMesh* text = m_CooldownTimerText.Get())
            text->SetText(m_BoostHandler->CooldownTimer()->ToStringModified(false));
    }
}

bool ManagerBoostButtonWorld::CanSelect() const
{
    return Showing(m_Disabler) && Showing(m_ReadyState);
}

void ManagerBoostButtonWorld::OnWorldSelect()
{
    // Takes the manager from the station at this moment, not from m_BoostHandler, so the press
    // goes to whoever stands there now.
    Station* station = m_Station.Get();
    ManagerBoostHandler* service = Service();
    if (station == nullptr || service == nullptr || station->GetManagerID().empty())
        return;
    ManagerBoostHandler::BoostHandler* handler = service->GetBoostHandler(station->GetManagerID());
    if (handler == nullptr)
        return;
    // Neither warning returns: the activation is still sent and the script may refuse it.
    // CooldownRunning is false while the power runs, so one press reports at most one of the two.
    if (handler->BoostRunning())
    {
        StrataWarning("Manager Boost Time Not Elapsed", station->GetManagerID());
        Engine::Debug::LogError("Pressed button when boost is active");
    }
    if (handler->CooldownRunning())
    {
        StrataWarning("Manager Cooldown Time Not Elapsed", station->GetManagerID());
        Engine::Debug::LogError("Pressed button when cooldown is active");
    }
    handler->ActivatePower(SCREEN_NAME);
}

void ManagerBoostButtonWorld::OnDestroy()
{
    // Leaves the per-frame registry (never bringing the Updater back during shutdown).
    m_Registered = false;
    m_ManagerAvailabilityChangedHandle.Remove();
    StopListening();
    // Destroys the rules, whose callbacks hold this, before the base class finishes the component.
    m_DisplayConditions.clear();
    Updateable::OnDestroy();
}

void ManagerBoostButtonWorld::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerBoostButtonWorld>("ManagerBoostButtonWorld")
        .Field("m_BoostIcons", &ManagerBoostButtonWorld::m_BoostIcons)
        .Field("m_BoostHandlerReference", &ManagerBoostButtonWorld::m_BoostHandlerReference)
        .Field("m_Station", &ManagerBoostButtonWorld::m_Station)
        .Field("m_Disabler", &ManagerBoostButtonWorld::m_Disabler)
        .Field("m_Animator", &ManagerBoostButtonWorld::m_Animator)
        .Field("m_ReadyState", &ManagerBoostButtonWorld::m_ReadyState)
        .Field("m_ActiveState", &ManagerBoostButtonWorld::m_ActiveState)
        .Field("m_CooldownState", &ManagerBoostButtonWorld::m_CooldownState)
        .Field("m_BoostIcon", &ManagerBoostButtonWorld::m_BoostIcon)
        .Field("m_RadialFill", &ManagerBoostButtonWorld::m_RadialFill)
        .Field("m_CooldownTimerText", &ManagerBoostButtonWorld::m_CooldownTimerText);
}
