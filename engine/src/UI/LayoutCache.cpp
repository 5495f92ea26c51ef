#include "LayoutCache.h"

#include "Engine/GameObject.h"
#include "Engine/HierarchyGeneration.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "ObjectAccess.h"

#include <deque>
#include <memory>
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
// Names the running rebuild (changes as each outermost scope ends).
std::uint64_t s_Stamp = 1;

// The entry of a rectangle, kept between rebuilds: what it holds is read from the object's live
// components, which stay the same while the engine's hierarchy generation does (enabled flags are
// read at each use).
struct Kept
{
    LayoutCache::Entry Entry;
    // The hierarchy generation it was filled in.
    std::uint64_t Generation = 0;
    // The rebuild that last read it: a rebuild reads one entry as it first found it until it ends, as
    // callers keep it while they walk the children.
    std::uint64_t Stamp = 0;
};
// By rectangle (an address taken again after a destroy finds its entry from an older generation). The
// rectangles point at their entries for as long as s_KeptEpoch stays the same.
std::unordered_map<const RectTransform*, Kept> s_Kept;
std::uint64_t s_KeptEpoch = 1;
constexpr std::size_t KEPT_LIMIT = 4096;
LayoutCache::Entry s_Empty;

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
    // Read in place: nothing here changes the list.
    for (const std::unique_ptr<Component>& live : ObjectAccess::Components(*go))
    {
        if (live->IsDestroyed())
        {
            continue;
        }
        Component* component = live.get();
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
    if (rect == nullptr)
    {
        return s_Empty;
    }
    // The rectangle points at its entry: no look-up.
    Kept* kept = rect->m_LayoutCacheStamp == s_KeptEpoch
                     ? static_cast<Kept*>(const_cast<void*>(rect->m_LayoutCacheEntry))
                     : nullptr;
    if (kept == nullptr)
    {
        kept = &s_Kept[rect];
        rect->m_LayoutCacheEntry = kept;
        rect->m_LayoutCacheStamp = s_KeptEpoch;
    }
    const bool readThisRebuild = s_ScopeDepth > 0 && kept->Stamp == s_Stamp;
    if (!readThisRebuild && kept->Generation != Engine::HierarchyGeneration::Current())
    {
        Fill(rect, kept->Entry);
        kept->Generation = Engine::HierarchyGeneration::Current();
    }
    if (s_ScopeDepth > 0)
    {
        kept->Stamp = s_Stamp;
    }
    return kept->Entry;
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
        ++s_Stamp;
        // Rectangles long gone keep their places until the table is emptied, here where no caller
        // holds an entry.
        if (s_Kept.size() > KEPT_LIMIT)
        {
            s_Kept.clear();
            ++s_KeptEpoch;
        }
    }
}
} // namespace Engine::UI
