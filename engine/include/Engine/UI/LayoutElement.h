#pragma once
// LayoutElement: overrides the layout sizes of its object (priority 1, above images, texts and
// groups). A value below 0 leaves that size to the other elements; m_IgnoreLayout makes the parent's
// layout group leave the object out.
//
//   auto* e = rt->GetGameObject()->AddComponent<Engine::UI::LayoutElement>();
//   e->SetPreferredHeight(80); e->SetFlexibleWidth(1);

#include "Engine/Behaviour.h"
#include "Engine/UI/ILayoutElement.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class LayoutElement final : public Behaviour, public ILayoutElement, public ILayoutIgnorer
{
public:
    bool GetIgnoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool ignore);
    float GetMinWidth() const override { return m_MinWidth; }
    void SetMinWidth(float value);
    float GetMinHeight() const override { return m_MinHeight; }
    void SetMinHeight(float value);
    float GetPreferredWidth() const override { return m_PreferredWidth; }
    void SetPreferredWidth(float value);
    float GetPreferredHeight() const override { return m_PreferredHeight; }
    void SetPreferredHeight(float value);
    float GetFlexibleWidth() const override { return m_FlexibleWidth; }
    void SetFlexibleWidth(float value);
    float GetFlexibleHeight() const override { return m_FlexibleHeight; }
    void SetFlexibleHeight(float value);
    int GetLayoutPriority() const override { return m_LayoutPriority; }
    void SetLayoutPriority(int priority);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::Registration;
    void Changed();

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    int m_LayoutPriority = 1;
};
} // namespace Engine::UI
