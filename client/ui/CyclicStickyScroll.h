#pragma once

// CyclicStickyScroll: an endless carousel over a horizontal scroll view whose content holds three
// equal pages side by side (x = 0 shows the previous page, -W the current one, -2W the next). Once the
// finger is lifted it snaps: past a third of a page to the left it settles on the next page, past a
// third to the right on the previous one, otherwise back on the middle. A settled page change jumps
// the content back to the middle page, moves Index by one (wrapping into [0, MaxIndex)) and calls
// OnClamp with it; the owner then refills its three pages with the entries at Index - 1, Index and
// Index + 1.
//
//   carousel->Index = shownEntry; carousel->MaxIndex = entries.size();
//   carousel->OnClamp.AddListener([this](int index) { FillPages(index); });
//
// While snapping the scroll view's velocity is zeroed every frame and the content moves toward its
// destination at m_SnapSpeed content units per second (game time), never past it; it has settled
// within 0.05. A new press during a snap hands the content back to the finger; the index moves once
// per snap.

#include "ui/ButtonBase.h"

#include "Engine/UI/UIEvent.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Engine::UI
{
class ScrollRect;
}

class CyclicStickyScroll final : public ButtonBase
{
public:
    // Registers the component type "CyclicStickyScroll" and its fields for scene and prefab files.
    static void RegisterType();

    bool IsMoving() const { return m_Moving; }
    bool IndexChanged() const { return m_IndexChanged; }
    Engine::Vector2 DestinationPosition() const { return m_DestinationPosition; }

    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;
    float m_SnapSpeed = 0.0f;
    // The current entry.
    std::int32_t Index = 0;
    // The number of entries; the index wraps with it.
    std::int32_t MaxIndex = 0;
    // Called with the new index each time a page change settles.
    Engine::UI::UIEvent<int> OnClamp;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector2 m_DestinationPosition;
    std::int32_t m_NewIndex = 0;
    bool m_IndexChanged = false;
    bool m_Moving = false;
    float m_ThirdWidth = 0.0f;
    float m_Width = 0.0f;
};
