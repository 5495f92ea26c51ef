/*
 * Draws a UI rectangle as one coloured quad, optionally shrunk to the sprite's aspect ratio and,
 * for the filled type, cut to a fraction along one axis. The setters only store a value and mark
 * what has to be rebuilt; OnPopulateMesh later reads that state together with the current
 * rectangle. A sprite change dirties more than the vertices, since the preferred sizes are read
 * from the sprite as well.
 */
#include "Engine/UI/Image.h"

#include "Engine/Mathf.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Sprite.h"

#include <algorithm>

namespace Engine::UI
{
Sprite* Image::GetSprite() const
{
    return m_Sprite.Get();
}

void Image::SetSprite(Sprite* sprite)
{
    // Compares by instance id, with null standing as a default id, so setting the same sprite
    // again dirties nothing.
    if (m_Sprite.GetInstanceID() == (sprite != nullptr ? sprite->GetInstanceID() : InstanceID{}))
    {
        return;
    }
    m_Sprite = sprite;
    SetAllDirty();
}

void Image::SetImageType(Type type)
{
    m_Type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    m_FillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount)
{
    m_FillAmount = Mathf::Clamp01(amount);
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin)
{
    m_FillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise)
{
    m_FillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve)
{
    m_PreserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetNativeSize()
{
    const Sprite* sprite = GetSprite();
    RectTransform* rect = GetRectTransform();
    if (sprite == nullptr || rect == nullptr)
    {
        return;
    }
    // Putting both anchors at one point makes the size delta the full size, not an amount added to
    // a stretched span.
    rect->SetAnchorMax(rect->GetAnchorMin());
    rect->SetSizeDelta(sprite->GetSize());
}

// An image without a sprite asks for no width, so it adds nothing to a layout.
float Image::GetPreferredWidth() const
{
    const Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->GetSize().x : 0.0f;
}

float Image::GetPreferredHeight() const
{
    const Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->GetSize().y : 0.0f;
}

void Image::OnPopulateMesh(VertexHelper& vh)
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        return;
    }
    Rect r = rect->GetRect();
    const Sprite* sprite = GetSprite();
    // Both ratios below divide by these sizes, so a zero on either side skips the fitting and the
    // full rectangle is drawn.
    if (m_PreserveAspect && sprite != nullptr && sprite->GetSize().x > 0.0f && sprite->GetSize().y > 0.0f &&
        r.width != 0.0f && r.height != 0.0f)
    {
        // Shrink the drawn area to the sprite's aspect, around the pivot.
        const float spriteRatio = sprite->GetSize().x / sprite->GetSize().y;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rect->GetPivot();
        // A 200 by 100 sprite (ratio 2) in a 100 by 100 rectangle gets height 50; with pivot.y at
        // 0.5, y moves up by 25 and the quad stays centred.
        if (spriteRatio > rectRatio)
        {
            const float height = r.width / spriteRatio;
            r.y += (r.height - height) * pivot.y;
            r.height = height;
        }
        else
        {
            // Equal ratios also come here and leave the rectangle as it was.
            const float width = r.height * spriteRatio;
            r.x += (r.width - width) * pivot.x;
            r.width = width;
        }
    }
    const Color32 color = Color32::FromColor(m_Color);
    if (m_Type != Type::Filled)
    {
        vh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, color);
        return;
    }
    // A file may hold any amount; the setter clamps, and so does the drawing.
    const float amount = Mathf::Clamp01(m_FillAmount);
    // An empty fill adds no quad at all, rather than one of zero size.
    if (amount <= 0.0f)
    {
        return;
    }
    Vector2 min{r.XMin(), r.YMin()};
    Vector2 max{r.XMax(), r.YMax()};
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    if (m_FillMethod == FillMethod::Horizontal)
    {
        // Origin 1 keeps the max edge fixed, any other value the min edge. With width 200 and
        // amount 0.25, origin 1 gives min.x = max.x - 50 and uvMin.x = 0.75: the texture is cut by
        // the same fraction as the quad, so it is not squeezed.
        if (m_FillOrigin == 1)
        {
            min.x = max.x - r.width * amount;
            uvMin.x = 1.0f - amount;
        }
        else
        {
            max.x = min.x + r.width * amount;
            uvMax.x = amount;
        }
    }
    else if (m_FillMethod == FillMethod::Vertical)
    {
        if (m_FillOrigin == 1)
        {
            min.y = max.y - r.height * amount;
            uvMin.y = 1.0f - amount;
        }
        else
        {
            max.y = min.y + r.height * amount;
            uvMax.y = amount;
        }
    }
    vh.AddQuad(min, max, color, uvMin, uvMax);
}
} // namespace Engine::UI
