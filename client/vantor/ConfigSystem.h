#pragma once

// ConfigSystem: the configuration assets of the common library, one per type, loaded from the
// built-in resources on first request and kept for the rest of the run.
//
//   Vantor::CommonConfig* config = Vantor::ConfigSystem::GetConfig<Vantor::CommonConfig>();
//   if (config == nullptr) { ... }   // the asset is missing from the resources
//
// The asset of type T is the resource named by T's full name ("Vantor.CommonConfig",
// "QSDK.RuntimeConfig"); its type must be registered with Engine::ComponentRegistry under that name.
// A missing asset, or one of another type, answers null and is looked for again on the next
// request. The whole request holds one lock, so concurrent first requests load an asset once.

#include "vantor/TypeName.h"
#include "vantor/VantorConfigBase.h"

#include "Engine/WeakRef.h"

#include <mutex>
#include <type_traits>
#include <vector>

namespace Vantor
{
class ConfigSystem
{
public:
    ConfigSystem() = delete;

    template <class T> static T* GetConfig()
    {
        static_assert(std::is_base_of_v<VantorConfigBase, T>,
                      "configuration types derive from VantorConfigBase");
        std::lock_guard<std::mutex> lock(Lock());
        for (const Engine::WeakRef<VantorConfigBase>& loaded : Configurations())
        {
            if (T* config = dynamic_cast<T*>(loaded.Get()))
            {
                return config;
            }
        }
        T* config = dynamic_cast<T*>(Load(TypeFullName<T>()));
        if (config != nullptr)
        {
            Configurations().push_back(config);
        }
        return config;
    }

private:
    // The configurations loaded so far; those of an ended engine runtime read null and are skipped.
    static std::vector<Engine::WeakRef<VantorConfigBase>>& Configurations();
    static std::mutex& Lock();
    static VantorConfigBase* Load(const std::string& resourceName);
};
} // namespace Vantor
