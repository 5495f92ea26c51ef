#pragma once
// CanvasModule: the per-runtime state of the UI canvas. It keeps the enabled canvases and event
// systems, the queued pointer input and the state of every known pointer, the pending layout and vertex
// rebuilds, the running cross-fades, and the draw list: every drawn graphic of the screen canvases and
// of the canvases seen through a camera, in draw order, with its screen bounds and the inherited
// raycast rules, rebuilt when a UI change was made (and always before pointer input is dispatched, to
// take up direct Transform and camera changes).
// Frame passes: pre-update dispatches pointer input; update steps cross-fades; late update runs the
// canvas update (layout, vertices, draw list). Module-internal.

#include "Engine/Color.h"
#include "Engine/Matrix4x4.h"
#include "Engine/Rect.h"
#include "Engine/RuntimeModule.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Engine::World
{
class Camera;
}

namespace Engine::UI
{
class Canvas;
class EventSystem;
class Graphic;
class RectTransform;

struct DrawEntry
{
    Graphic* Target = nullptr;
    GameObject* Owner = nullptr;
    Rect ScreenBounds;
    // Whether the rectangle's screen projection is an axis-aligned box (no rotation about z, no skew).
    bool AxisAligned = true;
    // For the exact test of a rotated rectangle: the projected origin and axes of its local space.
    Vector2 Origin;
    Vector2 AxisX;
    Vector2 AxisY;
    Rect LocalRect;
    bool HasClip = false;
    Rect Clip;
    bool BlocksRaycasts = true;
    int SortingLayer = 0;
    int SortingOrder = 0;
    // Seen through a camera: the screen point is cast through it onto the graphic's plane, spanned by
    // the world origin and axes of its local space, and taken back into that space.
    bool ThroughCamera = false;
    WeakRef<World::Camera> Camera;
    Vector3 WorldOrigin;
    Vector3 WorldAxisX;
    Vector3 WorldAxisY;
};

struct PointerCommand
{
    enum class Kind
    {
        Press,
        Move,
        Release,
        Scroll,
    };
    Kind Type = Kind::Press;
    int PointerId = 0;
    PointerButton Button = PointerButton::Left;
    bool HasPosition = true;
    Vector2 Position;
    Vector2 Delta;
};

struct CrossFade
{
    WeakRef<Graphic> Target;
    Color From;
    Color To;
    float Duration = 0.0f;
    float Elapsed = 0.0f;
    bool IgnoreTimeScale = false;
    bool UseAlpha = true;
    bool UseRGB = true;
    // The frame it started in: it took that frame's step when it started.
    int StartFrame = -1;
};

class CanvasModule final : public RuntimeModule
{
public:
    CanvasModule();
    ~CanvasModule() override;

    // The module of the live runtime when it has been made, else null (no lookup cost).
    static CanvasModule* Current();
    // Made on first use; throws without a runtime.
    static CanvasModule& Get();

    // A UI change that may move, show, hide or re-route something (a colour or a graphic's raycast
    // flag is read where it is used, so changing one is no such change).
    void Touch() { ++m_Version; }
    // The epoch of cached rectangle sizes: bumped when the screen size changes or a canvas or scaler
    // changes; every rectangle recomputes its size once after a bump.
    std::uint64_t GetSizeEpoch();
    void BumpSizeEpoch()
    {
        ++m_SizeEpoch;
        ++m_Version;
        m_CameraCanvasesKnown = false;
    }

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // The enabled canvases in the order they were enabled.
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    EventSystem* GetCurrentEventSystem() const;

    // Layout: roots queued for the next canvas update.
    void MarkLayoutRoot(RectTransform* root);
    bool IsRebuildingLayout() const { return m_RebuildingLayout > 0; }
    void BeginLayoutRebuild() { ++m_RebuildingLayout; }
    void EndLayoutRebuild() { --m_RebuildingLayout; }

    void QueueGraphicRebuild(Graphic* graphic);
    void StartCrossFade(CrossFade fade);
    void StopCrossFades(const Graphic* graphic);
    // One step of every fade (or of the fades of one graphic), with the frame's delta.
    void StepCrossFades(const Graphic* only = nullptr);
    bool IsCrossFading(const Graphic* graphic) const;

    std::vector<PointerCommand>& GetPointerQueue() { return m_PointerQueue; }
    const std::vector<PointerCommand>& GetPointerQueue() const { return m_PointerQueue; }
    std::map<int, PointerEventData>& GetPointers() { return m_Pointers; }

    // Layout rebuilds, vertex rebuilds, then the draw list (refreshed when anything changed).
    void PerformUpdate();
    // Rebuilds the draw list (and brings every rectangle and Transform under the screen canvases up to
    // date) when a UI change was made since the last build, or always with force.
    void RefreshDrawList(bool force);
    const std::vector<DrawEntry>& GetDrawList() const { return m_DrawList; }
    // Raycast targets under the point, topmost first, over the current draw list.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    static bool EntryContains(const DrawEntry& entry, Vector2 screenPoint);

    void OnPreUpdate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    struct Batch
    {
        // Null for an overlay batch; valid while the list is built.
        World::Camera* Camera = nullptr;
        float CameraDepth = 0.0f;
        int Layer = 0;
        int Order = 0;
        int Sequence = 0;
        std::vector<DrawEntry> Entries;
    };
    struct Inherited
    {
        bool Blocks = true;
        bool HasClip = false;
        Rect Clip;
    };
    void Traverse(RectTransform* rect, const Matrix4x4& parentWorld, const Rect& parentRect,
                  Inherited inherited, std::size_t batch, bool collect, bool invalidate);
    // A batch with an empty entry list, reusing the storage of an earlier build's list.
    Batch NewBatch();
    void RunLayoutRebuilds();
    void RunGraphicRebuilds();
    // Bumps the size epoch when a ScreenSpaceCamera canvas's camera came, went or changed its viewport.
    void CheckCameraViews();

    std::uint64_t m_Version = 1;
    std::uint64_t m_SizeEpoch = 1;
    int m_ScreenWidth = -1;
    int m_ScreenHeight = -1;

    std::vector<Canvas*> m_Canvases;
    // The enabled ScreenSpaceCamera canvases, found again after every size bump.
    std::vector<Canvas*> m_CameraCanvases;
    bool m_CameraCanvasesKnown = false;
    std::vector<EventSystem*> m_EventSystems;
    std::vector<WeakRef<RectTransform>> m_LayoutRoots;
    int m_RebuildingLayout = 0;
    std::vector<WeakRef<Graphic>> m_GraphicRebuilds;
    std::vector<CrossFade> m_CrossFades;
    std::vector<PointerCommand> m_PointerQueue;
    std::map<int, PointerEventData> m_Pointers;
    bool m_ReportedNoEventSystem = false;

    std::vector<DrawEntry> m_DrawList;
    std::vector<Batch> m_Batches;
    // Entry lists of earlier builds, emptied, kept for their storage.
    std::vector<std::vector<DrawEntry>> m_SpareEntries;
    std::uint64_t m_DrawListVersion = 0;
    std::uint64_t m_DrawListEpoch = 0;
    bool m_Building = false;
};

// Runs a layout rebuild with the module's rebuilding flag held (marks made meanwhile are dropped).
class LayoutRebuildScope
{
public:
    LayoutRebuildScope();
    ~LayoutRebuildScope();
    LayoutRebuildScope(const LayoutRebuildScope&) = delete;
    LayoutRebuildScope& operator=(const LayoutRebuildScope&) = delete;

private:
    CanvasModule* m_Module;
};
} // namespace Engine::UI
