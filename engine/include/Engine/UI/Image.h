#pragma once
// Image: a graphic showing a sprite (or a plain coloured rectangle without one). Simple, sliced and
// tiled images fill their rectangle; a filled image shows the part given by its fill method, origin
// and amount. Its preferred size is the sprite's size (0 without a sprite).
//
//   image->SetSprite(Engine::UI::Sprite::Create("Bar", {200, 20}));
//   image->SetImageType(Engine::UI::Image::Type::Filled);
//   image->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
//   image->SetFillAmount(0.25f);            // clamped to [0, 1]
//
// Vertex list: one quad over the rectangle; a horizontal or vertical fill cuts the quad at the amount
// from its origin (left/bottom for origin 0, right/top for 1). Radial fills keep the whole quad (the
// amount is kept and shown by the view tree); an amount of 0 gives no vertices.

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/Sprite.h"
#include "Engine/UI/UIEnumField.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class Image : public Graphic, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled,
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360,
    };

    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);
    Type GetImageType() const { return m_Type; }
    void SetImageType(Type type);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Sets the size delta to the sprite's size.
    void SetNativeSize();

    float GetMinWidth() const override { return 0.0f; }
    float GetPreferredWidth() const override;
    float GetFlexibleWidth() const override { return -1.0f; }
    float GetMinHeight() const override { return 0.0f; }
    float GetPreferredHeight() const override;
    float GetFlexibleHeight() const override { return -1.0f; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    friend struct detail::Registration;

    WeakRef<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::Image::Type, {0, "Simple"}, {1, "Sliced"}, {2, "Tiled"}, {3, "Filled"})
ENGINE_UI_ENUM_FIELD(Engine::UI::Image::FillMethod, {0, "Horizontal"}, {1, "Vertical"}, {2, "Radial90"},
                     {3, "Radial180"}, {4, "Radial360"})
