/*
 * Keeps a UI element's vertices up to date and rebuilds them lazily. Setters mark the graphic
 * dirty and queue it with the CanvasModule; Rebuild then fills a vertex helper through
 * OnPopulateMesh, runs the object's mesh modifiers over it and stores the result. Two flags steer
 * this: m_VerticesDirty asks for a check, m_MeshInputsChanged forces a real build. Cross fades
 * stay off that path: they work on m_RendererColor, which does not dirty the mesh. OnEnable and
 * OnDisable claim and release the single graphic slot on the RectTransform.
 */
#include "Engine/UI/Graphic.h"

#include "CanvasModule.h"
#include "Engine/Debug.h"
#include "Engine/HierarchyGeneration.h"
#include "Engine/Time.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

#include <exception>

namespace Engine::UI
{
namespace
{
// The vertex helper rebuilds fill, kept so that its storage is reused from one build to the next. A
// build started while another one fills it (a populate or modifier rebuilding another graphic) uses a
// helper of its own.
VertexHelper s_SharedHelper;
bool s_SharedHelperInUse = false;

class BuildHelper
{
public:
    // The flag is read before it is set, so the outermost build takes the shared helper and a
    // build nested inside it falls back to m_Own.
    BuildHelper() : m_Shared(!s_SharedHelperInUse)
    {
        if (m_Shared)
        {
            s_SharedHelperInUse = true;
            s_SharedHelper.Clear();
        }
    }
    ~BuildHelper()
    {
        if (m_Shared)
        {
            s_SharedHelperInUse = false;
        }
    }
    // A copy would clear the in-use flag on destruction while the first owner is still filling the
    // shared helper.
    BuildHelper(const BuildHelper&) = delete;
    BuildHelper& operator=(const BuildHelper&) = delete;

    VertexHelper& Get() { return m_Shared ? s_SharedHelper : m_Own; }

private:
    bool m_Shared;
    VertexHelper m_Own;
};
} // namespace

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
    // There is no comparison with the old material: setting the same one again still asks for a
    // rebuild.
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
    // Comes before the immediate branch, so a fade already running cannot overwrite the colour
    // applied there.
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
    // Starts from the current renderer colour, so a fade that replaces a half-finished one
    // continues from where that one stood.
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
    // The red, green and blue taken here have no effect, because useRGB is passed as false.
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
    // Inputs such as the material are not among the values BuiltFromCurrentInputs compares, so
    // this flag makes Rebuild build without consulting it.
    m_MeshInputsChanged = true;
    SetGeometryDirty();
}

void Graphic::SetGeometryDirty()
{
    m_VerticesDirty = true;
    // m_RebuildQueued keeps the graphic from being queued twice. While it is disabled just the
    // dirty flag is kept, and OnEnable does the queueing later.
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
    // Requests made during a layout rebuild are dropped, so a layout pass that resizes graphics
    // does not ask for yet another pass.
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

const std::vector<Graphic::FoundModifier>& Graphic::Modifiers() const
{
    // The list is reused until the hierarchy generation moves on. Disabled modifiers stay in it,
    // because Rebuild tests the enabled state at each build.
    if (m_ModifiersGeneration != HierarchyGeneration::Current())
    {
        m_Modifiers.clear();
        if (const GameObject* go = GetGameObject())
        {
            for (IMeshModifier* modifier : go->GetComponents<IMeshModifier>())
            {
                m_Modifiers.push_back({modifier, dynamic_cast<const Behaviour*>(modifier)});
            }
        }
        m_ModifiersGeneration = HierarchyGeneration::Current();
    }
    return m_Modifiers;
}

bool Graphic::BuiltFromCurrentInputs() const
{
    const GameObject* go = GetGameObject();
    const RectTransform* rect = go != nullptr ? GetRectTransform() : nullptr;
    // With modifiers the mesh depends on inputs that are not recorded here, so it is built again.
    // m_BuiltWithModifiers covers the case where the last modifier has gone but its effect is
    // still in the stored vertices.
    if (rect == nullptr || m_BuiltWithModifiers || !Modifiers().empty())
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
    // Cleared before the build, so a setter called from within a populate or a modifier leaves the
    // flag raised for the next rebuild.
    m_VerticesDirty = false;
    if (!m_MeshInputsChanged && BuiltFromCurrentInputs())
    {
        return;
    }
    m_MeshInputsChanged = false;
    bool failed = false;
    BuildHelper helper;
    VertexHelper& vh = helper.Get();
    try
    {
        OnPopulateMesh(vh);
    }
    catch (...)
    {
        failed = true;
        Debug::LogException(std::current_exception());
    }
    // A copy: a modifier may add or destroy components while it runs.
    const std::vector<FoundModifier> modifiers = Modifiers();
    m_BuiltWithModifiers = !modifiers.empty();
    for (const FoundModifier& found : modifiers)
    {
        if (found.AsBehaviour != nullptr && !found.AsBehaviour->GetEnabled())
        {
            continue;
        }
        try
        {
            found.Modifier->ModifyMesh(vh);
        }
        catch (...)
        {
            failed = true;
            Debug::LogException(std::current_exception());
        }
    }
    // Reached after an exception too: the graphic then keeps whatever the helper holds by this
    // point.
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

// Builds first when dirty. The reference is to the member itself, so a later rebuild changes what
// the caller sees through it.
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
    // A flag left over from before the disable would stop SetGeometryDirty from queueing the
    // graphic again.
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
    // The slot is cleared just by the graphic that holds it, so disabling a second graphic leaves
    // the first one registered.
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
                // Marked directly, because SetLayoutDirty returns early for a graphic that is not
                // active and enabled.
                LayoutRebuilder::MarkLayoutForRebuild(rect);
            }
        }
    }
}

void Graphic::OnDestroy() {}
} // namespace Engine::UI
