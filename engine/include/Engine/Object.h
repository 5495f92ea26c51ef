#pragma once
// Object: the base of everything the engine owns and can destroy (game objects, components, data
// assets). The engine owns the memory; code holds raw pointers only within a frame and keeps
// Engine::WeakRef<T> (or the InstanceID) for anything longer.
//
//   Engine::Destroy(obj);           // destroy hooks and removal at the end of the current frame
//   Engine::DestroyImmediate(obj);  // destroy hooks now; IsDestroyed() is true on return
//   Engine::Object::FindObjectFromInstanceID(id); // null once destroyed, or for an unknown id
//
// Memory of a destroyed object is kept until the end of the frame in which it was destroyed, so a raw
// pointer taken earlier in the same frame still reads IsDestroyed() == true instead of dangling.
// Objects, their lookups and destruction belong to the main thread; code on other threads passes
// InstanceIDs and resolves them on the main thread.

#include "Engine/InstanceID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class Object;

namespace detail
{
// The slot table behind WeakRef's quick look-up: each live object of the current runtime holds one
// slot, which names it with its id until its memory goes (then the slot is free, ID 0, and may be
// taken by another object, whose id differs). Main thread only.
struct ObjectSlot
{
    Object* Target = nullptr;
    std::int32_t ID = 0;
};
extern std::vector<ObjectSlot> g_ObjectSlots;
inline constexpr std::uint32_t NoObjectSlot = 0xFFFFFFFFu;
// The object's slot, or NoObjectSlot when it was made without a runtime.
std::uint32_t SlotOf(const Object& object);
} // namespace detail

enum class HideFlags : std::uint32_t
{
    None = 0,
    HideInHierarchy = 1u << 0,
    HideInInspector = 1u << 1,
    DontSaveInEditor = 1u << 2,
    NotEditable = 1u << 3,
    DontSaveInBuild = 1u << 4,
    DontUnloadUnusedAsset = 1u << 5,
    DontSave = DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset,
    HideAndDontSave = HideInHierarchy | DontSave | NotEditable,
};

constexpr HideFlags operator|(HideFlags a, HideFlags b)
{
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr HideFlags operator&(HideFlags a, HideFlags b)
{
    return static_cast<HideFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(HideFlags flags, HideFlags flag)
{
    return (flags & flag) == flag;
}

class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    InstanceID GetInstanceID() const { return m_InstanceID; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    HideFlags GetHideFlags() const { return m_HideFlags; }
    void SetHideFlags(HideFlags flags) { m_HideFlags = flags; }

    // True once the object has been destroyed (deferred destruction counts from the end of the
    // frame in which Destroy was called).
    bool IsDestroyed() const { return m_Destroyed; }

    // The live object with this id, or null for a destroyed or unknown id.
    static Object* FindObjectFromInstanceID(InstanceID id);

    // The dynamic type's registered name (ComponentRegistry) or, when unregistered, its C++ name.
    std::string GetTypeName() const;

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class ObjectAccess;
    friend std::uint32_t detail::SlotOf(const Object& object);

    InstanceID m_InstanceID;
    std::uint32_t m_Slot = detail::NoObjectSlot;
    std::string m_Name;
    HideFlags m_HideFlags = HideFlags::None;
    bool m_Destroyed = false;
    bool m_DestroyQueued = false;
    bool m_Dying = false; // destroy hooks are running
};

// Null-safe "is it alive" test: false for null and for destroyed objects.
inline bool IsAlive(const Object* object)
{
    return object != nullptr && !object->IsDestroyed();
}

// Destroys the object at the end of the current frame (game object with its children and components,
// a single component, or a data asset). Null and already destroyed objects are ignored.
void Destroy(Object* object);
// Destroys the object now: OnDisable and OnDestroy hooks run before this returns.
void DestroyImmediate(Object* object);
} // namespace Engine
