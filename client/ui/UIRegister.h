#pragma once

// UIRegister: gives a UI element (or a world object such as a station) its registry path and keeps
// its transform registered under that path in the shared UIRegistry while it is enabled. The same path
// addresses the element's UI events: the keys its UIAnimator plays, "OnPush"/"OnPop" of a screen, and
// the events features raise directly.
//
// Path: the register keys of every ancestor register from the top down (their own keys only, never
// their dynamic keys), then the element's register keys, then its dynamic keys. An element with
// m_UseDynamic waits for its dynamic keys: it neither registers nor unregisters before they are set
// (an empty list counts as set).
//
//   register->SetDynamicKeys({stationID, std::to_string(index)});   // re-registers at the new path
//   register->PlayEvent("Open");                                     // sound, then listeners at the path
//   register->AddEvent("OnPush", onPush);                            // at the current path
//
// Registration problems are logged, never thrown. Main thread only.
//
// In the view tree (Engine/UI/ViewTree.h) the element's node carries its path text as its registry
// path while the element is registered at that path, so tests and scripted players find it by path.

#include "core/AnimationKey.h"
#include "ui/TransformRegistryObject.h"

#include "Engine/Behaviour.h"
#include "Engine/UI/ViewDescriber.h"
#include "Engine/WeakRef.h"

#include <optional>
#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
}
class UIRegistry;

class UIRegister : public Engine::Behaviour, public Engine::UI::IViewRegistryEntry
{
public:
    using Path = std::vector<AnimationKey>;
    using Callback = TransformRegistryObject::Callback;

    // The element's path (a new list each time).
    Path GetPath() const;
    // When the element is active and enabled: unregisters at its current path, stores the keys and
    // registers again; otherwise it only stores them for the next enabling.
    void SetDynamicKeys(std::vector<AnimationKey> keys);
    // The dynamic keys, or null while none are set.
    const std::vector<AnimationKey>* GetDynamicKeys() const;

    // The event's sound and the listeners at the element's path (nothing without a registry).
    void PlayEvent(const AnimationKey& eventKey);
    void StopEvent(const AnimationKey& eventKey);
    // A listener at the element's current path; it stays at that path if the element's path changes.
    void AddEvent(const AnimationKey& eventKey, const Callback& callback);
    void RemoveEvent(const AnimationKey& eventKey, const Callback& callback);

    // False for no path or one of another length; else whether every key equals the key at the same
    // position (by hash).
    bool Compare(const Path* path) const;
    // The path text of the element's path.
    std::string ToString() const;
    // The path text while the element is registered at its path in its registry, else empty.
    std::string GetViewRegistryPath() const override;

    const std::vector<AnimationKey>& GetRegisterKeys() const { return m_RegisterKeys; }
    void SetRegisterKeys(std::vector<AnimationKey> keys) { m_RegisterKeys = std::move(keys); }
    UIRegistry* GetRegistry() const;
    void SetRegistry(UIRegistry* registry);
    bool GetUseDynamic() const { return m_UseDynamic; }
    void SetUseDynamic(bool useDynamic) { m_UseDynamic = useDynamic; }
    // The nearest register above, linked when the element is created.
    UIRegister* GetParentRegister() const;

    // One key per string of the array, in order (an empty path for a node that is not an array).
    static Path ParsePathJSON(const QSDK::JSONNode& path);
    // The keys' texts joined with "/": a "/" goes before a key only when the text so far is not empty
    // or blank ([(empty), A, B] gives "A/B", [A, (empty), B] gives "A//B").
    static std::string PathToString(const Path& path);

    // Registers the component type "UIRegister" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Links the chain of registers above the element: each register without a parent link takes the
    // nearest register above its object (inactive ones included). A link once set stays.
    void SetParent();
    void Register();
    void Unregister();
    void AppendKeys(Path& path, bool ownDynamic) const;

    std::vector<AnimationKey> m_RegisterKeys;
    Engine::WeakRef<UIRegistry> m_Registry;
    bool m_UseDynamic = false;
    std::optional<std::vector<AnimationKey>> m_DynamicKeys;
    Engine::WeakRef<UIRegister> m_ParentRegister;
};
