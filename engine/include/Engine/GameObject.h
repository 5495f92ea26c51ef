#pragma once
// GameObject: a named node of a scene with a Transform and a list of components.
// The engine owns game objects; make them with GameObject::Create and remove them with
// Engine::Destroy. A new game object joins the active scene (or its parent's scene).
//
//   Engine::GameObject* go = Engine::GameObject::Create("Station");
//   auto* station = go->AddComponent<Station>();      // Awake and OnEnable run now when active
//   go->SetActive(false);                              // OnDisable on its enabled behaviours
//   auto* s = Engine::FindObjectOfType<SimManager>();  // among the loaded scenes
//   Engine::DontDestroyOnLoad(go);                     // survives single scene loads
//   Engine::GameObject* copy = Engine::Instantiate(go); // clone with children and components
//
// GetComponent<T> matches base classes (the first component that is a T, in attach order).

#include "Engine/Component.h"
#include "Engine/Object.h"
#include "Engine/Quaternion.h"
#include "Engine/Scene.h"
#include "Engine/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine
{
class Transform;

namespace detail
{
using ComponentTest = bool (*)(const Component*);
template <class T> bool IsComponentOf(const Component* component)
{
    return dynamic_cast<const T*>(component) != nullptr;
}
// Depth first, the object itself first. Inactive objects are skipped unless includeInactive.
Component* FindComponentInChildren(const GameObject* root, bool includeInactive, ComponentTest test);
void CollectComponentsInChildren(const GameObject* root, bool includeInactive, ComponentTest test,
                                 std::vector<Component*>& out);
Component* FindComponentInParent(const GameObject* start, bool includeInactive, ComponentTest test);
// Every component that passes the test among the loaded scenes (the persistent scene included),
// scene by scene in hierarchy order.
void CollectComponentsInScenes(bool includeInactive, ComponentTest test, std::vector<Component*>& out,
                               bool firstOnly);
} // namespace detail

class GameObject final : public Object
{
public:
    // A new active game object with a Transform, in the active scene.
    static GameObject* Create(std::string name = "New Game Object");
    // A new active game object under the parent (in the parent's scene); null parent as above.
    static GameObject* Create(std::string name, Transform* parent);
    // The first active game object with this name among the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    Transform* GetTransform() const { return m_Transform; }
    bool GetActiveSelf() const { return m_ActiveSelf; }
    bool GetActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return m_Tag == tag; }

    // The scene that holds the object (the persistent scene after DontDestroyOnLoad); invalid for
    // prefab templates loaded from resources.
    Scene GetScene() const;

    // Constructs and attaches a T. Awake and OnEnable run before this returns when the object is
    // active in the hierarchy; otherwise Awake waits until it first becomes active.
    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every game object already has a Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // Attaches an already made component (used by the registry's factories).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const
    {
        for (const std::unique_ptr<Component>& component : m_Components)
        {
            if (!component->IsDestroyed())
            {
                if (T* match = dynamic_cast<T*>(component.get()))
                {
                    return match;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const std::unique_ptr<Component>& component : m_Components)
        {
            if (!component->IsDestroyed())
            {
                if (T* match = dynamic_cast<T*>(component.get()))
                {
                    result.push_back(match);
                }
            }
        }
        return result;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        return dynamic_cast<T*>(
            detail::FindComponentInChildren(this, includeInactive, &detail::IsComponentOf<T>));
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<Component*> found;
        detail::CollectComponentsInChildren(this, includeInactive, &detail::IsComponentOf<T>, found);
        return Cast<T>(found);
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        return dynamic_cast<T*>(
            detail::FindComponentInParent(this, includeInactive, &detail::IsComponentOf<T>));
    }

    // Live components in attach order (the Transform first).
    std::vector<Component*> GetAllComponents() const;

    template <class T> static std::vector<T*> Cast(const std::vector<Component*>& found)
    {
        std::vector<T*> result;
        result.reserve(found.size());
        for (Component* component : found)
        {
            result.push_back(dynamic_cast<T*>(component));
        }
        return result;
    }

    ~GameObject() override;

private:
    friend class ObjectAccess;

    GameObject(std::string name, int sceneHandle);

    void AttachComponent(std::unique_ptr<Component> component);

    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    int m_SceneHandle = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
};

// The first component of type T among the loaded scenes (active objects and enabled-or-not
// components; inactive objects too when includeInactive), or null.
template <class T> T* FindObjectOfType(bool includeInactive = false)
{
    std::vector<Component*> found;
    detail::CollectComponentsInScenes(includeInactive, &detail::IsComponentOf<T>, found, true);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<Component*> found;
    detail::CollectComponentsInScenes(includeInactive, &detail::IsComponentOf<T>, found, false);
    return GameObject::Cast<T>(found);
}

// Moves the root of the object's hierarchy (a game object or a component's game object) into the
// persistent scene, so that single scene loads leave it alone.
void DontDestroyOnLoad(Object* object);

// Clones a game object with its children and components. Each component is made by its
// ComponentRegistry factory and gets the registered fields copied; references into the cloned
// hierarchy are redirected to the clones. A component of an unregistered type cannot be made: it is
// left out with an error line. The clone is named "<name>(Clone)", placed under parent (or in the
// active scene) and activated as the original is (Awake/OnEnable once the whole copy exists).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
// Clones the component's game object and answers the matching component of the clone.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr)
{
    if (original == nullptr)
    {
        return nullptr;
    }
    const GameObject* source = original->GetGameObject();
    GameObject* clone = Instantiate(source, parent);
    if (clone == nullptr)
    {
        return nullptr;
    }
    // Matched by rank among components of the same type: a component left out of the clone (an
    // unregistered type) shifts plain positions but leaves out every component of its type.
    const std::type_info& type = typeid(*original);
    std::size_t rank = 0;
    for (const Component* component : source->GetAllComponents())
    {
        if (component == original)
        {
            break;
        }
        rank += typeid(*component) == type ? 1 : 0;
    }
    for (Component* component : clone->GetAllComponents())
    {
        if (typeid(*component) == type && rank-- == 0)
        {
            return dynamic_cast<T*>(component);
        }
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const
{
    return m_GameObject != nullptr ? m_GameObject->GetComponent<T>() : nullptr;
}
template <class T> std::vector<T*> Component::GetComponents() const
{
    return m_GameObject != nullptr ? m_GameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_GameObject != nullptr ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return m_GameObject != nullptr ? m_GameObject->GetComponentInParent<T>(includeInactive) : nullptr;
}
} // namespace Engine
