#pragma once

// PooledListBase: a virtualised vertical list (PooledList<T> gives it its item type). Rows go
// downward from y = 0; the row of index r sits at y = -(its item's height + m_Spacing) x r.
//
//   list->Clear();                                  // hide the pool, drop the rows
//   list->Add(std::make_unique<MyRow>(data));       // one per row
//   list->ResetList();                              // fill the rows in view, set the height
//   // the scroll view's value-changed event calls OnScroll, which calls Reposition
//
// With a = row pitch (pool item 0's height + m_Spacing), p = GetPosition().y, n rows and window
// height H: visible = min(n, ceil(H / a) + 1) rows are in view from first = clamp(trunc(p / a), 0,
// n - visible). ResetList writes all visible rows and sets the height to a x n; Reposition writes only
// the rows that entered (at most Count of them) and keeps the height; Resize sets the height only.
// The pool placed in the scene must hold ceil(H / a) + 1 items; a smaller one makes rows share items.
// A row pitch of 0 or less cannot lay anything out: it is reported once and the call does nothing.

#include "ui/PooledBase.h"

#include "Engine/Vector2.h"

class PooledListBase : public PooledBase
{
public:
    // Pool item 0's height + m_Spacing (asking for item 0 makes it when the pool is empty).
    float ChildHeight();
    float Spacing() const { return m_Spacing; }
    float VertSpacing() const { return m_Spacing; }
    // The list rectangle's height.
    float Height() const;

    void ResetList();
    void Reposition();
    void Resize();
    // The scroll view moved (bound to its value-changed event in the scene).
    void OnScroll();

    template <class L> static Engine::TypeBuilder<L>& RegisterFields(Engine::TypeBuilder<L>&& builder)
    {
        return PooledBase::RegisterFields(builder).Field("m_Spacing", &PooledListBase::m_Spacing);
    }

    // Gap below each row.
    float m_Spacing = 0.0f;

protected:
    PooledListBase() = default;
    Engine::Vector2 PlaceOf(int initializerIndex, const Engine::UI::RectTransform& item) const override;

private:
    struct View
    {
        float Pitch = 0.0f;
        int Rows = 0;
        int Visible = 0;
        int First = 0;
    };
    // False (reported) when nothing can be laid out.
    bool Measure(View& window);
};
