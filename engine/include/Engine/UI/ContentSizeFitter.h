#pragma once
// ContentSizeFitter: sizes its own rectangle (with the current anchors) to the min or preferred size
// of the layout elements on its object, per axis. It acts in the layout passes: at the next canvas
// update after it is enabled or changed, on LayoutRebuilder::ForceRebuildLayoutImmediate, or when its
// owner calls SetLayoutHorizontal / SetLayoutVertical directly.
//
//   auto* fit = text->GetGameObject()->AddComponent<Engine::UI::ContentSizeFitter>();
//   fit->SetVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
//   fit->SetLayoutVertical();                 // the height follows the text now

#include "Engine/Behaviour.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/UIEnumField.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class ContentSizeFitter final : public Behaviour, public ILayoutSelfController
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

    FitMode GetHorizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode mode);
    FitMode GetVerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::Registration;
    void SetDirty();
    void FitAlongAxis(int axis);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::ContentSizeFitter::FitMode, {0, "Unconstrained"}, {1, "MinSize"},
                     {2, "PreferredSize"})
