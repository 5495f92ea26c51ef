#pragma once
// Component: a part attached to one GameObject (Transform, behaviours). Components are made with
// GameObject::AddComponent<T>() and owned by their game object; destroy one with Engine::Destroy.
//
//   auto* mover = gameObject->AddComponent<Mover>();
//   Engine::Transform* t = mover->GetTransform();
//   auto* other = mover->GetComponent<Health>();   // same game object, base classes included

#include "Engine/Object.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;

class Component : public Object
{
public:
    GameObject* GetGameObject() const { return m_GameObject; }
    // A component is named as its game object is.
    const std::string& GetName() const;
    Transform* GetTransform() const;
    // The game object's tag and name (components take the name of their game object).
    const std::string& GetTag() const;
    bool CompareTag(const std::string& tag) const;

    // Same as on GameObject; defined in GameObject.h, which a caller of these includes.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component();

private:
    friend class GameObject;
    friend class ObjectAccess;

    GameObject* m_GameObject = nullptr;
};
} // namespace Engine

#include "Engine/GameObject.h"
