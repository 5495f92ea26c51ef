/*
 * Creates game objects, attaches components to them and searches the hierarchy for both. The
 * runtime state owns every object made by Create, and each object owns its components, with the
 * Transform first; parent and child links and scene root lists are plain pointers beside that
 * ownership. Changes to the hierarchy or to an active flag are passed on to Lifecycle or announced
 * through HierarchyChanged. The component searches share one depth-first walk, CollectMatches, and
 * one cache of type tests, Passes, and they skip destroyed objects and components.
 */
#include "Engine/GameObject.h"

#include "Engine/Behaviour.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "RuntimeState.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace Engine
{
namespace
{
// A handle of 0 means that no override is set, and the active scene is used.
int CreationScene(detail::RuntimeState& state)
{
    return state.CreationSceneOverride != 0 ? state.CreationSceneOverride : state.ActiveScene;
}
} // namespace

GameObject::GameObject(std::string name, int sceneHandle)
    : Object(std::move(name)), m_SceneHandle(sceneHandle)
{
}

GameObject::~GameObject()
{
    // Components go first, the Transform (attached first) last.
    while (!m_Components.empty())
    {
        m_Components.pop_back();
    }
}

GameObject* GameObject::Create(std::string name)
{
    return Create(std::move(name), nullptr);
}

// A child takes its parent's scene and a parentless object the creation scene. The Transform is
// attached here by hand, before anything else can be, which keeps it first in the component list
// as the destructor expects.
GameObject* GameObject::Create(std::string name, Transform* parent)
{
    detail::RuntimeState& state = detail::CurrentState();
    const int scene =
        parent != nullptr ? ObjectAccess::SceneHandle(*parent->GetGameObject()) : CreationScene(state);
    std::unique_ptr<GameObject> owned(ObjectAccess::NewGameObject(std::move(name), scene));
    GameObject* go = owned.get();
    // The state takes ownership now; go stays valid because the map holds a pointer to the object,
    // not the object itself.
    state.GameObjects.emplace(go, std::move(owned));
    auto transform = std::make_unique<Transform>();
    Transform* t = transform.get();
    ObjectAccess::SetOwner(*t, go);
    ObjectAccess::SetTransform(*go, t);
    ObjectAccess::Components(*go).push_back(std::move(transform));
    // With a destroyed parent no link is made: the new object becomes a root of the scene that
    // parent belonged to.
    if (parent != nullptr && !parent->IsDestroyed())
    {
        ObjectAccess::SetParentRaw(*t, parent);
        ObjectAccess::Children(*parent).push_back(t);
    }
    else if (detail::SceneData* data = state.FindScene(scene))
    {
        data->Roots.push_back(go);
    }
    const bool parentActive = parent == nullptr || parent->GetGameObject()->GetActiveInHierarchy();
    // Set directly, without Lifecycle, as no behaviour is attached yet that would have to hear of
    // it. An object in the prefab scene starts inactive in the hierarchy whatever its parent says.
    ObjectAccess::SetActiveInHierarchy(*go, parentActive && scene != detail::PrefabScene);
    ObjectAccess::HierarchyChanged();
    return go;
}

// Sees only active objects in loaded scenes and returns the first match, in the order of the
// scenes, their roots and each root's hierarchy. Null when nothing matches or no runtime state
// exists.
GameObject* GameObject::Find(std::string_view name)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return nullptr;
    }
    for (const std::unique_ptr<detail::SceneData>& scene : state->Scenes)
    {
        if (!scene->Loaded)
        {
            continue;
        }
        for (GameObject* root : scene->Roots)
        {
            std::vector<GameObject*> nodes;
            Lifecycle::CollectHierarchy(*root, nodes);
            for (GameObject* node : nodes)
            {
                if (!node->IsDestroyed() && node->GetActiveInHierarchy() && node->GetName() == name)
                {
                    return node;
                }
            }
        }
    }
    return nullptr;
}

// Changes only this object's own flag; RefreshHierarchy then works out what it means for the
// hierarchy. Setting the value it already has does nothing, so no refresh runs twice.
void GameObject::SetActive(bool active)
{
    if (IsDestroyed() || m_ActiveSelf == active)
    {
        return;
    }
    m_ActiveSelf = active;
    Lifecycle::RefreshHierarchy(*this);
}

// Handles that are not positive mark no ordinary scene and are reported as 0.
Scene GameObject::GetScene() const
{
    return Scene(m_SceneHandle > 0 ? m_SceneHandle : 0);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    AttachComponent(std::move(component));
    return raw;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    if (component == nullptr)
    {
        return;
    }
    if (IsDestroyed())
    {
        Debug::LogError("AddComponent on a destroyed game object '" + GetName() + "'");
        return;
    }
    Component* raw = component.get();
    // The owner comes first, because the steps below may run component code that asks for its game
    // object.
    ObjectAccess::SetOwner(*raw, this);
    raw->SetName(GetName()); // read through an Object pointer, the name is the one at attach time
    m_Components.push_back(std::move(component));
    // Before its Awake, which may already walk the hierarchy.
    ObjectAccess::HierarchyChanged();
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw))
    {
        detail::RuntimeState& state = detail::CurrentState();
        state.Behaviours.push_back(behaviour);
        // Numbered and listed before Refresh, which may call into the behaviour and from there
        // attach more components; those then get higher numbers.
        ObjectAccess::AttachOrder(*behaviour) = state.NextAttachOrder++;
        Lifecycle::Refresh(*behaviour);
    }
}

// A snapshot: attaching components while going through the result does not disturb it.
std::vector<Component*> GameObject::GetAllComponents() const
{
    std::vector<Component*> result;
    result.reserve(m_Components.size());
    for (const std::unique_ptr<Component>& component : m_Components)
    {
        if (!component->IsDestroyed())
        {
            result.push_back(component.get());
        }
    }
    return result;
}

namespace detail
{
namespace
{
// The tests given to the searches below are IsComponentOf<T>, whose answer depends on the component's
// type alone: it is kept per type and test, since a cast across the hierarchy costs many times this
// look-up (types and tests live as long as the program; few of each meet).
bool Passes(ComponentTest test, const Component* component)
{
    static std::unordered_map<const std::type_info*, std::vector<std::pair<ComponentTest, bool>>> s_Answers;
    // typeid of the dereferenced pointer gives the component's dynamic type, so a derived type has
    // answers of its own rather than sharing those of its base.
    std::vector<std::pair<ComponentTest, bool>>& answers = s_Answers[&typeid(*component)];
    for (const auto& [asked, passes] : answers)
    {
        if (asked == test)
        {
            return passes;
        }
    }
    const bool passes = test(component);
    answers.emplace_back(test, passes);
    return passes;
}

// The searches read the component list in place: a test changes nothing.
Component* FirstMatch(const GameObject* go, ComponentTest test)
{
    for (const std::unique_ptr<Component>& component : ObjectAccess::Components(*go))
    {
        if (!component->IsDestroyed() && Passes(test, component.get()))
        {
            return component.get();
        }
    }
    return nullptr;
}

// Walks parents before children with a stack of its own, so a deep hierarchy costs no call depth.
// Matches are appended to out; with firstOnly the walk ends at the first one.
void CollectMatches(const GameObject* go, bool includeInactive, ComponentTest test,
                    std::vector<Component*>& out, bool firstOnly)
{
    std::vector<const GameObject*> stack{go};
    while (!stack.empty())
    {
        const GameObject* node = stack.back();
        stack.pop_back();
        // Skipping a node skips everything below it, since its children are never pushed. Nothing
        // is missed for inactive nodes: whatever lies below one is inactive in the hierarchy too.
        if (node->IsDestroyed() || (!includeInactive && !node->GetActiveInHierarchy()))
        {
            continue;
        }
        for (const std::unique_ptr<Component>& component : ObjectAccess::Components(*node))
        {
            if (!component->IsDestroyed() && Passes(test, component.get()))
            {
                out.push_back(component.get());
                if (firstOnly)
                {
                    return;
                }
            }
        }
        const std::vector<Transform*>& children = node->GetTransform()->GetChildren();
        // Pushed in reverse so that the first child is popped first. With children A and B, and C
        // below A, the visit order is A, C, B.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            stack.push_back((*it)->GetGameObject());
        }
    }
}
} // namespace

// The root's own components are searched first, ahead of its children's.
Component* FindComponentInChildren(const GameObject* root, bool includeInactive, ComponentTest test)
{
    std::vector<Component*> found;
    if (root != nullptr)
    {
        CollectMatches(root, includeInactive, test, found, true);
    }
    return found.empty() ? nullptr : found.front();
}

void CollectComponentsInChildren(const GameObject* root, bool includeInactive, ComponentTest test,
                                 std::vector<Component*>& out)
{
    if (root != nullptr)
    {
        CollectMatches(root, includeInactive, test, out, false);
    }
}

// Starts with the object itself, then climbs. An inactive or destroyed node is passed over without
// ending the climb, so an active ancestor further up can still match.
Component* FindComponentInParent(const GameObject* start, bool includeInactive, ComponentTest test)
{
    for (const GameObject* node = start; node != nullptr;)
    {
        if (!node->IsDestroyed() && (includeInactive || node->GetActiveInHierarchy()))
        {
            if (Component* match = FirstMatch(node, test))
            {
                return match;
            }
        }
        Transform* parent = node->GetTransform()->GetParent();
        node = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// With firstOnly, out must come in empty, as a non-empty out is the sign that a match was found.
void CollectComponentsInScenes(bool includeInactive, ComponentTest test, std::vector<Component*>& out,
                               bool firstOnly)
{
    RuntimeState* state = CurrentStatePtr();
    if (state == nullptr)
    {
        return;
    }
    for (const std::unique_ptr<SceneData>& scene : state->Scenes)
    {
        if (!scene->Loaded)
        {
            continue;
        }
        const std::vector<GameObject*> roots = scene->Roots;
        for (GameObject* root : roots)
        {
            CollectMatches(root, includeInactive, test, out, firstOnly);
            if (firstOnly && !out.empty())
            {
                return;
            }
        }
    }
}
} // namespace detail

// Accepts a game object or a component, which stands for its owner. Null, any other kind of
// object, a component without an owner and a destroyed owner are ignored.
void DontDestroyOnLoad(Object* object)
{
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (go == nullptr)
    {
        if (auto* component = dynamic_cast<Component*>(object))
        {
            go = component->GetGameObject();
        }
    }
    if (go == nullptr || go->IsDestroyed())
    {
        return;
    }
    // The whole tree moves, not just the object given: for a child, the root takes along its
    // siblings and everything else below.
    GameObject* root = go->GetTransform()->GetRoot()->GetGameObject();
    // Objects of the prefab scene stay where they are.
    if (ObjectAccess::SceneHandle(*root) == detail::PrefabScene)
    {
        return;
    }
    SceneManager::MoveGameObjectToScene(root, Scene(detail::PersistentSceneHandle));
}
} // namespace Engine
