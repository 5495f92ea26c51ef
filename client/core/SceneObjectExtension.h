#pragma once

// SceneObjectExtension: operations on scene-object trees.
//
//   SceneObjectExtension::DestroyChildren(listRoot);          // before rebuilding rows
//   SceneObjectExtension::GetPath(button->GetTransform());     // "Panel/BuyButton"

#include <string>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class SceneObjectExtension
{
public:
    SceneObjectExtension() = delete;

    // From the last child to the first: deactivates the child, then destroys it (at the end of the
    // frame, as Engine::Destroy does).
    static void DestroyChildren(Engine::GameObject* gameObject);
    static void DestroyChildren(Engine::Transform* transform);
    // The parent's name, "/" and the object's name, or the name alone without a parent. Only one
    // level of parent: this is a label, not a full path.
    static std::string GetPath(const Engine::Transform* transform);
    // Local position zero, no local rotation, local scale one.
    static void Normalize(Engine::Transform* transform);
    // The layer of the object and, depth first, of every descendant.
    static void SetLayerRecursively(Engine::GameObject* gameObject, int layer);
};
