#pragma once

// ObjectRegistry<T>: a tree of scene objects (T derives from Engine::Object) addressed by paths of
// AnimationKeys. Elements register under a path; other code fetches them, searches below a path,
// waits until something registers at a path, or attaches named event callbacks to a path.
//
//   ObjectRegistry<Engine::Transform> registry;
//   registry.Register({"StoreScreen", "BuyButton"}, button);
//   auto onRegistered = ObjectRegistry<Engine::Transform>::MakeCallback([](Engine::Transform* t) { ... });
//   registry.WaitForObject({"StoreScreen", "BuyButton"}, onRegistered);  // now, or when it registers
//   registry.StopWaiting({"StoreScreen", "BuyButton"}, onRegistered);
//
// Objects are held weakly: one destroyed without unregistering counts as absent, and another may
// register in its place. Misuse is written to the engine log as an error and changes nothing.
// Nodes, once named by any operation, stay. Main thread only.

#include "core/IObjectRegistry.h"

#include "Engine/Debug.h"
#include "Engine/WeakRef.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <class T> class ObjectRegistry final : public IObjectRegistry<T>
{
public:
    using typename IObjectRegistry<T>::Path;
    using typename IObjectRegistry<T>::Callback;

    // The event under which WaitForObject callbacks wait.
    static inline const AnimationKey REGISTER{"Register"};

    struct Node
    {
        std::vector<std::pair<AnimationKey, std::unique_ptr<Node>>> m_Children; // insertion order
        Engine::WeakRef<T> m_Object;
        std::vector<std::pair<AnimationKey, std::vector<Callback>>> OnEvent;

        std::vector<Callback>* Events(const AnimationKey& key, bool make)
        {
            for (auto& [eventKey, callbacks] : OnEvent)
            {
                if (eventKey == key)
                {
                    return &callbacks;
                }
            }
            if (!make)
            {
                return nullptr;
            }
            OnEvent.emplace_back(key, std::vector<Callback>{});
            return &OnEvent.back().second;
        }
    };

    void Register(const Path& path, T* object) override
    {
        Node& node = Find(path);
        if (T* stored = node.m_Object.Get())
        {
            if (stored == object)
            {
                Engine::Debug::LogError("Trying to re-register an object: " + PathToString(path) + ", " +
                                        NameOf(object));
            }
            else
            {
                Engine::Debug::LogError("Trying to register an object with already used key: " +
                                        PathToString(path) + ", " + NameOf(stored) + ", " + NameOf(object));
            }
            return;
        }
        node.m_Object = object;
        Play(node, REGISTER);
    }

    void Unregister(const Path& path, T* object) override
    {
        Node& node = Find(path);
        T* stored = node.m_Object.Get();
        if (stored != nullptr && stored == object)
        {
            node.m_Object = nullptr;
            return;
        }
        if (stored == nullptr)
        {
            Engine::Debug::LogError("Nothing registered at path: " + PathToString(path) + ", " +
                                    NameOf(object));
        }
        else
        {
            Engine::Debug::LogError("Trying to unregister with a different object: " + PathToString(path) +
                                    ", " + NameOf(stored) + ", " + NameOf(object));
        }
    }

    bool HasObject(const Path& path) override { return Find(path).m_Object.Get() != nullptr; }

    T* GetObject(const Path& path) override
    {
        T* stored = Find(path).m_Object.Get();
        if (stored == nullptr)
        {
            Engine::Debug::LogError("Trying to get an object not registered: " + PathToString(path));
        }
        return stored;
    }

    bool GetObject(const Path& path, T*& object) override
    {
        object = Find(path).m_Object.Get();
        return object != nullptr;
    }

    T* FindNext(const Path& path) override
    {
        T* found = Search(Find(path));
        if (found == nullptr)
        {
            Engine::Debug::LogError("Search retrieved no results: " + PathToString(path));
        }
        return found;
    }

    void WaitForObject(const Path& path, const Callback& callback) override
    {
        Node& node = Find(path);
        if (T* stored = node.m_Object.Get())
        {
            (*callback)(stored);
            return;
        }
        Add(node, REGISTER, callback);
    }

    void StopWaiting(const Path& path, const Callback& callback) override
    {
        Remove(Find(path), REGISTER, callback);
    }

    void AddEvent(const AnimationKey& eventKey, const Path& path, const Callback& callback) override
    {
        Add(Find(path), eventKey, callback);
    }

    void RemoveEvent(const AnimationKey& eventKey, const Path& path, const Callback& callback) override
    {
        Remove(Find(path), eventKey, callback);
    }

    void PlayEvent(const AnimationKey& eventKey, const Path& path) override { Play(Find(path), eventKey); }

    // The key texts joined with "/" ("" for the root); a "/" goes before a key only when the text so
    // far is not empty or blank.
    static std::string PathToString(const Path& path)
    {
        std::string text;
        for (const AnimationKey& key : path)
        {
            if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            {
                text += '/';
            }
            text += key.m_Key;
        }
        return text;
    }

private:
    static std::string NameOf(const T* object)
    {
        return object != nullptr ? object->GetName() : std::string("null");
    }

    Node& Find(const Path& path)
    {
        Node* node = &m_Root;
        for (const AnimationKey& key : path)
        {
            auto child = std::find_if(node->m_Children.begin(), node->m_Children.end(),
                                      [&key](const auto& entry) { return entry.first == key; });
            if (child == node->m_Children.end())
            {
                node->m_Children.emplace_back(key, std::make_unique<Node>());
                child = std::prev(node->m_Children.end());
            }
            node = child->second.get();
        }
        return *node;
    }

    static T* Search(const Node& node)
    {
        if (T* stored = node.m_Object.Get())
        {
            return stored;
        }
        for (const auto& child : node.m_Children)
        {
            if (T* found = Search(*child.second))
            {
                return found;
            }
        }
        return nullptr;
    }

    static void Add(Node& node, const AnimationKey& eventKey, const Callback& callback)
    {
        std::vector<Callback>& callbacks = *node.Events(eventKey, true);
        std::erase(callbacks, callback);
        callbacks.push_back(callback);
    }

    static void Remove(Node& node, const AnimationKey& eventKey, const Callback& callback)
    {
        if (std::vector<Callback>* callbacks = node.Events(eventKey, false))
        {
            std::erase(*callbacks, callback);
        }
    }

    // The list is copied because a callback may add or remove callbacks of this node.
    static void Play(Node& node, const AnimationKey& eventKey)
    {
        const std::vector<Callback>* callbacks = node.Events(eventKey, false);
        if (callbacks == nullptr || callbacks->empty())
        {
            return;
        }
        const std::vector<Callback> snapshot = *callbacks;
        T* stored = node.m_Object.Get();
        for (const Callback& callback : snapshot)
        {
            (*callback)(stored);
        }
    }

    Node m_Root;
};
