#pragma once

// PooledGridBase: a virtualised grid (PooledGrid<T> gives it its item type). Cells go left to right,
// then downward; an optional end card stands in the cell after the last one, and the content height
// leaves room for a header and a footer.
//
//   grid->Clear();
//   grid->Add(std::make_unique<MyCell>(data));       // one per cell, in reading order
//   grid->ResetList();
//   grid->Reposition(true);
//
// Columns C = floor(window width / item 0's width), at least 1; the gap s = (window width - C x item
// width) / (C + 1) stands left of, between and right of the columns. Both are kept while the window's
// and item 0's widths stay the same and computed again when either changes (a window that has no width
// at the first layout gets its real columns once it has one; a changed column count re-fills the cells
// in view at the next Reposition). Cell i goes to (s + (s + w)(i mod C), -v - (h + v)(i div C)), w and
// h the item's own size, v = m_VertSpacing. Rows R = ceil((cells + 1 with an end card) / C); with
// a = item 0's height + v and p = GetPosition().y, visibleRows = min(R, ceil(H / a) + 1) from the first
// row e = clamp(trunc(p / a), 0, R - visibleRows).
// ResetList hides the end card, fills the cells in view (at most min(n, ceil(H / a + 1) x C)), sets
// the height to max(a R + FooterHeight, H - HeaderHeight) and shows the end card after the last cell;
// Reposition(false) fills the cells that entered, Reposition(true) every cell in view; Resize sets the
// height to a R. The pool placed in the scene must hold ceil(H / a + 1) x C items.

#include "ui/PooledBase.h"

#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class RectTransform;
}

class PooledGridBase : public PooledBase
{
public:
    // Pool item 0's height + m_VertSpacing; its width (asking for item 0 makes it when needed).
    float ChildHeight();
    float ChildWidth();
    int Columns();
    float AlignedXSpacing();
    int Rows();
    float VertSpacing() const { return m_VertSpacing; }
    float Spacing() const { return m_VertSpacing; }
    float FooterHeight() const;
    float HeaderHeight() const;
    float Height() const;

    void ResetList();
    void Reposition(bool refresh);
    void Resize();
    // The scroll view moved (bound to its value-changed event in the scene): Reposition(false).
    void OnScroll();

    template <class L> static Engine::TypeBuilder<L>& RegisterFields(Engine::TypeBuilder<L>&& builder)
    {
        return PooledBase::RegisterFields(builder)
            .Field("m_VertSpacing", &PooledGridBase::m_VertSpacing)
            .Field("m_FooterSpace", &PooledGridBase::m_FooterSpace)
            .Field("m_Footer", &PooledGridBase::m_Footer)
            .Field("m_Header", &PooledGridBase::m_Header);
    }

    // Gap above the first row and between rows.
    float m_VertSpacing = 0.0f;
    // Room below the last row when there is no footer.
    float m_FooterSpace = 0.0f;
    Engine::WeakRef<Engine::UI::RectTransform> m_Footer;
    Engine::WeakRef<Engine::UI::RectTransform> m_Header;

protected:
    PooledGridBase() = default;
    Engine::Vector2 PlaceOf(int initializerIndex, const Engine::UI::RectTransform& item) const override;

private:
    // Computes the columns and gap again when the window's or item 0's width changed; true when the
    // column count changed.
    bool UpdateColumns();
    // Fills the cells in view from the first row (the refresh pass of Reposition).
    void FillView(int firstRow, int count);

    int m_Columns = -1;
    float m_AlignedXSpacing = -1.0f;
    float m_ColumnsWindowWidth = -1.0f;
    float m_ColumnsChildWidth = -1.0f;
    bool m_ColumnsChanged = false;
};
