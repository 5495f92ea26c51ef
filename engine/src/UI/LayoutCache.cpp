#include "LayoutCache.h"

#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <unordered_map>

namespace Engine::UI
{
namespace
{
int s_ScopeDepth = 0;
std::unordered_map<const RectTransform*, LayoutCache::Entry> s_Entries;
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
        if (auto* element = dynamic_cast<ILayoutElement*>(component))
        {
            entry.Elements.push_back(element);
        }
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component))
        {
            entry.Ignorers.push_back(ignorer);
        }
        if (auto* controller = dynamic_cast<ILayoutController*>(component))
        {
            entry.Controllers.push_back(controller);
            entry.HasGroup = entry.HasGroup || dynamic_cast<ILayoutGroup*>(component) != nullptr;
        }
    }
}
} // namespace

const LayoutCache::Entry& LayoutCache::Get(const RectTransform* rect)
{
    if (s_ScopeDepth == 0)
    {
        Fill(rect, s_Uncached);
        return s_Uncached;
    }
    const auto it = s_Entries.find(rect);
    if (it != s_Entries.end())
    {
        return it->second;
    }
    Entry& entry = s_Entries[rect];
    Fill(rect, entry);
    return entry;
}

const std::vector<ILayoutElement*>& LayoutCache::Elements(const RectTransform* rect)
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
        s_Entries.clear();
    }
}
} // namespace Engine::UI
