#pragma once
// The layout interfaces. A layout element reports sizes along each axis; a layout controller sets
// sizes and positions. LayoutRebuilder calls them in this order on a layout root:
//   CalculateLayoutInputHorizontal (children before parents), SetLayoutHorizontal (parents before
//   children; self-controllers such as ContentSizeFitter before groups on the same object), then the
//   same two steps for the vertical axis.
// A value below 0 means "not set" (the default); a layout utility takes the largest value among the
// enabled elements of the highest priority that set it. Implement them on behaviours (components of
// other kinds take part too, always counted as enabled).

namespace Engine::UI
{
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float GetMinWidth() const { return -1.0f; }
    virtual float GetPreferredWidth() const { return -1.0f; }
    virtual float GetFlexibleWidth() const { return -1.0f; }
    virtual float GetMinHeight() const { return -1.0f; }
    virtual float GetPreferredHeight() const { return -1.0f; }
    virtual float GetFlexibleHeight() const { return -1.0f; }
    virtual int GetLayoutPriority() const { return 0; }
};

class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Controls its children (layout groups).
class ILayoutGroup : public ILayoutController
{
};

// Controls its own rectangle (content-size fitters).
class ILayoutSelfController : public ILayoutController
{
};

// An element that layout groups may leave out.
class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool GetIgnoreLayout() const = 0;
};
} // namespace Engine::UI
