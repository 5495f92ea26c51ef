#pragma once
// RawImage: a graphic showing a texture (any engine object standing for one, such as a render
// texture) through a UV rectangle.
//
//   raw->SetTexture(renderTexture);          // null shows nothing but the colour
//   raw->SetUVRect({0, 0, 1, 1});

#include "Engine/Rect.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class RawImage final : public Graphic
{
public:
    Object* GetTexture() const { return m_Texture.Get(); }
    void SetTexture(Object* texture);
    Rect GetUVRect() const { return m_UVRect; }
    void SetUVRect(Rect uv);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    friend struct detail::Registration;

    WeakRef<Object> m_Texture;
    Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};
};
} // namespace Engine::UI
