#pragma once
// AssetBundleRequest: the result of AssetBundle::LoadAssetAsync (or ...WithSubAssetsAsync); wait on
// it in a routine (`co_await request;`) or with OnCompleted, then read the objects.

#include "Engine/AsyncOperation.h"
#include "Engine/InstanceID.h"

#include <utility>
#include <vector>

namespace Engine
{
class AssetBundle;
class Object;

// The result of an asynchronous load from a bundle. Objects are resolved when read, so a destroyed
// one reads null.
class AssetBundleRequest final : public AsyncOperation
{
public:
    Object* GetAsset() const;
    std::vector<Object*> GetAllAssets() const;

private:
    friend class AssetBundle;

    // The loaded objects, main object first.
    void SetAssets(std::vector<InstanceID> assets) { m_Assets = std::move(assets); }

    std::vector<InstanceID> m_Assets;
};
} // namespace Engine
