/*
 * Clears, labels, resets and re-layers scene objects through their transforms. Each operation
 * accepts null and then does nothing, or gives an empty text for GetPath. The GameObject overload
 * of DestroyChildren only passes its transform on to the other one, which does the work.
 */
#include "core/SceneObjectExtension.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

void SceneObjectExtension::DestroyChildren(Engine::GameObject* gameObject)
{
    if (gameObject != nullptr)
    {
        DestroyChildren(gameObject->GetTransform());
    }
}

void SceneObjectExtension::DestroyChildren(Engine::Transform* transform)
{
    if (transform == nullptr)
    {
        return;
    }
    for (int i = transform->GetChildCount() - 1; i >= 0; --i)
    {
        Engine::GameObject* child = transform->GetChild(i)->GetGameObject();
        // Destruction waits for the end of the frame, so deactivating first takes the child out of
        // use at once. Until then it still counts as a child.
        child->SetActive(false);
        Engine::Destroy(child);
    }
}

std::string SceneObjectExtension::GetPath(const Engine::Transform* transform)
{
    if (transform == nullptr)
    {
        return {};
    }
    const Engine::Transform* parent = transform->GetParent();
    const std::string& name = transform->GetGameObject()->GetName();
    return parent != nullptr ? parent->GetGameObject()->GetName() + "/" + name : name;
}

void SceneObjectExtension::Normalize(Engine::Transform* transform)
{
    if (transform == nullptr)
    {
        return;
    }
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalRotation(Engine::Quaternion::Identity());
    transform->SetLocalScale(Engine::Vector3::One());
}

void SceneObjectExtension::SetLayerRecursively(Engine::GameObject* gameObject, int layer)
{
    if (gameObject == nullptr)
    {
        return;
    }
    gameObject->SetLayer(layer);
    // A leaf has no children, which ends the recursion.
    for (Engine::Transform* child : gameObject->GetTransform()->GetChildren())
    {
        SetLayerRecursively(child->GetGameObject(), layer);
    }
}
