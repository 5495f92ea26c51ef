#include "ui/UIRegister.h"

#include "core/SceneObjectExtension.h"
#include "qsdk/JSONNode.h"
#include "ui/UIRegistry.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <algorithm>
#include <exception>

UIRegister::Path UIRegister::GetPath() const
{
    Path path;
    AppendKeys(path, true);
    return path;
}

void UIRegister::AppendKeys(Path& path, bool ownDynamic) const
{
    // The chain is walked from this element up; the keys go in from the top down.
    std::vector<const UIRegister*> chain;
    for (const UIRegister* parent = m_ParentRegister.Get(); parent != nullptr;
         parent = parent->m_ParentRegister.Get())
    {
        if (std::find(chain.begin(), chain.end(), parent) != chain.end())
        {
            break; // a cycle cannot come from the hierarchy; stop rather than loop
        }
        chain.push_back(parent);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        path.insert(path.end(), (*it)->m_RegisterKeys.begin(), (*it)->m_RegisterKeys.end());
    }
    path.insert(path.end(), m_RegisterKeys.begin(), m_RegisterKeys.end());
    if (ownDynamic && m_DynamicKeys)
    {
        path.insert(path.end(), m_DynamicKeys->begin(), m_DynamicKeys->end());
    }
}

void UIRegister::SetDynamicKeys(std::vector<AnimationKey> keys)
{
    const bool live = IsActiveAndEnabled();
    if (live)
    {
        Unregister();
    }
    m_DynamicKeys = std::move(keys);
    if (live)
    {
        Register();
    }
}

const std::vector<AnimationKey>* UIRegister::GetDynamicKeys() const
{
    return m_DynamicKeys ? &*m_DynamicKeys : nullptr;
}

void UIRegister::PlayEvent(const AnimationKey& eventKey)
{
    if (UIRegistry* registry = m_Registry.Get())
    {
        registry->PlayEvent(eventKey, GetPath());
    }
}

void UIRegister::StopEvent(const AnimationKey& eventKey)
{
    if (UIRegistry* registry = m_Registry.Get())
    {
        registry->StopEvent(eventKey, GetPath());
    }
}

void UIRegister::AddEvent(const AnimationKey& eventKey, const Callback& callback)
{
    if (UIRegistry* registry = m_Registry.Get())
    {
        registry->AddEvent(eventKey, GetPath(), callback);
    }
}

void UIRegister::RemoveEvent(const AnimationKey& eventKey, const Callback& callback)
{
    if (UIRegistry* registry = m_Registry.Get())
    {
        registry->RemoveEvent(eventKey, GetPath(), callback);
    }
}

bool UIRegister::Compare(const Path* path) const
{
    if (path == nullptr)
    {
        return false;
    }
    const Path own = GetPath();
    return own.size() == path->size() && std::equal(own.begin(), own.end(), path->begin());
}

std::string UIRegister::ToString() const
{
    return PathToString(GetPath());
}

std::string UIRegister::GetViewRegistryPath() const
{
    // The same conditions as a registration, so that nothing is looked up for an element that never
    // registered.
    UIRegistry* registry = m_Registry.Get();
    if (registry == nullptr || !IsActiveAndEnabled() || (m_UseDynamic && !m_DynamicKeys) ||
        m_RegisterKeys.empty())
    {
        return {};
    }
    const Path path = GetPath();
    Engine::Transform* stored = nullptr;
    return registry->GetObject(path, stored) && stored == GetTransform() ? PathToString(path) : std::string{};
}

UIRegistry* UIRegister::GetRegistry() const
{
    return m_Registry.Get();
}

void UIRegister::SetRegistry(UIRegistry* registry)
{
    m_Registry = registry;
}

UIRegister* UIRegister::GetParentRegister() const
{
    return m_ParentRegister.Get();
}

UIRegister::Path UIRegister::ParsePathJSON(const QSDK::JSONNode& path)
{
    Path keys;
    if (path == nullptr || !path.IsArray())
    {
        return keys;
    }
    for (std::int64_t i = 0, count = path.GetChildCount(); i < count; ++i)
    {
        keys.emplace_back(path.Get(i).GetString());
    }
    return keys;
}

std::string UIRegister::PathToString(const Path& path)
{
    return ObjectRegistry<Engine::Transform>::PathToString(path);
}

void UIRegister::Awake()
{
    SetParent();
}

void UIRegister::OnEnable()
{
    Register();
}

void UIRegister::OnDisable()
{
    Unregister();
}

void UIRegister::SetParent()
{
    UIRegister* current = this;
    while (current != nullptr && current->m_ParentRegister.Get() == nullptr)
    {
        Engine::Transform* above = current->GetTransform()->GetParent();
        UIRegister* nearest =
            above != nullptr ? above->GetGameObject()->GetComponentInParent<UIRegister>(true) : nullptr;
        if (nearest == nullptr || nearest == current)
        {
            return;
        }
        current->m_ParentRegister = nearest;
        current = nearest;
    }
}

void UIRegister::Register()
{
    try
    {
        if (!IsActiveAndEnabled() || (m_UseDynamic && !m_DynamicKeys))
        {
            return;
        }
        if (m_RegisterKeys.empty())
        {
            Engine::Debug::LogError("Register Keys are empty: " +
                                    SceneObjectExtension::GetPath(GetTransform()));
            return;
        }
        if (UIRegistry* registry = m_Registry.Get())
        {
            registry->Register(GetPath(), GetTransform());
        }
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogException(failure);
    }
}

void UIRegister::Unregister()
{
    if ((m_UseDynamic && !m_DynamicKeys) || m_RegisterKeys.empty())
    {
        return;
    }
    if (UIRegistry* registry = m_Registry.Get())
    {
        registry->Unregister(GetPath(), GetTransform());
    }
}

void UIRegister::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIRegister>("UIRegister")
        .Field("m_RegisterKeys", &UIRegister::m_RegisterKeys)
        .Field("m_Registry", &UIRegister::m_Registry)
        .Field("m_UseDynamic", &UIRegister::m_UseDynamic);
}
