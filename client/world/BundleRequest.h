#pragma once

#include "Engine/AsyncOperation.h"

#include <string>

// The awaitable result of every bundle load of the asset manager (AssetManager::BundleRequest): complete
// once every requested bundle is handled, failed or not.
//
//   std::shared_ptr<BundleRequest> request = AssetManager::Instance()->LoadAssetBundles({"map_002"});
//   co_await request;
//   if (request->IsError()) GameManager::ShowServerError("DLCFailure", request->Error());
class BundleRequest : public Engine::AsyncOperation
{
public:
    // Whether any bundle failed (Error is not empty or white space).
    virtual bool IsError() const = 0;
    // The first failure: the bundle's name, "\n", the error text and "\n"; empty without one.
    virtual const std::string& Error() const = 0;
    // 1 when nothing has to be fetched, else the mean download progress of the bundles being fetched.
    virtual float Progress() const = 0;
};
