#pragma once

// IObjectRegistry<T>: the operations of a tree of scene objects addressed by paths of
// AnimationKeys (see ObjectRegistry<T>, which implements it).

#include "core/AnimationKey.h"

#include <functional>
#include <memory>
#include <vector>

template <class T> class IObjectRegistry
{
public:
    using Path = std::vector<AnimationKey>;
    // A callback is known by its handle: the same handle given twice is the same callback.
    using Callback = std::shared_ptr<const std::function<void(T*)>>;

    static Callback MakeCallback(std::function<void(T*)> function)
    {
        return std::make_shared<const std::function<void(T*)>>(std::move(function));
    }

    virtual ~IObjectRegistry() = default;

    virtual void Register(const Path& path, T* object) = 0;
    virtual void Unregister(const Path& path, T* object) = 0;
    virtual bool HasObject(const Path& path) = 0;
    virtual T* GetObject(const Path& path) = 0;
    virtual bool GetObject(const Path& path, T*& object) = 0;
    virtual T* FindNext(const Path& path) = 0;
    virtual void WaitForObject(const Path& path, const Callback& callback) = 0;
    virtual void StopWaiting(const Path& path, const Callback& callback) = 0;
    virtual void AddEvent(const AnimationKey& eventKey, const Path& path, const Callback& callback) = 0;
    virtual void RemoveEvent(const AnimationKey& eventKey, const Path& path, const Callback& callback) = 0;
    virtual void PlayEvent(const AnimationKey& eventKey, const Path& path) = 0;
};
