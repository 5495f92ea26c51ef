#pragma once

// HumanModel: the rig of a person's model: a standing and a seated body, each with a left and a right
// arm and a hand point. Free arms are posed, props from the map's prop pool are held in one hand, and
// one outside object can be attached to a hand. Missing bodies, arms and hand points are skipped.
//
//   model->EnableProp("Popcorn", true);   // a prop in a random hand, that arm held straight
//   model->RotateArms(30.0f);             // only the free arm turns
//   model->Sit();                         // the seated body shows; held things move to its hand
//   model->DisableAllProps();             // every prop back to the pool, arms down

#include "Engine/Behaviour.h"
#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <map>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class HumanModel : public Engine::Behaviour
{
public:
    enum class EArms : int
    {
        None = 0,
        LeftArm = 1,
        RightArm = 2,
    };

    // The pose of an arm that holds something: Euler (-50, 0, 0).
    static Engine::Quaternion STRAIGHT_ARM_ROTATION();

    void EnableAll();
    void Sit();
    void Stand();
    // Every arm that holds nothing gets Euler (degrees, 0, 0).
    void RotateArms(float degrees);
    // Left arms of both bodies, right arms of both bodies; held things are not considered.
    void RotateArms(Engine::Vector3 leftArmRot, Engine::Vector3 rightArmRot);
    // RightArm: every right arm; any other value: every left arm.
    void RotateArm(float degrees, EArms armToRotate);
    // Only the arms of the side that holds something.
    void RotateArmWithProp(float degrees);
    EArms GetFreeArm() const;
    void AttachObject(Engine::GameObject* object, EArms arm);
    void EnableProp(const std::string& propKey, bool enable);
    void DisableAllProps();
    Engine::Vector3 GetLocalRotation(bool left, bool standing) const;
    bool ShouldSkipVisualRandomization() const { return m_skipVisualRandomization; }
    EArms GetArmWithProp() const { return m_ArmWithProp; }
    Engine::GameObject* GetProp(const std::string& propKey) const;

    // Registers the component type "HumanModel" and its fields for prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Standing;
    Engine::WeakRef<Engine::GameObject> m_LeftArmStanding;
    Engine::WeakRef<Engine::Transform> m_LeftArmStandingHandTransform;
    Engine::WeakRef<Engine::GameObject> m_RightArmStanding;
    Engine::WeakRef<Engine::Transform> m_RightArmStandingHandTransform;
    Engine::WeakRef<Engine::GameObject> m_Sitting;
    Engine::WeakRef<Engine::GameObject> m_LeftArmSitting;
    Engine::WeakRef<Engine::Transform> m_LeftArmSittingHandTransform;
    Engine::WeakRef<Engine::GameObject> m_RightArmSitting;
    Engine::WeakRef<Engine::Transform> m_RightArmSittingHandTransform;
    bool m_skipVisualRandomization = false;

protected:
    // Names the bodies and lists the arms present.
    void Awake() override;

private:
    static EArms RandomSide();
    void UpdatePropPosition(Engine::GameObject* prop) const;
    void UpdateArmRotationForProp();
    void PlaceHeldObjects();
    static void SetLocalRotation(const std::vector<Engine::WeakRef<Engine::GameObject>>& arms,
                                 Engine::Quaternion rotation);

    std::vector<Engine::WeakRef<Engine::GameObject>> m_LeftArms;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_RightArms;
    std::map<std::string, Engine::WeakRef<Engine::GameObject>> m_ActiveProps;
    EArms m_ArmWithProp = EArms::None;
    Engine::WeakRef<Engine::GameObject> m_attachedObject;
};
