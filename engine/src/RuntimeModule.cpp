#include "Engine/RuntimeModule.h"

#include "RuntimeState.h"

namespace Engine
{
RuntimeModule* RuntimeModule::FindByType(std::type_index type)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return nullptr;
    }
    for (const detail::ModuleEntry& entry : state->Modules)
    {
        if (entry.Type == type)
        {
            return entry.Module.get();
        }
    }
    return nullptr;
}

RuntimeModule& RuntimeModule::Add(std::type_index type, std::unique_ptr<RuntimeModule> module)
{
    detail::RuntimeState& state = detail::CurrentState();
    state.Modules.push_back({type, std::move(module)});
    return *state.Modules.back().Module;
}
} // namespace Engine
