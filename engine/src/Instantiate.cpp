// Instantiate: clones of game objects with their children and registered components.

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Lifecycle.h"
#include "ObjectAccess.h"
#include "RuntimeState.h"

#include <typeindex>
#include <unordered_map>

namespace Engine
{
namespace
{
// Maps the ids of source objects to those of their clones. An id that was not cloned comes back
// unchanged, so a reference to something outside the cloned tree still points at the original.
class CloneRemap final : public ObjectRemap
{
public:
    InstanceID Map(InstanceID original) const override
    {
        auto it = m_Map.find(original);
        return it != m_Map.end() ? it->second : original;
    }
    void Add(InstanceID from, InstanceID to) { m_Map[from] = to; }

private:
    std::unordered_map<InstanceID, InstanceID> m_Map;
};

struct ClonePair
{
    const Component* Source;
    Component* Target;
    const TypeInfo* Type;
};

// Clones one game object, then recurses into its children, while remap and pairs gather entries
// for the whole tree. Registered field values are not copied here, because a field may refer to an
// object further on whose clone does not exist yet.
GameObject* CloneTree(const GameObject& source, Transform* parent, int sceneHandle, CloneRemap& remap,
                      std::vector<ClonePair>& pairs, detail::RuntimeState& state)
{
    const int previousOverride = state.CreationSceneOverride;
    // The override holds for this one Create call; the earlier value is put back straight after
    // it.
    state.CreationSceneOverride = sceneHandle;
    GameObject* clone = GameObject::Create(source.GetName(), parent);
    state.CreationSceneOverride = previousOverride;
    clone->SetTag(source.GetTag());
    clone->SetLayer(source.GetLayer());
    clone->SetHideFlags(source.GetHideFlags());
    ObjectAccess::SetActiveSelf(*clone, source.GetActiveSelf());
    Transform* from = source.GetTransform();
    Transform* to = clone->GetTransform();
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotation(from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
    remap.Add(source.GetInstanceID(), clone->GetInstanceID());
    remap.Add(from->GetInstanceID(), to->GetInstanceID());

    for (Component* component : source.GetAllComponents())
    {
        // The clone already has its own transform, whose local pose was copied above.
        if (component == from)
        {
            continue;
        }
        // typeid on the dereferenced pointer gives the dynamic type, so the lookup is by the
        // component's most derived class.
        const TypeInfo* info = ComponentRegistry::Find(std::type_index(typeid(*component)));
        if (info == nullptr)
        {
            Debug::LogError("Instantiate: component '" + component->GetTypeName() + "' of '" +
                            source.GetName() + "' is not registered and was not cloned");
            continue;
        }
        std::string error;
        std::unique_ptr<Object> made = info->TryCreate(error);
        auto* copy = dynamic_cast<Component*>(made.get());
        // On this path made still owns the object and frees it.
        if (copy == nullptr)
        {
            Debug::LogError("Instantiate: " +
                            (error.empty() ? "'" + info->Name + "' is not a component" : error));
            continue;
        }
        // made has to let go before the new unique_ptr takes the pointer, or two owners would
        // delete the same component.
        made.release();
        clone->AddComponent(std::unique_ptr<Component>(copy));
        if (auto* sourceBehaviour = dynamic_cast<const Behaviour*>(component))
        {
            ObjectAccess::EnabledFlag(*static_cast<Behaviour*>(copy)) = sourceBehaviour->GetEnabled();
        }
        remap.Add(component->GetInstanceID(), copy->GetInstanceID());
        pairs.push_back({component, copy, info});
    }
    for (Transform* child : from->GetChildren())
    {
        if (!child->IsDestroyed())
        {
            CloneTree(*child->GetGameObject(), to, sceneHandle, remap, pairs, state);
        }
    }
    return clone;
}
// The pose, when given, is the clone's world pose before its behaviours wake.
GameObject* CloneWithPose(const GameObject* original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation)
{
    if (original == nullptr || original->IsDestroyed())
    {
        Debug::LogError("Instantiate: the object to clone is null or destroyed");
        return nullptr;
    }
    detail::RuntimeState& state = detail::CurrentState();
    // The parent's scene wins, then a non-zero override, then the active scene. With no parent,
    // override 0 and active scene 3, the clone goes to scene 3.
    const int sceneHandle =
        parent != nullptr
            ? ObjectAccess::SceneHandle(*parent->GetGameObject())
            : (state.CreationSceneOverride != 0 ? state.CreationSceneOverride : state.ActiveScene);
    CloneRemap remap;
    std::vector<ClonePair> pairs;
    // While this count is above zero Lifecycle::RefreshHooks returns early, so it wakes no
    // behaviour before the fields and pose are in place. Being a count, it can nest.
    ++state.SuspendActivation;
    GameObject* clone = CloneTree(*original, parent, sceneHandle, remap, pairs, state);
    clone->SetName(original->GetName() + "(Clone)");
    // This runs after the whole tree exists, so remap knows each cloned object, whichever way the
    // references point. A field without a Copy function keeps the value its component was created
    // with.
    for (const ClonePair& pair : pairs)
    {
        for (const FieldInfo& field : pair.Type->Fields)
        {
            if (field.Copy)
            {
                field.Copy(*pair.Target, *pair.Source, remap);
            }
        }
    }
    // The callers pass position and rotation together or not at all, so testing one pointer covers
    // both.
    if (position != nullptr)
    {
        clone->GetTransform()->SetPosition(*position);
        clone->GetTransform()->SetRotation(*rotation);
    }
    // The count must drop before RefreshHierarchy, which would otherwise set the active flags but
    // run no Awake or OnEnable.
    --state.SuspendActivation;
    Lifecycle::RefreshHierarchy(*clone);
    return clone;
}
} // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent)
{
    return CloneWithPose(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent)
{
    return CloneWithPose(original, parent, &position, &rotation);
}
} // namespace Engine
