#include "Engine/UI/Graphic.h"

#include "CanvasModule.h"
#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

#include <exception>

namespace Engine::UI
{
Graphic::Graphic() = default;

void Graphic::SetColor(Color color)
{
    if (color.r == m_Color.r && color.g == m_Color.g && color.b == m_Color.b && color.a == m_Color.a)
    {
        return;
    }
    // The draw list holds no colour: only the vertices change.
    m_Color = color;
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool target)
{
    // Read by the raycast itself, not kept in the draw list.
    m_RaycastTarget = target;
}

void Graphic::SetMaterial(Object* material)
{
    m_Material = material;
    SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const
{
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const
{
    return Canvas::FindCanvas(GetGameObject());
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB)
{
    if (!useAlpha && !useRGB)
    {
        return;
    }
    CanvasModule& module = CanvasModule::Get();
    module.StopCrossFades(this);
    if (duration <= 0.0f || !IsActiveAndEnabled())
    {
        Color applied = m_RendererColor;
        if (useRGB)
        {
            applied.r = target.r;
            applied.g = target.g;
            applied.b = target.b;
        }
        if (useAlpha)
        {
            applied.a = target.a;
        }
        m_RendererColor = applied;
        return;
    }
    CrossFade fade;
    fade.Target = this;
    fade.From = m_RendererColor;
    fade.To = target;
    fade.Duration = duration;
    fade.IgnoreTimeScale = ignoreTimeScale;
    fade.UseAlpha = useAlpha;
    fade.UseRGB = useRGB;
    fade.StartFrame = Time::GetFrameCount();
    module.StartCrossFade(fade);
    // The first step is taken at once, with the current frame's delta.
    if (Time::GetFrameCount() > 0)
    {
        module.StepCrossFades(this);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    Color target = m_RendererColor;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true, false);
}

void Graphic::SetRendererColor(Color color)
{
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->StopCrossFades(this);
    }
    m_RendererColor = color;
}

bool Graphic::IsCrossFading() const
{
    const CanvasModule* module = CanvasModule::Current();
    return module != nullptr && module->IsCrossFading(this);
}

void Graphic::SetVerticesDirty()
{
    m_MeshInputsChanged = true;
    SetGeometryDirty();
}

void Graphic::SetGeometryDirty()
{
    m_VerticesDirty = true;
    if (!m_RebuildQueued && IsActiveAndEnabled())
    {
        if (CanvasModule* module = CanvasModule::Current())
        {
            module->QueueGraphicRebuild(this);
            m_RebuildQueued = true;
        }
    }
}

void Graphic::SetLayoutDirty()
{
    if (!IsActiveAndEnabled() || LayoutRebuilder::IsRebuildingLayout())
    {
        return;
    }
    if (RectTransform* rect = GetRectTransform())
    {
        LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
}

void Graphic::SetAllDirty()
{
    SetLayoutDirty();
    SetVerticesDirty();
}

bool Graphic::BuiltFromCurrentInputs() const
{
    const GameObject* go = GetGameObject();
    const RectTransform* rect = go != nullptr ? GetRectTransform() : nullptr;
    if (rect == nullptr || m_BuiltWithModifiers || go->GetComponent<IMeshModifier>() != nullptr)
    {
        return false;
    }
    // Compared as values: a NaN anywhere never matches, so such a graphic is rebuilt.
    const Rect r = rect->GetRect();
    return r.x == m_BuiltRectPosition.x && r.y == m_BuiltRectPosition.y && r.width == m_BuiltRectSize.x &&
           r.height == m_BuiltRectSize.y && m_Color.r == m_BuiltColor.r && m_Color.g == m_BuiltColor.g &&
           m_Color.b == m_BuiltColor.b && m_Color.a == m_BuiltColor.a;
}

void Graphic::Rebuild()
{
    if (!m_VerticesDirty)
    {
        return;
    }
    m_VerticesDirty = false;
    if (!m_MeshInputsChanged && BuiltFromCurrentInputs())
    {
        return;
    }
    m_MeshInputsChanged = false;
    bool failed = false;
    VertexHelper vh;
    try
    {
        OnPopulateMesh(vh);
    }
    catch (...)
    {
        failed = true;
        Debug::LogException(std::current_exception());
    }
    m_BuiltWithModifiers = false;
    if (GameObject* go = GetGameObject())
    {
        for (IMeshModifier* modifier : go->GetComponents<IMeshModifier>())
        {
            m_BuiltWithModifiers = true;
            const auto* behaviour = dynamic_cast<const Behaviour*>(modifier);
            if (behaviour != nullptr && !behaviour->GetEnabled())
            {
                continue;
            }
            try
            {
                modifier->ModifyMesh(vh);
            }
            catch (...)
            {
                failed = true;
                Debug::LogException(std::current_exception());
            }
        }
    }
    m_Vertices = vh.GetVertices();
    ++m_RebuildCount;
    // A build that threw is never kept by the check: the next one tries again.
    m_MeshInputsChanged = m_MeshInputsChanged || failed;
    if (const RectTransform* rect = GetRectTransform())
    {
        const Rect r = rect->GetRect();
        m_BuiltRectPosition = {r.x, r.y};
        m_BuiltRectSize = {r.width, r.height};
    }
    m_BuiltColor = m_Color;
}

const std::vector<UIVertex>& Graphic::GetVertices()
{
    Rebuild();
    return m_Vertices;
}

void Graphic::OnPopulateMesh(VertexHelper& vh)
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        return;
    }
    const Rect r = rect->GetRect();
    vh.AddQuad({r.XMin(), r.YMin()}, {r.XMax(), r.YMax()}, Color32::FromColor(m_Color));
}

void Graphic::OnEnable()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
    {
        Debug::LogError("Graphic on '" + GetName() +
                        "' needs a RectTransform on its object; it draws nothing");
    }
    else if (rect->m_Graphic != nullptr && rect->m_Graphic != this)
    {
        Debug::LogWarning("'" + GetName() + "' has a second graphic; only the first one is drawn");
    }
    else
    {
        rect->m_Graphic = this;
    }
    m_RebuildQueued = false;
    // What may have changed while disabled without telling the graphic (its rectangle) is checked at
    // the canvas update; a change through a setter has already asked for the rebuild.
    SetLayoutDirty();
    SetGeometryDirty();
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

void Graphic::OnDisable()
{
    if (RectTransform* rect = GetRectTransform(); rect != nullptr && rect->m_Graphic == this)
    {
        rect->m_Graphic = nullptr;
    }
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->StopCrossFades(this);
        module->Touch();
        if (!LayoutRebuilder::IsRebuildingLayout())
        {
            if (RectTransform* rect = GetRectTransform())
            {
                LayoutRebuilder::MarkLayoutForRebuild(rect);
            }
        }
    }
}

void Graphic::OnDestroy() {}
} // namespace Engine::UI
