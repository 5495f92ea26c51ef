#pragma once
// RuntimeModule: the per-runtime state of an engine part outside the core (the UI canvas, animation
// and audio, the world and navigation). A module is made on first use and lives as long as the
// runtime; it is destroyed after every object of the runtime, so a component's OnDestroy may still
// reach its module. Each Tick runs the modules' frame passes in the order the modules were made; an
// exception escaping a pass is logged and the frame goes on.
//
//   class CanvasModule : public Engine::RuntimeModule { void OnLateUpdate() override; ... };
//   CanvasModule& canvases = Engine::RuntimeModule::Get<CanvasModule>();   // made on first use
//   CanvasModule* maybe = Engine::RuntimeModule::Find<CanvasModule>();       // null if not made
//
// Get throws std::logic_error when no runtime exists; Find answers null then.

#include <memory>
#include <typeindex>

namespace Engine
{
class RuntimeModule
{
public:
    RuntimeModule() = default;
    RuntimeModule(const RuntimeModule&) = delete;
    RuntimeModule& operator=(const RuntimeModule&) = delete;
    virtual ~RuntimeModule() = default;

    // After input is read, before behaviours start and update (pointer events are dispatched here).
    virtual void OnPreUpdate() {}
    // After every behaviour's Update, before async operations and routines (animators advance here).
    virtual void OnUpdate() {}
    // After every LateUpdate, before end-of-frame routines (layout rebuilds, audio mixing).
    virtual void OnLateUpdate() {}
    // After end-of-frame routines, before objects destroyed during the frame are released.
    virtual void OnEndOfFrame() {}

    template <class T>
    static T& Get()
    {
        if (RuntimeModule* existing = FindByType(typeid(T)))
        {
            return static_cast<T&>(*existing);
        }
        return static_cast<T&>(Add(typeid(T), std::make_unique<T>()));
    }

    template <class T>
    static T* Find()
    {
        return static_cast<T*>(FindByType(typeid(T)));
    }

private:
    static RuntimeModule* FindByType(std::type_index type);
    static RuntimeModule& Add(std::type_index type, std::unique_ptr<RuntimeModule> module);
};
} // namespace Engine
