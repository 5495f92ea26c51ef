#pragma once
// LayoutCache: the layout components of each rectangle, looked up once per layout rebuild (a rebuild
// asks for them many times). Outside a rebuild every lookup reads the object afresh. Module-internal.

#include "Engine/UI/ILayoutElement.h"

#include <vector>

namespace Engine::UI
{
class RectTransform;

class LayoutCache
{
public:
    struct Entry
    {
        std::vector<ILayoutElement*> Elements;
        std::vector<ILayoutController*> Controllers;
        std::vector<ILayoutIgnorer*> Ignorers;
        bool HasGroup = false;
    };

    // The layout elements on the rectangle's object (enabled or not).
    static const std::vector<ILayoutElement*>& Elements(const RectTransform* rect);
    static const Entry& Get(const RectTransform* rect);

    // While one lives, lookups are remembered (nested scopes share the outermost one's cache).
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};
} // namespace Engine::UI
