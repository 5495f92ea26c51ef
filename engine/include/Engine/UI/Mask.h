#pragma once
// Mask and RectMask2D: clip what lies below an object to the object's rectangle. Pointers outside the
// rectangle do not reach graphics below it (nor the mask's own graphic), and the view tree marks
// elements wholly outside it as clipped. A Mask uses the graphic on its object as its shape and shows
// that graphic only with m_ShowMaskGraphic; a RectMask2D needs no graphic. Both clip to the rectangle's
// axis-aligned screen bounds.
//
//   viewport->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();

#include "Engine/Behaviour.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class Mask final : public Behaviour
{
public:
    bool GetShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool show);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::Registration;
    friend class RectMask2D;
    // Records the clipper on its object's RectTransform (or drops it).
    static void Attach(Behaviour* clipper, bool on);

    bool m_ShowMaskGraphic = true;
};

class RectMask2D final : public Behaviour
{
protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Engine::UI
