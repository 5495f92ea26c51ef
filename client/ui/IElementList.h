#pragma once

// IElementList: a list that places its active children in a row or a column when asked. Widgets that
// hold either a VerticalList or a HorizontalList lay it out through this, without knowing which.
//
//   if (auto* list = dynamic_cast<IElementList*>(component)) list->Reposition();

class IElementList
{
public:
    virtual ~IElementList() = default;

    // The running offset of the first child.
    virtual float StartBuffer() const = 0;
    // Added after the last child to the list's size.
    virtual float EndBuffer() const = 0;
    // Gap between two counted children.
    virtual float Spacing() const = 0;
    // The list rectangle's size along its axis.
    virtual float Size() const = 0;
    // Places the children and sizes the list.
    virtual void Reposition() = 0;
};
