/*
 * Hands a data asset to the runtime state, which owns it, before running its enable step.
 */
#include "Engine/DataAsset.h"

#include "Lifecycle.h"
#include "RuntimeState.h"

namespace Engine
{
DataAsset::DataAsset() = default;

void DataAsset::Adopt(std::unique_ptr<DataAsset> asset)
{
    DataAsset* raw = asset.get();
    detail::CurrentState().Assets.push_back(std::move(asset));
    Lifecycle::CallAssetEnable(*raw);
}
} // namespace Engine
