#include "LayoutCache.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"

#include <deque>
#include <typeinfo>
#include <unordered_map>

namespace Engine::UI
{
namespace
{
// What a component type is, found once per type: which layout interfaces it has.
struct TypeFlags
{
    bool Behaviour = false;
    bool Element = false;
    bool Ignorer = false;
    bool Controller = false;
    bool Self = false;
    bool Group = false;
};

const TypeFlags& FlagsOf(Component* component)
{
    // Few component types exist: a short list searched by identity beats hashing.
    static std::deque<std::pair<const std::type_info*, TypeFlags>> s_Types;
    const std::type_info* type = &typeid(*component);
    for (const auto& [known, flags] : s_Types)
    {
        if (known == type)
        {
            return flags;
        }
    }
    TypeFlags flags;
    flags.Behaviour = dynamic_cast<Behaviour*>(component) != nullptr;
    flags.Element = dynamic_cast<ILayoutElement*>(component) != nullptr;
    flags.Ignorer = dynamic_cast<ILayoutIgnorer*>(component) != nullptr;
    flags.Controller = dynamic_cast<ILayoutController*>(component) != nullptr;
    flags.Self = dynamic_cast<ILayoutSelfController*>(component) != nullptr;
    flags.Group = dynamic_cast<ILayoutGroup*>(component) != nullptr;
    s_Types.emplace_back(type, flags);
    return s_Types.back().second;
}

// The interface pointers of each layout component, by instance id (ids are never reused, so an
// entry never names another object). Bounded: dropped whole when it grows large.
struct Casts
{
    ILayoutElement* Element = nullptr;
    ILayoutIgnorer* Ignorer = nullptr;
    ILayoutController* Controller = nullptr;
};

const Casts& CastsOf(Component* component, const TypeFlags& flags)
{
    static std::unordered_map<std::int32_t, Casts> s_Casts;
    const std::int32_t id = component->GetInstanceID().Value;
    const auto it = s_Casts.find(id);
    if (it != s_Casts.end())
    {
        return it->second;
    }
    if (s_Casts.size() > 16384)
    {
        s_Casts.clear();
    }
    Casts casts;
    casts.Element = flags.Element ? dynamic_cast<ILayoutElement*>(component) : nullptr;
    casts.Ignorer = flags.Ignorer ? dynamic_cast<ILayoutIgnorer*>(component) : nullptr;
    casts.Controller = flags.Controller ? dynamic_cast<ILayoutController*>(component) : nullptr;
    return s_Casts.emplace(id, casts).first->second;
}

int s_ScopeDepth = 0;
std::uint64_t s_Stamp = 1;
// Entries of the running rebuild; kept (with their capacity) for the next one.
std::deque<LayoutCache::Entry> s_Entries;
std::size_t s_Used = 0;
LayoutCache::Entry s_Uncached;

void Fill(const RectTransform* rect, LayoutCache::Entry& entry)
{
    entry.Elements.clear();
    entry.Controllers.clear();
    entry.Ignorers.clear();
    entry.HasGroup = false;
    const GameObject* go = rect != nullptr ? rect->GetGameObject() : nullptr;
    if (go == nullptr)
    {
        return;
    }
    for (Component* component : go->GetAllComponents())
    {
        const TypeFlags& flags = FlagsOf(component);
        if (!flags.Element && !flags.Ignorer && !flags.Controller)
        {
            continue;
        }
        const Behaviour* behaviour = flags.Behaviour ? static_cast<const Behaviour*>(component) : nullptr;
        const Casts& casts = CastsOf(component, flags);
        if (casts.Element != nullptr)
        {
            entry.Elements.push_back({casts.Element, behaviour});
        }
        if (casts.Ignorer != nullptr)
        {
            entry.Ignorers.push_back(casts.Ignorer);
        }
        if (casts.Controller != nullptr)
        {
            entry.Controllers.push_back({casts.Controller, behaviour, flags.Self, flags.Group});
            entry.HasGroup = entry.HasGroup || flags.Group;
        }
    }
}
} // namespace

const LayoutCache::Entry& LayoutCache::Get(const RectTransform* rect)
{
    if (s_ScopeDepth == 0 || rect == nullptr)
    {
        Fill(rect, s_Uncached);
        return s_Uncached;
    }
    // The entry of this rebuild is kept on the rectangle itself: no look-up.
    if (rect->m_LayoutCacheStamp == s_Stamp && rect->m_LayoutCacheEntry != nullptr)
    {
        return *static_cast<const Entry*>(rect->m_LayoutCacheEntry);
    }
    if (s_Used == s_Entries.size())
    {
        s_Entries.emplace_back();
    }
    Entry& entry = s_Entries[s_Used++];
    Fill(rect, entry);
    rect->m_LayoutCacheEntry = &entry;
    rect->m_LayoutCacheStamp = s_Stamp;
    return entry;
}

const std::vector<LayoutCache::Element>& LayoutCache::Elements(const RectTransform* rect)
{
    return Get(rect).Elements;
}

LayoutCache::Scope::Scope()
{
    ++s_ScopeDepth;
}

LayoutCache::Scope::~Scope()
{
    if (--s_ScopeDepth == 0)
    {
        s_Used = 0;
        ++s_Stamp;
        if (s_Entries.size() > 4096)
        {
            s_Entries.clear();
        }
    }
}
} // namespace Engine::UI
