/*
 * Computes rectangles from anchors, pivot, size delta and anchored position, and keeps the
 * underlying Transform's local position in step with them. Setters store a value and call
 * OnGeometryChanged, which writes the Transform and, where the rectangle itself changes, refreshes
 * the descendants and may request a layout rebuild. Data also flows back: the last written
 * position is remembered, and Adopt compares it with the Transform to take over moves made there
 * directly, so it has to run before the anchored position is read or replaced. Sizes and parent
 * and child lookups are cached, guarded by an epoch and a generation.
 */
#include "Engine/UI/RectTransform.h"

#include "CanvasModule.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Screen.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/World/Camera.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace Engine::UI
{
namespace
{
Vector2 Scale(Vector2 a, Vector2 b)
{
    return {a.x * b.x, a.y * b.y};
}

Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

void Touch()
{
    if (CanvasModule* module = CanvasModule::Current())
    {
        module->Touch();
    }
}

// Such a canvas gets its size and placement from the canvas settings, so its anchors and anchored
// position are ignored. Nested and world-space canvases are laid out like ordinary rectangles.
bool IsRootScreenCanvas(const Canvas* canvas)
{
    return canvas != nullptr && canvas->GetRenderMode() != RenderMode::WorldSpace && canvas->IsRootCanvas();
}

// A root ScreenSpaceCamera canvas with its camera: on the plane at the canvas's distance, turned as the
// camera is, scaled so that its rectangle (the viewport's pixels over the scale factor) fills the view.
void PlaceBeforeCamera(Transform* transform, const Canvas& canvas, const World::Camera& camera)
{
    const Transform* eye = camera.GetTransform();
    const float distance = canvas.GetUsedPlaneDistance();
    // Height of the view in world units at the plane. With orthographic size 5 it is 10; a
    // viewport 1000 pixels high and a scale factor of 2 then give a scale of 10 / 1000 * 2 = 0.02,
    // and the canvas's 500 units of height span 10 again.
    const float viewHeight =
        camera.GetOrthographic()
            ? 2.0f * camera.GetOrthographicSize()
            : 2.0f * distance * std::tan(camera.GetFieldOfView() * 0.5f * Mathf::Deg2Rad);
    const float scale = viewHeight / camera.GetPixelRect().height * canvas.GetScaleFactor();
    transform->SetRotation(eye->GetRotation());
    transform->SetLocalScale({scale, scale, scale});
    transform->SetPosition(eye->GetPosition() + eye->GetForward() * distance);
}

// Which object has which RectTransform (or none), remembered between changes of any RectTransform's
// existence: a lookup through the components costs a type check per component. Enabling or disabling
// one changes no answer (a disabled RectTransform is still its object's). Each answer carries the
// generation it was found in; dropping them all is a new generation, so it costs nothing however many
// objects were looked up (clearing the table would touch every bucket, on each new RectTransform).
struct OwnerCache
{
    struct Entry
    {
        RectTransform* Rect = nullptr;
        // The cache's generation starts at 1, so an entry just created by a lookup never passes
        // for a remembered answer.
        std::uint64_t Generation = 0;
    };
    std::unordered_map<const GameObject*, Entry> Owners;
    // True once an answer may have been remembered since the last drop. While it is false there is
    // nothing to forget, so creating many RectTransforms in a row advances the generation at most
    // once.
    bool Valid = false;
    // Changes whenever remembered answers are dropped (answers kept elsewhere check it).
    std::uint64_t Generation = 1;
};

// Past this many objects the table is emptied when its answers are dropped, so that objects long gone
// do not keep their places.
constexpr std::size_t OWNER_CACHE_LIMIT = 1u << 16;

// Built on first use, so it is there even for a RectTransform constructed during static
// initialisation.
OwnerCache& Owners()
{
    static OwnerCache s_Cache;
    return s_Cache;
}

void ForgetOwners()
{
    OwnerCache& cache = Owners();
    if (cache.Valid)
    {
        if (cache.Owners.size() > OWNER_CACHE_LIMIT)
        {
            cache.Owners.clear();
        }
        cache.Valid = false;
        ++cache.Generation;
    }
}
} // namespace

// A remembered "none" for some object may now be wrong.
RectTransform::RectTransform()
{
    ForgetOwners();
}

// Remembered pointers to this object would dangle.
RectTransform::~RectTransform()
{
    ForgetOwners();
}

// Remembers "none" as well as a found RectTransform, so objects without one are not searched
// again. An answer counts only in its own generation, and a found RectTransform only while it is
// not destroyed; otherwise the components are searched anew.
RectTransform* RectTransform::Of(const GameObject* gameObject)
{
    if (gameObject == nullptr)
    {
        return nullptr;
    }
    OwnerCache& cache = Owners();
    cache.Valid = true;
    OwnerCache::Entry& entry = cache.Owners[gameObject];
    if (entry.Generation == cache.Generation && (entry.Rect == nullptr || !entry.Rect->IsDestroyed()))
    {
        return entry.Rect;
    }
    entry.Rect = gameObject->GetComponent<RectTransform>();
    entry.Generation = cache.Generation;
    return entry.Rect;
}

RectTransform* RectTransform::Of(const Component* component)
{
    return component != nullptr ? Of(component->GetGameObject()) : nullptr;
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent)
{
    GameObject* go =
        GameObject::Create(std::move(name), parent != nullptr ? parent->GetTransform() : nullptr);
    return go->AddComponent<RectTransform>();
}

// Looks at the direct parent only: if that has no RectTransform the result is null, even when a
// grandparent has one. The answer is kept on this object and holds while the parent Transform, the
// owner cache's generation and the found RectTransform's existence are unchanged.
RectTransform* RectTransform::GetParentRectTransform() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return nullptr;
    }
    const Transform* parent = transform->GetParent();
    OwnerCache& cache = Owners();
    if (parent == m_ParentLookupTransform && cache.Valid && m_ParentLookupGeneration == cache.Generation &&
        (m_ParentLookup == nullptr || !m_ParentLookup->IsDestroyed()))
    {
        return m_ParentLookup;
    }
    m_ParentLookup = parent != nullptr ? Of(parent->GetGameObject()) : nullptr;
    m_ParentLookupTransform = parent;
    m_ParentLookupGeneration = cache.Generation;
    return m_ParentLookup;
}

// Returns the child RectTransforms in Transform order, leaving out children that have none. The
// reference is to this object's own cache, which a later call may rebuild, so copy it before doing
// anything that could lead back here.
const std::vector<RectTransform*>& RectTransform::GetChildRects() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        m_ChildLookup.clear();
        return m_ChildLookup;
    }
    const std::vector<Transform*>& children = transform->GetChildren();
    const OwnerCache& cache = Owners();
    bool valid = cache.Valid && m_ChildLookupGeneration == cache.Generation &&
                 m_ChildLookupTransforms.size() == children.size();
    // The order is compared too, so a mere reordering of siblings rebuilds the list.
    for (std::size_t i = 0; valid && i < children.size(); ++i)
    {
        valid = m_ChildLookupTransforms[i] == children[i];
    }
    if (valid)
    {
        for (const RectTransform* child : m_ChildLookup)
        {
            valid = valid && !child->IsDestroyed();
        }
    }
    if (!valid)
    {
        m_ChildLookupTransforms.assign(children.begin(), children.end());
        m_ChildLookup.clear();
        for (const Transform* child : children)
        {
            if (RectTransform* rect = Of(child->GetGameObject()); rect != nullptr && !rect->IsDestroyed())
            {
                m_ChildLookup.push_back(rect);
            }
        }
        // Read after the lookups, which also mark the owner cache as in use.
        m_ChildLookupGeneration = Owners().Generation;
    }
    return m_ChildLookup;
}

// Takes over changes made directly on the Transform since the last ApplyLocalPosition. It does
// nothing before the first write, as there is nothing to compare with, nor for a root screen
// canvas, whose placement is not derived from an anchored position.
void RectTransform::Adopt() const
{
    if (!m_Written)
    {
        return;
    }
    const Transform* transform = GetTransform();
    if (transform == nullptr || IsRootScreenCanvas(m_Canvas))
    {
        return;
    }
    const Transform* parent = transform->GetParent();
    const InstanceID parentID = parent != nullptr ? parent->GetInstanceID() : InstanceID{};
    const Vector3 local = transform->GetLocalPosition();
    // Exact comparison works here because the remembered values were read back from the Transform,
    // not computed separately.
    const bool moved = local.x != m_WrittenX || local.y != m_WrittenY;
    if (parentID != m_WrittenParent)
    {
        // Moved to another parent by the core Transform: a move that kept the world pose changed the
        // local position, which then gives the anchored position; otherwise the anchored position stays.
        m_WrittenParent = parentID;
        m_SizeValid = false;
        if (CanvasModule* module = CanvasModule::Current())
        {
            // Descendants may have cached sizes that depend on the old parent; a new epoch makes
            // them all stale without visiting them.
            module->BumpSizeEpoch();
        }
        const Rect parentRect = ParentRect();
        if (moved)
        {
            // The inverse of the ordinary case in ApplyLocalPosition: local position minus the
            // anchor reference point gives the anchored position.
            const Vector2 reference =
                Vector2{parentRect.x, parentRect.y} +
                Scale(LerpUnclamped(m_AnchorMin, m_AnchorMax, m_Pivot), parentRect.Size());
            m_AnchoredPosition = Vector2{local.x, local.y} - reference;
            m_WrittenX = local.x;
            m_WrittenY = local.y;
        }
        else
        {
            ApplyLocalPosition(parentRect);
        }
        Touch();
        return;
    }
    if (moved)
    {
        // Under the same parent the reference point need not be known, as the difference is
        // enough: written at x = 10 and now found at 13, the anchored x grows by 3.
        m_AnchoredPosition += Vector2{local.x - m_WrittenX, local.y - m_WrittenY};
        m_WrittenX = local.x;
        m_WrittenY = local.y;
        Touch();
    }
}

// Without a parent RectTransform this is an empty rectangle at the origin, so the anchors
// contribute nothing and the anchored position equals the local one.
Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = GetParentRectTransform();
    return parent != nullptr ? parent->GetRect() : Rect{};
}

// Writes the placement to the Transform and records what was written for Adopt. Callers that must
// not lose a direct move run Adopt first, because this overwrites it. It is const so that getters
// can bring positions up to date.
void RectTransform::ApplyLocalPosition(const Rect& parentRect) const
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return;
    }
    if (const World::Camera* camera = IsRootScreenCanvas(m_Canvas) ? m_Canvas->GetEventCamera() : nullptr)
    {
        PlaceBeforeCamera(transform, *m_Canvas, *camera);
    }
    else if (IsRootScreenCanvas(m_Canvas))
    {
        // A root screen canvas covers the screen: centred on it, scaled by the canvas's factor.
        const float factor = m_Canvas->GetScaleFactor();
        transform->SetLocalRotation(Quaternion::Identity());
        transform->SetLocalScale({factor, factor, factor});
        transform->SetPosition({static_cast<float>(Screen::GetWidth()) * 0.5f,
                                static_cast<float>(Screen::GetHeight()) * 0.5f, 0.0f});
    }
    else
    {
        // The reference is the point between the anchors, weighted by the pivot, in the parent's
        // space. For a parent rectangle at (-100,-50) of size 200 by 100, with both anchors at
        // (1,1), it is (100,50); an anchored position of (-10,-10) then gives (90,40).
        const Vector2 reference = Vector2{parentRect.x, parentRect.y} +
                                  Scale(LerpUnclamped(m_AnchorMin, m_AnchorMax, m_Pivot), parentRect.Size());
        const Vector2 position = reference + m_AnchoredPosition;
        const Vector3 local = transform->GetLocalPosition();
        // An unchanged position is not written again, and local z is kept, as anchoring only
        // concerns x and y.
        if (local.x != position.x || local.y != position.y)
        {
            transform->SetLocalPosition({position.x, position.y, local.z});
        }
    }
    // Read back because the canvas cases set a world position, and because Adopt compares for
    // exact equality.
    const Vector3 written = transform->GetLocalPosition();
    const Transform* parent = transform->GetParent();
    m_Written = true;
    m_WrittenX = written.x;
    m_WrittenY = written.y;
    m_WrittenParent = parent != nullptr ? parent->GetInstanceID() : InstanceID{};
}

// Resolves the size by walking up through the parents until one has a valid cached size, a root
// screen canvas is reached or the parents end. A valid cached size is returned without asking the
// parent, so a parent's change has to arrive through RefreshChildren or a new epoch.
Vector2 RectTransform::GetSize() const
{
    CanvasModule* module = CanvasModule::Current();
    const std::uint64_t epoch = module != nullptr ? module->GetSizeEpoch() : 0;
    Adopt();
    if (m_SizeValid && m_SizeEpoch == epoch)
    {
        return m_CachedSize;
    }
    Vector2 size;
    if (IsRootScreenCanvas(m_Canvas))
    {
        size = m_Canvas->GetRootSize();
    }
    else
    {
        const RectTransform* parent = GetParentRectTransform();
        const Vector2 parentSize = parent != nullptr ? parent->GetSize() : Vector2{};
        // Anchors at 0.25 and 0.75 in a parent 400 wide with a size delta of -20 give 0.5 * 400 -
        // 20 = 180.
        size = Scale(m_AnchorMax - m_AnchorMin, parentSize) + m_SizeDelta;
    }
    m_CachedSize = size;
    m_SizeValid = true;
    // Fetched again instead of using the epoch from the start, since Adopt, here or in a parent,
    // may have advanced it; the older number would make this fresh size stale at once.
    m_SizeEpoch = module != nullptr ? module->GetSizeEpoch() : 0;
    return size;
}

// The pivot is the origin of local space: a size of 100 by 40 with pivot (0.5, 0) gives x from -50
// to 50 and y from 0 to 40.
Rect RectTransform::GetRect() const
{
    const Vector2 size = GetSize();
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    Adopt();
    return m_AnchoredPosition;
}

// Recomputes position and size for all descendants, parents before children, stopping at objects
// without a RectTransform.
void RectTransform::RefreshChildren() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return;
    }
    const Rect rect = GetRect();
    // A copy: a child's refresh may change what is cached here (its own lookups can start afresh).
    const std::vector<RectTransform*> children = GetChildRects();
    for (RectTransform* childRect : children)
    {
        if (childRect->IsDestroyed())
        {
            continue;
        }
        // Has to come before ApplyLocalPosition, which would otherwise overwrite a move made
        // directly on the child's Transform.
        childRect->Adopt();
        const bool hadSize = childRect->m_SizeValid;
        const Vector2 before = childRect->m_CachedSize;
        childRect->m_SizeValid = false;
        childRect->ApplyLocalPosition(rect);
        const Vector2 after = childRect->GetSize();
        childRect->RefreshChildren();
        // A child without a valid earlier size counts as changed, because the old number says
        // nothing then. Children that were only moved keep their geometry.
        if (!hadSize || before.x != after.x || before.y != after.y)
        {
            if (Graphic* graphic = childRect->m_Graphic)
            {
                graphic->SetGeometryDirty();
            }
        }
    }
}

// The common end of the setters. A pure move stops after the object's own Transform is written:
// the children's local positions depend on this rectangle, not on where it lies.
void RectTransform::OnGeometryChanged(bool sizeChanged)
{
    Touch();
    ApplyLocalPosition(ParentRect());
    if (!sizeChanged)
    {
        return;
    }
    RefreshChildren();
    NotifyDimensionsChanged();
}

void RectTransform::NotifyDimensionsChanged()
{
    if (m_Graphic != nullptr)
    {
        m_Graphic->SetGeometryDirty();
    }
    // Size changes made during a layout rebuild do not request another one, and inactive objects
    // do not request any.
    if (!LayoutRebuilder::IsRebuildingLayout() && GetGameObject() != nullptr &&
        GetGameObject()->GetActiveInHierarchy())
    {
        LayoutRebuilder::MarkLayoutForRebuild(this);
    }
}

// Adopt runs first in the setters, so that a direct move of the Transform is in the anchored
// position before the Transform is rewritten. An unchanged value returns early and saves the
// refresh of the whole subtree.
void RectTransform::SetAnchorMin(Vector2 anchor)
{
    Adopt();
    if (anchor.x == m_AnchorMin.x && anchor.y == m_AnchorMin.y)
    {
        return;
    }
    m_AnchorMin = anchor;
    m_SizeValid = false;
    OnGeometryChanged(true);
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    Adopt();
    if (anchor.x == m_AnchorMax.x && anchor.y == m_AnchorMax.y)
    {
        return;
    }
    m_AnchorMax = anchor;
    m_SizeValid = false;
    OnGeometryChanged(true);
}

void RectTransform::SetPivot(Vector2 pivot)
{
    Adopt();
    if (pivot.x == m_Pivot.x && pivot.y == m_Pivot.y)
    {
        return;
    }
    m_Pivot = pivot;
    // The size stays valid, but the rectangle shifts around its origin and the children's
    // reference points with it, so the full refresh is needed.
    OnGeometryChanged(true);
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Adopt();
    if (position.x == m_AnchoredPosition.x && position.y == m_AnchoredPosition.y)
    {
        return;
    }
    m_AnchoredPosition = position;
    OnGeometryChanged(false);
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta)
{
    Adopt();
    if (sizeDelta.x == m_SizeDelta.x && sizeDelta.y == m_SizeDelta.y)
    {
        return;
    }
    m_SizeDelta = sizeDelta;
    m_SizeValid = false;
    OnGeometryChanged(true);
}

// Distance of the lower-left corner from the lower-left anchor. With anchored x 0, size delta -20
// and pivot 0.5 it is 10, and GetOffsetMax gives -10: a margin of 10 on both sides.
Vector2 RectTransform::GetOffsetMin() const
{
    return GetAnchoredPosition() - Scale(m_SizeDelta, m_Pivot);
}

Vector2 RectTransform::GetOffsetMax() const
{
    return GetAnchoredPosition() + Scale(m_SizeDelta, Vector2{1.0f, 1.0f} - m_Pivot);
}

// Moves the lower-left corner and leaves the upper-right where it is. Going from 10 to 30 in the
// GetOffsetMin example, the change of 20 makes the size delta -40 and the anchored x 10, so the
// other offset is still 10 - 20 = -10. Adopt has already run through GetOffsetMin.
void RectTransform::SetOffsetMin(Vector2 offset)
{
    const Vector2 change = offset - GetOffsetMin();
    m_SizeDelta -= change;
    m_AnchoredPosition += Scale(change, Vector2{1.0f, 1.0f} - m_Pivot);
    m_SizeValid = false;
    OnGeometryChanged(true);
}

// The mirror image: the upper-right corner moves, and the pivot's share of the change goes to the
// position so that the lower-left stays.
void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 change = offset - GetOffsetMax();
    m_SizeDelta += change;
    m_AnchoredPosition += Scale(change, m_Pivot);
    m_SizeValid = false;
    OnGeometryChanged(true);
}

// Sets all four values with a single refresh, where separate setters would walk the subtree up to
// three times and pass through intermediate layouts.
void RectTransform::SetAnchorsSizeAndPosition(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                              Vector2 anchoredPosition)
{
    Adopt();
    const bool sizeChanged = anchorMin.x != m_AnchorMin.x || anchorMin.y != m_AnchorMin.y ||
                             anchorMax.x != m_AnchorMax.x || anchorMax.y != m_AnchorMax.y ||
                             sizeDelta.x != m_SizeDelta.x || sizeDelta.y != m_SizeDelta.y;
    const bool moved =
        anchoredPosition.x != m_AnchoredPosition.x || anchoredPosition.y != m_AnchoredPosition.y;
    if (!sizeChanged && !moved)
    {
        return;
    }
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_SizeDelta = sizeDelta;
    m_AnchoredPosition = anchoredPosition;
    if (sizeChanged)
    {
        m_SizeValid = false;
    }
    OnGeometryChanged(sizeChanged);
}

// Solves GetSize's formula for the size delta: for a width of 300 in a parent 400 wide with
// anchors 0 and 1, it is 300 - 400 = -100. The other axis is untouched.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* parent = GetParentRectTransform();
    const Vector2 parentSize = parent != nullptr ? parent->GetSize() : Vector2{};
    Vector2 sizeDelta = m_SizeDelta;
    if (i == 0)
    {
        sizeDelta.x = size - parentSize.x * (m_AnchorMax.x - m_AnchorMin.x);
    }
    else
    {
        sizeDelta.y = size - parentSize.y * (m_AnchorMax.y - m_AnchorMin.y);
    }
    SetSizeDelta(sizeDelta);
}

// Pins both anchors of one axis to the given edge and leaves the other axis alone. For the right
// edge with inset 10, size 100 and pivot 0.5 the position is -10 - 50 = -60, so the rectangle
// spans -110 to -10 from that edge; for the left edge it is 60, spanning 10 to 110.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    Adopt();
    Vector2 anchorMin = m_AnchorMin;
    Vector2 anchorMax = m_AnchorMax;
    Vector2 sizeDelta = m_SizeDelta;
    Vector2 position = m_AnchoredPosition;
    // References into the local copies let the same statements serve both axes.
    float& minAxis = vertical ? anchorMin.y : anchorMin.x;
    float& maxAxis = vertical ? anchorMax.y : anchorMax.x;
    float& sizeAxis = vertical ? sizeDelta.y : sizeDelta.x;
    float& positionAxis = vertical ? position.y : position.x;
    const float pivot = vertical ? m_Pivot.y : m_Pivot.x;
    minAxis = anchor;
    maxAxis = anchor;
    sizeAxis = size;
    positionAxis = end ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_SizeDelta = sizeDelta;
    m_AnchoredPosition = position;
    m_SizeValid = false;
    OnGeometryChanged(true);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect r = GetRect();
    return {Vector3{r.XMin(), r.YMin(), 0.0f}, Vector3{r.XMin(), r.YMax(), 0.0f},
            Vector3{r.XMax(), r.YMax(), 0.0f}, Vector3{r.XMax(), r.YMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return corners;
    }
    // Bring the chain's Transform positions up to date first (top-down).
    std::vector<const RectTransform*> chain;
    // The chain ends at the first ancestor without a RectTransform; anything above that counts
    // only through its Transform.
    for (const RectTransform* r = this; r != nullptr; r = r->GetParentRectTransform())
    {
        chain.push_back(r);
    }
    // Parents go first because a child's reference point comes from its parent's rectangle, and
    // Adopt runs before each write to keep direct moves.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        (*it)->Adopt();
        (*it)->ApplyLocalPosition((*it)->ParentRect());
    }
    const Matrix4x4 world = transform->GetLocalToWorldMatrix();
    for (Vector3& corner : corners)
    {
        corner = world.MultiplyPoint(corner);
    }
    return corners;
}

// The axis-aligned bounds of the corners, with z ignored. A rotated rectangle gets a larger box:
// 100 by 100 turned by 45 degrees gives about 141 by 141.
Rect RectTransform::GetWorldRect() const
{
    const std::array<Vector3, 4> corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Vector3 RectTransform::GetPosition() const
{
    (void)GetWorldCorners(); // brings the chain up to date
    return GetTransform()->GetPosition();
}

// Lets the Transform work out the local position and then has Adopt turn the difference into an
// anchored position. The chain is updated first so that the difference is measured from current
// values. On a root screen canvas the move does not last, as Adopt ignores it and the following
// write places the canvas again.
void RectTransform::SetPosition(Vector3 worldPosition)
{
    (void)GetWorldCorners();
    GetTransform()->SetPosition(worldPosition);
    Adopt();
    OnGeometryChanged(false);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays)
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return;
    }
    if (worldPositionStays)
    {
        (void)GetWorldCorners(); // the world pose to keep is the current one
    }
    // Takes over earlier direct moves while the old parent is still in place, since they are
    // measured against it.
    Adopt();
    transform->SetParent(parent, worldPositionStays);
    if (transform->GetParent() != parent)
    {
        return; // refused (a cycle)
    }
    const Transform* newParent = transform->GetParent();
    const InstanceID parentID = newParent != nullptr ? newParent->GetInstanceID() : InstanceID{};
    if (parentID != m_WrittenParent || !m_Written)
    {
        const Vector3 local = transform->GetLocalPosition();
        // Keeping the world pose changed the local position, so the anchored position is derived
        // from it under the new parent. Otherwise the anchored position stays, and the update
        // below moves the Transform to match.
        if (worldPositionStays)
        {
            const Rect parentRect = ParentRect();
            const Vector2 reference =
                Vector2{parentRect.x, parentRect.y} +
                Scale(LerpUnclamped(m_AnchorMin, m_AnchorMax, m_Pivot), parentRect.Size());
            m_AnchoredPosition = Vector2{local.x, local.y} - reference;
        }
        // Recorded as written so that the Adopt inside ForceUpdateRectTransforms does not treat
        // this move as a new one.
        m_Written = true;
        m_WrittenX = local.x;
        m_WrittenY = local.y;
        m_WrittenParent = parentID;
    }
    ForceUpdateRectTransforms();
    if (!LayoutRebuilder::IsRebuildingLayout())
    {
        LayoutRebuilder::MarkLayoutForRebuild(this);
    }
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays)
{
    SetParent(parent != nullptr ? parent->GetTransform() : nullptr, worldPositionStays);
}

// Recomputes this rectangle and its descendants at once. Unlike the setters it neither requests a
// layout rebuild nor marks this object's own graphic dirty.
void RectTransform::ForceUpdateRectTransforms()
{
    Adopt();
    m_SizeValid = false;
    Touch();
    ApplyLocalPosition(ParentRect());
    RefreshChildren();
}

void RectTransform::OnEnable()
{
    m_SizeValid = false;
    Touch();
    ApplyLocalPosition(ParentRect());
    if (!LayoutRebuilder::IsRebuildingLayout())
    {
        LayoutRebuilder::MarkLayoutForRebuild(this);
    }
}

// Leaving can change a surrounding layout as much as arriving does, so a rebuild is requested here
// too.
void RectTransform::OnDisable()
{
    Touch();
    if (!LayoutRebuilder::IsRebuildingLayout())
    {
        LayoutRebuilder::MarkLayoutForRebuild(this);
    }
}
} // namespace Engine::UI
