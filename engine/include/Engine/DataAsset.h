#pragma once
// DataAsset: a plain engine object with fields (configuration assets, lookup tables), loaded from
// the package's resources with Engine::Resources::Load<T>(path) or made with DataAsset::Create<T>().
// The runtime owns loaded assets; they live until Destroy or the end of the runtime.
//
//   class CommonConfig : public Engine::DataAsset {
//   protected:
//       void OnAfterLoad() override { /* build run-time tables from the stored lists */ }
//   };

#include "Engine/Object.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Engine
{
class DataAsset : public Object
{
public:
    // A new asset owned by the runtime, not tied to any resource path. OnEnable runs before this
    // returns.
    template <class T> static T* Create()
    {
        static_assert(std::is_base_of_v<DataAsset, T>, "Create needs a DataAsset type");
        auto asset = std::make_unique<T>();
        T* raw = asset.get();
        Adopt(std::move(asset));
        return raw;
    }

    // The resources path it was loaded from ("QualitySettings/RuleSets/AndroidQualityRules"), or empty.
    const std::string& GetResourcePath() const { return m_ResourcePath; }

protected:
    DataAsset();

    // After the fields of a file were read (or when made from code).
    virtual void OnAfterLoad() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class ObjectAccess;
    friend class Lifecycle;
    static void Adopt(std::unique_ptr<DataAsset> asset);

    std::string m_ResourcePath;
};
} // namespace Engine
