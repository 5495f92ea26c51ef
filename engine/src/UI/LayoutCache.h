#pragma once
// LayoutCache: the layout components of each rectangle, looked up once and kept until a component is
// attached or destroyed anywhere (layout asks for them many times, in every pass). Within a rebuild an
// entry stays as the rebuild first read it. Module-internal.

#include "Engine/Behaviour.h"
#include "Engine/UI/ILayoutElement.h"

#include <vector>

namespace Engine::UI
{
class RectTransform;

class LayoutCache
{
public:
    struct Element
    {
        ILayoutElement* Target = nullptr;
        const Behaviour* AsBehaviour = nullptr; // null for a component that is not a behaviour
        bool IsEnabled() const { return AsBehaviour == nullptr || AsBehaviour->IsActiveAndEnabled(); }
    };
    struct Controller
    {
        ILayoutController* Target = nullptr;
        const Behaviour* AsBehaviour = nullptr;
        bool Self = false;  // a self-controller (content-size fitter)
        bool Group = false; // a layout group
        bool IsEnabled() const { return AsBehaviour == nullptr || AsBehaviour->IsActiveAndEnabled(); }
    };
    struct Entry
    {
        std::vector<Element> Elements;
        std::vector<Controller> Controllers;
        std::vector<ILayoutIgnorer*> Ignorers;
        bool HasGroup = false;
    };

    // The layout elements on the rectangle's object (enabled or not).
    static const std::vector<Element>& Elements(const RectTransform* rect);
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
