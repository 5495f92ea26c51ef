/*
 * Turns the canvas hierarchies into one flat draw list, back to front, and answers pointer
 * raycasts from it. PerformUpdate refreshes the list, runs the queued layout rebuilds, then the
 * graphic rebuilds, and refreshes again; pointer input is handed over in OnPreUpdate and cross
 * fades step in OnUpdate. An unforced refresh is skipped while version and size epoch match the
 * last build. Traverse fills one batch per drawn root canvas or separately sorted nested canvas,
 * and the batches are then sorted and joined. The rebuild queues hold weak references, so objects
 * may die while they wait.
 */
#include "CanvasModule.h"

#include "Engine/Debug.h"
#include "Engine/Plane.h"
#include "Engine/Ray.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/World/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Engine::UI
{
namespace
{
CanvasModule* s_Current = nullptr;

// Disjoint rectangles give a size of zero, not a negative one: x ranges 0..10 and 6..20 give 6
// with width 4, while 0..5 and 6..20 give 6 with width 0.
Rect Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.XMin(), b.XMin());
    const float y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Compares bytes, not values: a NaN with the same bits counts as unchanged, and 0 against -0 as
// changed, which costs only a recompute. T must have no padding.
template <typename T>
bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Counts ancestors, so a root has depth 0; RunLayoutRebuilds sorts by it.
int Depth(const Transform* transform)
{
    int depth = 0;
    for (const Transform* t = transform->GetParent(); t != nullptr; t = t->GetParent())
    {
        ++depth;
    }
    return depth;
}
} // namespace

CanvasModule::CanvasModule()
{
    s_Current = this;
}

CanvasModule::~CanvasModule()
{
    // A newer module may have taken the slot by now, and it must stay.
    if (s_Current == this)
    {
        s_Current = nullptr;
    }
}

CanvasModule* CanvasModule::Current()
{
    return s_Current;
}

CanvasModule& CanvasModule::Get()
{
    return RuntimeModule::Get<CanvasModule>();
}

// Asking for the epoch is also what detects changes nobody reports: it polls the screen size and
// the camera views and raises the epoch before returning it. RefreshDrawList compares the value
// with the one of its last build.
std::uint64_t CanvasModule::GetSizeEpoch()
{
    const int width = Screen::GetWidth();
    const int height = Screen::GetHeight();
    if (width != m_ScreenWidth || height != m_ScreenHeight)
    {
        m_ScreenWidth = width;
        m_ScreenHeight = height;
        BumpSizeEpoch();
    }
    CheckCameraViews();
    return m_SizeEpoch;
}

void CanvasModule::CheckCameraViews()
{
    // The list of camera canvases is kept between calls and rebuilt only when the flag has been
    // cleared, since this runs with each epoch query.
    if (!m_CameraCanvasesKnown)
    {
        m_CameraCanvases.clear();
        for (Canvas* canvas : m_Canvases)
        {
            if (IsAlive(canvas) && canvas->GetRenderMode() == RenderMode::ScreenSpaceCamera)
            {
                m_CameraCanvases.push_back(canvas);
            }
        }
        m_CameraCanvasesKnown = true;
    }
    bool changed = false;
    for (Canvas* canvas : m_CameraCanvases)
    {
        if (!IsAlive(canvas))
        {
            continue;
        }
        const World::Camera* camera = canvas->IsRootCanvas() ? canvas->GetEventCamera() : nullptr;
        Vector2 pixels;
        if (camera != nullptr)
        {
            const Rect view = camera->GetPixelRect();
            pixels = {view.width, view.height};
        }
        const bool bound = camera != nullptr;
        // Losing a camera matters as much as a resize, because Canvas::GetPixelSize then falls
        // back to the screen; so bound is compared along with the pixels.
        if (bound != canvas->m_ViewBound || pixels.x != canvas->m_ViewPixels.x ||
            pixels.y != canvas->m_ViewPixels.y)
        {
            canvas->m_ViewBound = bound;
            canvas->m_ViewPixels = pixels;
            changed = true;
        }
    }
    if (changed)
    {
        BumpSizeEpoch();
    }
}

void CanvasModule::AddCanvas(Canvas* canvas)
{
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end())
    {
        m_Canvases.push_back(canvas);
    }
    BumpSizeEpoch();
}

void CanvasModule::RemoveCanvas(Canvas* canvas)
{
    m_Canvases.erase(std::remove(m_Canvases.begin(), m_Canvases.end(), canvas), m_Canvases.end());
    BumpSizeEpoch();
}

void CanvasModule::AddEventSystem(EventSystem* system)
{
    // Removing first avoids a duplicate and moves a re-added system to the back, where
    // GetCurrentEventSystem picks it.
    RemoveEventSystem(system);
    m_EventSystems.push_back(system);
}

void CanvasModule::RemoveEventSystem(EventSystem* system)
{
    m_EventSystems.erase(std::remove(m_EventSystems.begin(), m_EventSystems.end(), system),
                         m_EventSystems.end());
}

EventSystem* CanvasModule::GetCurrentEventSystem() const
{
    return m_EventSystems.empty() ? nullptr : m_EventSystems.back();
}

void CanvasModule::MarkLayoutRoot(RectTransform* root)
{
    // A root is queued once, however often it is marked before the next rebuild.
    for (const WeakRef<RectTransform>& queued : m_LayoutRoots)
    {
        if (queued.GetInstanceID() == root->GetInstanceID())
        {
            return;
        }
    }
    m_LayoutRoots.emplace_back(root);
}

// Does not look for duplicates; m_RebuildQueued on the graphic, reset in RunGraphicRebuilds, marks
// one that is already waiting.
void CanvasModule::QueueGraphicRebuild(Graphic* graphic)
{
    m_GraphicRebuilds.emplace_back(graphic);
}

void CanvasModule::StartCrossFade(CrossFade fade)
{
    // A graphic has one fade at a time: two running together would write the same renderer colour
    // in turn.
    StopCrossFades(fade.Target.Get());
    m_CrossFades.push_back(std::move(fade));
}

void CanvasModule::StopCrossFades(const Graphic* graphic)
{
    m_CrossFades.erase(std::remove_if(m_CrossFades.begin(), m_CrossFades.end(),
                                      [graphic](const CrossFade& fade)
                                      {
                                          Graphic* target = fade.Target.Get();
                                          return target == nullptr || target == graphic;
                                      }),
                       m_CrossFades.end());
}

bool CanvasModule::IsCrossFading(const Graphic* graphic) const
{
    return std::any_of(m_CrossFades.begin(), m_CrossFades.end(),
                       [graphic](const CrossFade& fade) { return fade.Target.Get() == graphic; });
}

// With a null argument this steps all fades except those started in the current frame, so that
// they do not take in a delta from before they began. With a graphic given, it steps that one at
// once.
void CanvasModule::StepCrossFades(const Graphic* only)
{
    // Stepping writes the renderer colour only (no callbacks), so the list cannot change meanwhile.
    for (CrossFade& fade : m_CrossFades)
    {
        Graphic* target = fade.Target.Get();
        if (target == nullptr || (only != nullptr && target != only) ||
            (only == nullptr && fade.StartFrame == Time::GetFrameCount()))
        {
            continue;
        }
        fade.Elapsed += fade.IgnoreTimeScale ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime();
        // With duration 0.5 and 0.25 elapsed, t is 0.5; past the end it stays at 1, and a zero
        // duration goes straight to the target colour without dividing.
        const float t = fade.Duration > 0.0f ? std::min(1.0f, fade.Elapsed / fade.Duration) : 1.0f;
        const Color blended = Color::Lerp(fade.From, fade.To, t);
        Color current = target->m_RendererColor;
        // Channels outside the fade keep what the renderer colour already has, so a fade of alpha
        // alone leaves red, green and blue untouched.
        if (fade.UseRGB)
        {
            current.r = blended.r;
            current.g = blended.g;
            current.b = blended.b;
        }
        if (fade.UseAlpha)
        {
            current.a = blended.a;
        }
        // A colour is not part of the draw list: a fade leaves it as it is.
        target->m_RendererColor = current;
    }
    m_CrossFades.erase(std::remove_if(m_CrossFades.begin(), m_CrossFades.end(),
                                      [](const CrossFade& fade) {
                                          return fade.Target.Get() == nullptr ||
                                                 fade.Elapsed >= fade.Duration;
                                      }),
                       m_CrossFades.end());
}

void CanvasModule::RunLayoutRebuilds()
{
    if (m_LayoutRoots.empty())
    {
        return;
    }
    std::vector<RectTransform*> roots;
    for (const WeakRef<RectTransform>& ref : m_LayoutRoots)
    {
        // Roots that died or are inactive are dropped from the queue, not kept for later.
        if (RectTransform* rect = ref.Get(); rect != nullptr && rect->GetGameObject()->GetActiveInHierarchy())
        {
            roots.push_back(rect);
        }
    }
    // Emptied before the rebuilds run, so a root marked during a rebuild stays queued for the next
    // pass.
    m_LayoutRoots.clear();
    // Parents first: a parent's layout sets the sizes its children lay out in.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b)
                     { return Depth(a->GetTransform()) < Depth(b->GetTransform()); });
    for (RectTransform* root : roots)
    {
        if (IsAlive(root))
        {
            LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        }
    }
}

void CanvasModule::RunGraphicRebuilds()
{
    std::vector<WeakRef<Graphic>> pending;
    // Swapping gives a fixed list to walk; graphics queued during a Rebuild land in the emptied
    // member and wait for the next run.
    pending.swap(m_GraphicRebuilds);
    for (const WeakRef<Graphic>& ref : pending)
    {
        if (Graphic* graphic = ref.Get())
        {
            // Reset before Rebuild, so that the graphic can be queued again from inside it, and
            // also for disabled graphics, which would otherwise stay marked as queued.
            graphic->m_RebuildQueued = false;
            if (graphic->IsActiveAndEnabled())
            {
                graphic->Rebuild();
            }
        }
    }
}

void CanvasModule::PerformUpdate()
{
    // The first refresh notices sizes that changed unreported, so that their layouts rebuild now.
    RefreshDrawList(false);
    RunLayoutRebuilds();
    RunGraphicRebuilds();
    RefreshDrawList(false);
}

// Updates a rectangle's size and world matrix, adds its draw entry if collect is set, then visits
// its active children. batch is an index into m_Batches, not a reference, because nested canvases
// push batches and may reallocate the vector. SIZE_MAX means not drawn, though positions and sizes
// are still updated. inherited is passed by value, so a mask or group affects its own subtree and
// not its siblings.
void CanvasModule::Traverse(RectTransform* rect, const Matrix4x4& parentWorld, const Rect& parentRect,
                            Inherited inherited, std::size_t batch, bool collect, bool invalidate)
{
    rect->Adopt();
    if (invalidate)
    {
        rect->m_SizeValid = false;
    }
    // The position depends on the parent's rectangle and is read back just below, so this has to
    // come first.
    rect->ApplyLocalPosition(parentRect);
    Transform* transform = rect->GetTransform();
    const Vector3 position = transform->GetLocalPosition();
    const Quaternion rotation = transform->GetLocalRotation();
    const Vector3 scale = transform->GetLocalScale();
    // The same inputs give the same product, bit for bit: most rectangles keep theirs between updates.
    if (!rect->m_WorldKnown || !SameBits(rect->m_WorldFromParent, parentWorld) ||
        !SameBits(rect->m_WorldFromPosition, position) || !SameBits(rect->m_WorldFromRotation, rotation) ||
        !SameBits(rect->m_WorldFromScale, scale))
    {
        rect->m_World = parentWorld * Matrix4x4::TRS(position, rotation, scale);
        rect->m_WorldFromParent = parentWorld;
        rect->m_WorldFromPosition = position;
        rect->m_WorldFromRotation = rotation;
        rect->m_WorldFromScale = scale;
        rect->m_WorldKnown = true;
    }
    const Matrix4x4 world = rect->m_World;
    const Rect local = rect->GetRect();
    // The first visit has no earlier size to compare with, so it notifies nothing.
    if (rect->m_HasUpdatedSize &&
        (local.width != rect->m_UpdatedSize.x || local.height != rect->m_UpdatedSize.y))
    {
        // A size change nothing reported (the screen, a parent moved by the core Transform).
        rect->NotifyDimensionsChanged();
    }
    rect->m_HasUpdatedSize = true;
    rect->m_UpdatedSize = local.Size();

    if (Canvas* canvas = rect->m_Canvas; canvas != nullptr && collect && batch != SIZE_MAX &&
                                         canvas->GetOverrideSorting() && !canvas->IsRootCanvas())
    {
        // A nested canvas with its own sorting draws in a batch of its own; masks and groups above it
        // no longer filter its raycasts.
        Batch nested = NewBatch();
        nested.Camera = m_Batches[batch].Camera;
        nested.CameraDepth = m_Batches[batch].CameraDepth;
        nested.Layer = Canvas::GetSortingLayerIndex(canvas->GetSortingLayerName());
        nested.Order = canvas->GetSortingOrder();
        // Batches that tie on camera, layer and order are drawn in the order they were created.
        nested.Sequence = static_cast<int>(m_Batches.size());
        m_Batches.push_back(std::move(nested));
        batch = m_Batches.size() - 1;
        inherited = Inherited{};
    }
    if (CanvasGroup* group = rect->m_Group)
    {
        // A group that ignores its parents starts afresh; otherwise a single group above with
        // blocking turned off turns it off for everything below.
        inherited.Blocks = group->GetIgnoreParentGroups() ? group->GetBlocksRaycasts()
                                                          : inherited.Blocks && group->GetBlocksRaycasts();
    }

    // Through a camera, the corners are projected onto the screen; otherwise world space is the screen.
    const World::Camera* camera = batch != SIZE_MAX ? m_Batches[batch].Camera : nullptr;
    auto onScreen = [&world, camera](Vector3 corner)
    {
        const Vector3 point = world.MultiplyPoint(corner);
        return camera != nullptr ? camera->WorldToScreenPoint(point) : point;
    };
    const Vector3 c0 = onScreen({local.XMin(), local.YMin(), 0.0f});
    const Vector3 c1 = onScreen({local.XMin(), local.YMax(), 0.0f});
    const Vector3 c2 = onScreen({local.XMax(), local.YMax(), 0.0f});
    const Vector3 c3 = onScreen({local.XMax(), local.YMin(), 0.0f});
    // The bounds are the box around all four projected corners, so a rotated rectangle can get a
    // box larger than itself; EntryContains tests such a rectangle by its axes instead.
    const float minX = std::min({c0.x, c1.x, c2.x, c3.x});
    const float maxX = std::max({c0.x, c1.x, c2.x, c3.x});
    const float minY = std::min({c0.y, c1.y, c2.y, c3.y});
    const float maxY = std::max({c0.y, c1.y, c2.y, c3.y});
    const Rect bounds{minX, minY, maxX - minX, maxY - minY};

    bool clips = false;
    if (Behaviour* clipper = rect->m_Clipper)
    {
        // A RectMask2D clips by itself; another clipper only while the graphic on the same
        // rectangle is enabled.
        clips = dynamic_cast<RectMask2D*>(clipper) != nullptr ||
                (rect->m_Graphic != nullptr && rect->m_Graphic->IsActiveAndEnabled());
    }
    if (clips)
    {
        // Nested masks narrow the clip. It is set before this rectangle's own entry is made, which
        // is therefore clipped too.
        inherited.Clip = inherited.HasClip ? Intersect(inherited.Clip, bounds) : bounds;
        inherited.HasClip = true;
    }

    if (collect && batch != SIZE_MAX && rect->m_Graphic != nullptr && rect->m_Graphic->IsActiveAndEnabled())
    {
        DrawEntry entry;
        entry.Target = rect->m_Graphic;
        entry.Owner = rect->GetGameObject();
        entry.ScreenBounds = bounds;
        // With both cross terms zero the screen bounds are the rectangle itself, and hit tests can
        // use them directly.
        entry.AxisAligned = world.Get(1, 0) == 0.0f && world.Get(0, 1) == 0.0f;
        const Vector3 origin = world.MultiplyPoint({0.0f, 0.0f, 0.0f});
        entry.Origin = {origin.x, origin.y};
        entry.AxisX = {world.Get(0, 0), world.Get(1, 0)};
        entry.AxisY = {world.Get(0, 1), world.Get(1, 1)};
        entry.LocalRect = local;
        entry.HasClip = inherited.HasClip;
        entry.Clip = inherited.Clip;
        entry.BlocksRaycasts = inherited.Blocks;
        entry.SortingLayer = m_Batches[batch].Layer;
        entry.SortingOrder = m_Batches[batch].Order;
        if (camera != nullptr)
        {
            // Under a camera the projection may distort the rectangle, so hit tests use a ray and
            // the world axes instead of the bounds.
            entry.AxisAligned = false;
            entry.ThroughCamera = true;
            entry.Camera = m_Batches[batch].Camera;
            entry.WorldOrigin = world.MultiplyPoint({0.0f, 0.0f, 0.0f});
            entry.WorldAxisX = world.MultiplyVector({1.0f, 0.0f, 0.0f});
            entry.WorldAxisY = world.MultiplyVector({0.0f, 1.0f, 0.0f});
        }
        // A parent is added before its children, so within a batch it lies under them.
        m_Batches[batch].Entries.push_back(entry);
    }

    for (RectTransform* childRect : rect->GetChildRects())
    {
        const GameObject* go = childRect->GetGameObject();
        if (go != nullptr && !childRect->IsDestroyed() && go->GetActiveInHierarchy())
        {
            Traverse(childRect, world, local, inherited, batch, collect, invalidate);
        }
    }
}

// Reuses entry storage from an earlier build, so that frequent rebuilds need not allocate each
// time.
CanvasModule::Batch CanvasModule::NewBatch()
{
    Batch batch;
    if (!m_SpareEntries.empty())
    {
        batch.Entries = std::move(m_SpareEntries.back());
        m_SpareEntries.pop_back();
        batch.Entries.clear();
    }
    return batch;
}

void CanvasModule::RefreshDrawList(bool force)
{
    const std::uint64_t epoch = GetSizeEpoch();
    // m_Building also stops a hook called during the walk from starting a second build over the
    // same batches.
    if (m_Building || (!force && m_DrawListVersion == m_Version && m_DrawListEpoch == epoch))
    {
        return;
    }
    m_Building = true;
    m_Batches.clear();
    // A canvas may be disabled by a hook while the list is built: walk a copy.
    const std::vector<Canvas*> canvases = m_Canvases;
    for (Canvas* canvas : canvases)
    {
        if (!IsAlive(canvas) || !canvas->IsRootCanvas())
        {
            continue;
        }
        RectTransform* rect = canvas->GetRectTransform();
        if (rect == nullptr)
        {
            continue;
        }
        Transform* parent = rect->GetTransform()->GetParent();
        const Matrix4x4 parentWorld =
            parent != nullptr ? parent->GetLocalToWorldMatrix() : Matrix4x4::Identity();
        // Overlays (and ScreenSpaceCamera canvases without a usable camera) are drawn on the screen;
        // canvases with a camera only when that camera renders to the screen.
        World::Camera* camera = canvas->GetEventCamera();
        const bool overlay = camera == nullptr && canvas->IsScreenCanvas();
        const bool seen =
            camera != nullptr && camera->IsActiveAndEnabled() && camera->GetTargetTexture() == nullptr;
        const bool drawn = overlay || seen;
        std::size_t batch = SIZE_MAX;
        if (drawn)
        {
            Batch root = NewBatch();
            root.Camera = seen ? camera : nullptr;
            root.CameraDepth = seen ? camera->GetDepth() : 0.0f;
            root.Layer = Canvas::GetSortingLayerIndex(canvas->GetSortingLayerName());
            root.Order = canvas->GetSortingOrder();
            root.Sequence = static_cast<int>(m_Batches.size());
            m_Batches.push_back(std::move(root));
            batch = m_Batches.size() - 1;
        }
        // Undrawn root canvases are walked as well, which keeps their sizes and matrices current;
        // force also makes each visited rectangle drop its cached size.
        Traverse(rect, parentWorld, Rect{}, Inherited{}, batch, drawn, force);
    }
    std::stable_sort(m_Batches.begin(), m_Batches.end(),
                     [](const Batch& a, const Batch& b)
                     {
                         // What cameras draw lies under the overlays, cameras by depth.
                         const bool aCamera = a.Camera != nullptr;
                         const bool bCamera = b.Camera != nullptr;
                         if (aCamera != bCamera)
                         {
                             return aCamera;
                         }
                         if (aCamera && a.CameraDepth != b.CameraDepth)
                         {
                             return a.CameraDepth < b.CameraDepth;
                         }
                         // Lower layers, then lower orders go first and so lie underneath;
                         // Sequence settles the ties.
                         if (a.Layer != b.Layer)
                         {
                             return a.Layer < b.Layer;
                         }
                         if (a.Order != b.Order)
                         {
                             return a.Order < b.Order;
                         }
                         return a.Sequence < b.Sequence;
                     });
    m_DrawList.clear();
    for (Batch& batch : m_Batches)
    {
        m_DrawList.insert(m_DrawList.end(), batch.Entries.begin(), batch.Entries.end());
        // The elements go but the capacity stays, ready for NewBatch.
        batch.Entries.clear();
        m_SpareEntries.push_back(std::move(batch.Entries));
    }
    m_Batches.clear();
    m_DrawListVersion = m_Version;
    m_DrawListEpoch = m_SizeEpoch;
    m_Building = false;
}

bool CanvasModule::EntryContains(const DrawEntry& entry, Vector2 p)
{
    if (entry.ThroughCamera)
    {
        const World::Camera* camera = entry.Camera.Get();
        if (camera == nullptr || !camera->GetPixelRect().Contains(p))
        {
            return false;
        }
        // Axes that are parallel or of zero length span no plane, so there is no point to hit.
        const Vector3 normal = Vector3::Cross(entry.WorldAxisX, entry.WorldAxisY);
        const Ray ray = camera->ScreenPointToRay(p);
        float enter = 0.0f;
        if (normal.SqrMagnitude() < 1e-20f || !Plane(normal, entry.WorldOrigin).Raycast(ray, enter))
        {
            return false;
        }
        const Vector3 hit = ray.GetPoint(enter);
        const float depth = camera->WorldToScreenPoint(hit).z;
        // What lies before the near plane or beyond the far plane is not drawn and must not be hit
        // either.
        if (depth < camera->GetNearClipPlane() || depth > camera->GetFarClipPlane())
        {
            return false;
        }
        // Solve hit = origin + a * axisX + b * axisY for the local point (a, b).
        const Vector3 d = hit - entry.WorldOrigin;
        const float xx = Vector3::Dot(entry.WorldAxisX, entry.WorldAxisX);
        const float xy = Vector3::Dot(entry.WorldAxisX, entry.WorldAxisY);
        const float yy = Vector3::Dot(entry.WorldAxisY, entry.WorldAxisY);
        const float dx = Vector3::Dot(d, entry.WorldAxisX);
        const float dy = Vector3::Dot(d, entry.WorldAxisY);
        // Solved with dot products, because the axes need not be perpendicular or of unit length.
        // Axes (2, 0, 0) and (0, 3, 0) with d = (4, 6, 0) give xx 4, yy 9, dx 8, dy 18, det 36 and
        // the local point (2, 2).
        const float det = xx * yy - xy * xy;
        if (!(std::fabs(det) > 0.0f))
        {
            return false;
        }
        const Vector2 local{(dx * yy - dy * xy) / det, (dy * xx - dx * xy) / det};
        return std::isfinite(local.x) && std::isfinite(local.y) && entry.LocalRect.Contains(local);
    }
    if (entry.AxisAligned)
    {
        return entry.ScreenBounds.Contains(p);
    }
    // Solve p = origin + a * axisX + b * axisY for the local point (a, b).
    const float det = entry.AxisX.x * entry.AxisY.y - entry.AxisY.x * entry.AxisX.y;
    if (std::fabs(det) < 1e-12f)
    {
        return false;
    }
    const Vector2 d = p - entry.Origin;
    // For a quarter turn with AxisX (0, 1), AxisY (-1, 0) and d = (-3, 5), det is 1 and the local
    // point is (5, 3).
    const float a = (d.x * entry.AxisY.y - entry.AxisY.x * d.y) / det;
    const float b = (entry.AxisX.x * d.y - d.x * entry.AxisX.y) / det;
    return entry.LocalRect.Contains({a, b});
}

void CanvasModule::Raycast(Vector2 p, std::vector<RaycastResult>& results) const
{
    results.clear();
    // Walks the list backwards, so the topmost hit comes first in the results. Depth is the list
    // index, larger meaning nearer to the front. Decrementing inside the condition keeps the
    // unsigned index from wrapping at 0.
    for (std::size_t i = m_DrawList.size(); i-- > 0;)
    {
        const DrawEntry& entry = m_DrawList[i];
        if (!entry.BlocksRaycasts || !entry.Target->GetRaycastTarget())
        {
            continue;
        }
        if (entry.HasClip && !entry.Clip.Contains(p))
        {
            continue;
        }
        if (!EntryContains(entry, p) || !entry.Target->IsRaycastLocationValid(p))
        {
            continue;
        }
        RaycastResult hit;
        hit.Object = entry.Owner;
        hit.Depth = static_cast<int>(i);
        hit.SortingLayer = entry.SortingLayer;
        hit.SortingOrder = entry.SortingOrder;
        hit.ScreenPosition = p;
        results.push_back(hit);
    }
}

void CanvasModule::OnPreUpdate()
{
    if (m_PointerQueue.empty())
    {
        return;
    }
    EventSystem* system = GetCurrentEventSystem();
    if (system == nullptr)
    {
        // Warns once, then stays quiet until queued input finds an event system again.
        if (!m_ReportedNoEventSystem)
        {
            Debug::LogWarning("UI: no enabled EventSystem; " + std::to_string(m_PointerQueue.size()) +
                              " queued pointer inputs dropped");
            m_ReportedNoEventSystem = true;
        }
        // Dropped rather than kept, so a system enabled later does not receive stale input.
        m_PointerQueue.clear();
        return;
    }
    m_ReportedNoEventSystem = false;
    system->Process();
}

void CanvasModule::OnUpdate()
{
    if (!m_CrossFades.empty())
    {
        StepCrossFades();
    }
}

void CanvasModule::OnLateUpdate()
{
    PerformUpdate();
}

// Brackets a layout rebuild: the end call sits in the destructor, so it is also reached on an
// early return or an exception.
LayoutRebuildScope::LayoutRebuildScope() : m_Module(&CanvasModule::Get())
{
    m_Module->BeginLayoutRebuild();
}

LayoutRebuildScope::~LayoutRebuildScope()
{
    m_Module->EndLayoutRebuild();
}
} // namespace Engine::UI
