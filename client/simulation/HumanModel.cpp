/*
 * Poses the arms of a figure with two bodies and keeps what it holds at the right hand point when
 * the shown body changes. Awake gathers the arms into a left and a right list, and the pose
 * methods write a rotation to the live arms of a list, in both bodies at once. m_ArmWithProp is
 * the shared state: EnableProp and AttachObject set it first, because straightening the arm and
 * choosing the hand both read it. Until Awake has run, the lists are empty and posing does
 * nothing.
 */
#include "simulation/HumanModel.h"

#include "simulation/SimManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

Engine::Quaternion HumanModel::STRAIGHT_ARM_ROTATION()
{
    return Engine::Quaternion::Euler({-50.0f, 0.0f, 0.0f});
}

void HumanModel::Awake()
{
    if (Engine::GameObject* standing = m_Standing.Get())
        standing->SetName("Standing");
    if (Engine::GameObject* sitting = m_Sitting.Get())
        sitting->SetName("Sitting");
    // Cleared first so that a second run does not list an arm twice. An arm assigned after this
    // point is not in the lists, so the pose methods do not reach it.
    m_LeftArms.clear();
    m_RightArms.clear();
    for (const auto* arm : {&m_LeftArmSitting, &m_LeftArmStanding})
        if (arm->Get() != nullptr)
            m_LeftArms.push_back(*arm);
    for (const auto* arm : {&m_RightArmSitting, &m_RightArmStanding})
        if (arm->Get() != nullptr)
            m_RightArms.push_back(*arm);
}

HumanModel::EArms HumanModel::RandomSide()
{
    // An even draw gives the left arm and an odd one the right: 42 is left, 7 is right. The result
    // is never None, so callers can store it as the holding side.
    return Engine::Random::Range(0, 101) % 2 == 0 ? EArms::LeftArm : EArms::RightArm;
}

void HumanModel::EnableAll()
{
    if (Engine::GameObject* standing = m_Standing.Get())
        standing->SetActive(true);
    if (Engine::GameObject* sitting = m_Sitting.Get())
        sitting->SetActive(true);
}

void HumanModel::Sit()
{
    if (Engine::GameObject* sitting = m_Sitting.Get())
        sitting->SetActive(true);
    if (Engine::GameObject* standing = m_Standing.Get())
        standing->SetActive(false);
    // Has to follow the switch: UpdatePropPosition looks at which body is active, so an earlier
    // call would put the objects in a hand of the body being hidden.
    PlaceHeldObjects();
}

void HumanModel::Stand()
{
    if (Engine::GameObject* sitting = m_Sitting.Get())
        sitting->SetActive(false);
    if (Engine::GameObject* standing = m_Standing.Get())
        standing->SetActive(true);
    PlaceHeldObjects();
}

void HumanModel::PlaceHeldObjects()
{
    for (const auto& [key, prop] : m_ActiveProps)
        UpdatePropPosition(prop.Get());
    UpdatePropPosition(m_attachedObject.Get());
}

void HumanModel::UpdatePropPosition(Engine::GameObject* prop) const
{
    if (prop == nullptr)
        return;
    const bool left = m_ArmWithProp == EArms::LeftArm;
    Engine::Transform* hand = nullptr;
    // The seated body is tested first, so its hand is used when both bodies are active, as after
    // EnableAll. With neither active the prop keeps its parent and position.
    if (Engine::GameObject* sitting = m_Sitting.Get(); sitting != nullptr && sitting->GetActiveSelf())
        hand = left ? m_LeftArmSittingHandTransform.Get() : m_RightArmSittingHandTransform.Get();
    else if (Engine::GameObject* standing = m_Standing.Get();
             standing != nullptr && standing->GetActiveSelf())
        hand = left ? m_LeftArmStandingHandTransform.Get() : m_RightArmStandingHandTransform.Get();
    else
        return;
    if (hand == nullptr)
        return;
    prop->GetTransform()->SetParent(hand, true);
    // Set after parenting, so that the prop sits exactly on the hand point. Its rotation is not
    // set here.
    prop->GetTransform()->SetPosition(hand->GetPosition());
}

void HumanModel::SetLocalRotation(const std::vector<Engine::WeakRef<Engine::GameObject>>& arms,
                                  Engine::Quaternion rotation)
{
    for (const auto& arm : arms)
        if (Engine::GameObject* live = arm.Get())
            live->GetTransform()->SetLocalRotation(rotation);
}

void HumanModel::RotateArms(float degrees)
{
    const Engine::Quaternion rotation = Engine::Quaternion::Euler({degrees, 0.0f, 0.0f});
    // The tests exclude the holding side instead of naming the free one, so None passes both and
    // all listed arms turn. With LeftArm holding, the first test passes and the second fails: only
    // the right arms move.
    if (m_ArmWithProp != EArms::RightArm)
        SetLocalRotation(m_RightArms, rotation);
    if (m_ArmWithProp != EArms::LeftArm)
        SetLocalRotation(m_LeftArms, rotation);
}

void HumanModel::RotateArms(Engine::Vector3 leftArmRot, Engine::Vector3 rightArmRot)
{
    SetLocalRotation(m_LeftArms, Engine::Quaternion::Euler(leftArmRot));
    SetLocalRotation(m_RightArms, Engine::Quaternion::Euler(rightArmRot));
}

void HumanModel::RotateArm(float degrees, EArms armToRotate)
{
    const Engine::Quaternion rotation = Engine::Quaternion::Euler({degrees, 0.0f, 0.0f});
    SetLocalRotation(armToRotate == EArms::RightArm ? m_RightArms : m_LeftArms, rotation);
}

void HumanModel::RotateArmWithProp(float degrees)
{
    if (m_ArmWithProp == EArms::None)
        return;
    RotateArm(degrees, m_ArmWithProp);
}

HumanModel::EArms HumanModel::GetFreeArm() const
{
    switch (m_ArmWithProp)
    {
    case EArms::RightArm:
        return EArms::LeftArm;
    case EArms::LeftArm:
        return EArms::RightArm;
    case EArms::None:
        break;
    }
    // With both arms free the side is drawn anew, so two calls can give different answers; a
    // caller that needs the side again must keep it.
    return RandomSide();
}

void HumanModel::UpdateArmRotationForProp()
{
    if (m_ArmWithProp == EArms::None)
        return;
    // The arms of both bodies take the pose, so Sit and Stand need not set it again.
    SetLocalRotation(m_ArmWithProp == EArms::RightArm ? m_RightArms : m_LeftArms, STRAIGHT_ARM_ROTATION());
}

void HumanModel::AttachObject(Engine::GameObject* object, EArms arm)
{
    m_attachedObject = object;
    m_ArmWithProp = arm == EArms::None ? RandomSide() : arm;
    UpdateArmRotationForProp();
    UpdatePropPosition(object);
}

void HumanModel::EnableProp(const std::string& propKey, bool enable)
{
    const auto held = m_ActiveProps.find(propKey);
    if (held != m_ActiveProps.end())
    {
        if (enable)
            return;
        // Read before the erase, which invalidates the iterator.
        Engine::GameObject* prop = held->second.Get();
        m_ActiveProps.erase(held);
        if (SimManager* sim = SimManager::Instance(); sim != nullptr && prop != nullptr)
            sim->ReleaseProp(propKey, prop);
        // None has to be set before the arms are turned, or RotateArms would skip the side that
        // held the prop and leave it stretched out.
        m_ArmWithProp = EArms::None;
        RotateArms(0.0f);
        return;
    }
    if (!enable)
        return;
    SimManager* sim = SimManager::Instance();
    Engine::GameObject* prop = sim != nullptr ? sim->RequestProp(propKey) : nullptr;
    // When no prop is handed out, the holding side and the pose stay as they were.
    if (prop == nullptr)
        return;
    m_ActiveProps[propKey] = prop;
    m_ArmWithProp = RandomSide();
    UpdateArmRotationForProp();
    UpdatePropPosition(prop);
    prop->SetActive(true);
}

void HumanModel::DisableAllProps()
{
    if (SimManager* sim = SimManager::Instance())
        for (const auto& [key, prop] : m_ActiveProps)
            if (Engine::GameObject* live = prop.Get())
                sim->ReleaseProp(key, live);
    // The attached object is only forgotten here; it is not handed to the prop pool.
    m_attachedObject = nullptr;
    m_ActiveProps.clear();
    m_ArmWithProp = EArms::None;
    RotateArms(0.0f);
}

Engine::Vector3 HumanModel::GetLocalRotation(bool left, bool standing) const
{
    const Engine::WeakRef<Engine::GameObject>& arm =
        left ? (standing ? m_LeftArmStanding : m_LeftArmSitting)
             : (standing ? m_RightArmStanding : m_RightArmSitting);
    const Engine::GameObject* live = arm.Get();
    // A missing arm gives zero angles, the same answer as an arm with no rotation, so a caller
    // cannot tell the two apart.
    return live != nullptr ? live->GetTransform()->GetLocalEulerAngles() : Engine::Vector3::Zero();
}

Engine::GameObject* HumanModel::GetProp(const std::string& propKey) const
{
    const auto held = m_ActiveProps.find(propKey);
    return held != m_ActiveProps.end() ? held->second.Get() : nullptr;
}

void HumanModel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<HumanModel>("HumanModel")
        .Field("m_Standing", &HumanModel::m_Standing)
        .Field("m_LeftArmStanding", &HumanModel::m_LeftArmStanding)
        .Field("m_LeftArmStandingHandTransform", &HumanModel::m_LeftArmStandingHandTransform)
        .Field("m_RightArmStanding", &HumanModel::m_RightArmStanding)
        .Field("m_RightArmStandingHandTransform", &HumanModel::m_RightArmStandingHandTransform)
        .Field("m_Sitting", &HumanModel::m_Sitting)
        .Field("m_LeftArmSitting", &HumanModel::m_LeftArmSitting)
        .Field("m_LeftArmSittingHandTransform", &HumanModel::m_LeftArmSittingHandTransform)
        .Field("m_RightArmSitting", &HumanModel::m_RightArmSitting)
        .Field("m_RightArmSittingHandTransform", &HumanModel::m_RightArmSittingHandTransform)
        .Field("m_skipVisualRandomization", &HumanModel::m_skipVisualRandomization);
}
