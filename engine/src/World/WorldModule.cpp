/*
 * Runs the rendering part of a frame, and keeps the pool of temporary textures, the default
 * quality levels and the layer names. OnPreUpdate clears the records of the last frame;
 * OnLateUpdate sends the enabled cameras through RenderCamera in order of depth and then destroys
 * pooled textures that have lain idle. RenderCamera records which renderers a camera sees, calls
 * the listeners on its object around that, and passes textures along its image effects.
 * TakeTemporary and ReturnTemporary must be paired, as together they keep ActiveTemporaries right.
 */
#include "WorldModule.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraListener.h"
#include "Engine/World/ImageEffect.h"
#include "Engine/World/LayerMask.h"
#include "Engine/World/Renderer.h"

#include <algorithm>
#include <exception>

namespace Engine::World
{
namespace
{
// Pooled temporary textures not asked for again within this many frames are destroyed.
constexpr int kPoolKeepFrames = 3;

// The order matters, because a level is known by its index: the constructor starts at index 1,
// which is Medium. Low and Medium leave antiAliasing and pixelLightCount at the defaults of
// QualityLevel.
std::vector<QualityLevel> DefaultLevels()
{
    QualityLevel low;
    low.name = "Low";
    low.vSyncCount = 0;
    low.shadows = ShadowQuality::Disable;
    low.shadowResolution = ShadowResolution::Low;
    low.shadowCascades = 1;
    low.shadowDistance = 20.0f;
    low.lodBias = 0.4f;
    QualityLevel medium;
    medium.name = "Medium";
    medium.vSyncCount = 1;
    medium.shadows = ShadowQuality::HardOnly;
    medium.shadowResolution = ShadowResolution::Medium;
    medium.shadowCascades = 1;
    medium.shadowDistance = 40.0f;
    medium.lodBias = 0.7f;
    QualityLevel high;
    high.name = "High";
    high.vSyncCount = 1;
    high.shadows = ShadowQuality::All;
    high.shadowResolution = ShadowResolution::High;
    high.shadowCascades = 2;
    high.shadowDistance = 70.0f;
    high.lodBias = 1.0f;
    high.antiAliasing = 2;
    high.pixelLightCount = 2;
    return {low, medium, high};
}

// Collects the enabled behaviours on the camera's object that are also a T, in component order,
// which is the order in which image effects are chained. The second cast goes sideways from
// Behaviour, so T can be an interface that does not derive from it. The result is a separate list,
// so callbacks that add components do not disturb a loop over it.
template <class T> std::vector<T*> OnObject(const Camera& camera)
{
    std::vector<T*> found;
    for (Component* component : camera.GetGameObject()->GetAllComponents())
    {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour != nullptr && behaviour->GetEnabled())
        {
            if (T* typed = dynamic_cast<T*>(behaviour))
            {
                found.push_back(typed);
            }
        }
    }
    return found;
}

// The argument must have been a Behaviour pointer before it became void, since the cast back does
// not adjust the address. Callers therefore cast the listener or effect to Behaviour first. Asked
// just before each callback, because an earlier one may have disabled this behaviour.
bool StillThere(const void* listener)
{
    const auto* behaviour = static_cast<const Behaviour*>(listener);
    return IsAlive(behaviour) && behaviour->GetEnabled();
}

// Logs whatever the callback throws and carries on. RenderCamera depends on this to reach its end,
// where it restores Current and clears m_Rendering; a camera left marked as rendering would be
// passed over by OnLateUpdate.
template <class F> void Guarded(F&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& failure)
    {
        Debug::LogException(failure);
    }
    catch (...)
    {
        Debug::LogException(std::current_exception());
    }
}
} // namespace

// Levels is declared before Settings and so is built first, which lets Settings start as a copy of
// Levels[1]; this agrees with Level starting at 1. Layer 3 and those from 6 up keep empty names.
WorldModule::WorldModule() : Levels(DefaultLevels()), Settings(Levels[1])
{
    LayerNames[0] = "Default";
    LayerNames[1] = "TransparentFX";
    LayerNames[2] = "Ignore Raycast";
    LayerNames[4] = "Water";
    LayerNames[5] = "UI";
}

// Hands out an idle pooled texture only if size, depth and format all match, and otherwise makes
// one. Width and height must be at least 1, or Create returns null and the next line fails;
// GetTemporary checks this and RenderCamera clamps to it.
RenderTexture* WorldModule::TakeTemporary(int width, int height, int depth, RenderTextureFormat format,
                                          bool countRequest)
{
    TemporaryRequests += countRequest ? 1 : 0;
    ++ActiveTemporaries;
    for (const WeakRef<RenderTexture>& pooled : TemporaryPool)
    {
        RenderTexture* texture = pooled.Get();
        if (texture != nullptr && texture->m_InPool && texture->m_Width == width &&
            texture->m_Height == height && texture->m_Depth == depth && texture->m_Format == format)
        {
            texture->m_InPool = false;
            return texture;
        }
    }
    RenderTexture* texture = RenderTexture::Create(width, height, depth, format, "TempBuffer");
    texture->m_Temporary = true;
    texture->Create();
    // The entry stays in the list while the texture is in use; m_InPool tells whether it can be
    // handed out.
    TemporaryPool.emplace_back(texture);
    return texture;
}

void WorldModule::ReturnTemporary(RenderTexture* texture)
{
    texture->m_InPool = true;
    // The idle time that OnLateUpdate measures starts from this frame.
    texture->m_ReleasedFrame = Time::GetFrameCount();
    --ActiveTemporaries;
}

void WorldModule::RenderCamera(Camera& camera)
{
    camera.m_Rendering = true;
    // Kept and put back at the end, so that a render started from within a callback leaves the
    // outer camera current again.
    Camera* previous = Current;
    Current = &camera;
    camera.CheckProjection();

    for (CameraListener* listener : OnObject<CameraListener>(camera))
    {
        if (StillThere(dynamic_cast<Behaviour*>(listener)))
        {
            Guarded([&] { listener->OnPreCull(camera); });
        }
    }

    // Read after OnPreCull, so a target, size or culling mask changed by a listener counts for
    // this render.
    RenderTexture* target = camera.GetTargetTexture();
    if (target != nullptr && !target->IsCreated())
    {
        target->Create();
    }
    CameraRenderRecord record;
    record.Camera = camera.GetInstanceID();
    record.Target = target != nullptr ? target->GetInstanceID() : InstanceID{};
    record.Width = camera.GetPixelWidth();
    record.Height = camera.GetPixelHeight();
    for (const Renderer* renderer : Renderers)
    {
        if (renderer->IsActiveAndEnabled() &&
            LayerMask::Contains(camera.GetCullingMask(), renderer->GetGameObject()->GetLayer()))
        {
            record.Renderers.push_back(renderer->GetInstanceID());
        }
    }
    Renders.push_back(std::move(record));

    // The listeners are gathered anew for each stage, so one added during OnPreCull already gets
    // OnPreRender.
    for (CameraListener* listener : OnObject<CameraListener>(camera))
    {
        if (StillThere(dynamic_cast<Behaviour*>(listener)))
        {
            Guarded([&] { listener->OnPreRender(camera); });
        }
    }

    std::vector<ImageEffect*> effects = OnObject<ImageEffect>(camera);
    if (!effects.empty())
    {
        // A camera with a zero pixel size still gets a 1x1 texture, because TakeTemporary cannot
        // work with less.
        const int width = std::max(1, camera.GetPixelWidth());
        const int height = std::max(1, camera.GetPixelHeight());
        const RenderTextureFormat format =
            camera.GetAllowHDR() && RenderTexture::SupportsFormat(RenderTextureFormat::DefaultHDR)
                ? RenderTextureFormat::DefaultHDR
                : RenderTextureFormat::Default;
        // The camera's own textures are not counted as the effects' requests.
        RenderTexture* source = TakeTemporary(width, height, 24, format, false);
        for (std::size_t i = 0; i < effects.size(); ++i)
        {
            const bool last = i + 1 == effects.size();
            // The destination is taken before the source is returned, so the two are never the
            // same texture. With three effects the chain is A to B, B to C, C to target: three
            // textures taken and three returned. The target is null when the camera has none.
            RenderTexture* destination = last ? target : TakeTemporary(width, height, 0, format, false);
            if (StillThere(dynamic_cast<Behaviour*>(effects[i])))
            {
                Guarded([&] { effects[i]->OnRenderImage(source, destination); });
            }
            ReturnTemporary(source);
            source = destination;
        }
    }

    for (CameraListener* listener : OnObject<CameraListener>(camera))
    {
        if (StillThere(dynamic_cast<Behaviour*>(listener)))
        {
            Guarded([&] { listener->OnPostRender(camera); });
        }
    }

    ++camera.m_RenderCount;
    Current = previous;
    camera.m_Rendering = false;
}

void WorldModule::OnPreUpdate()
{
    Blits.clear();
    Renders.clear();
    TemporaryRequests = 0;
}

void WorldModule::OnLateUpdate()
{
    // A copy, since callbacks may enable or disable cameras while the loop runs. Weak references
    // let a camera destroyed by an earlier render show up as null.
    std::vector<WeakRef<Camera>> cameras(Cameras.begin(), Cameras.end());
    // Lower depth renders first, and the stable sort keeps cameras of equal depth in order of
    // enabling.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const WeakRef<Camera>& a, const WeakRef<Camera>& b)
                     { return a.Get()->GetDepth() < b.Get()->GetDepth(); });
    for (const WeakRef<Camera>& entry : cameras)
    {
        Camera* camera = entry.Get();
        if (camera != nullptr && camera->IsActiveAndEnabled() && !camera->m_Rendering)
        {
            RenderCamera(*camera);
        }
    }

    const int frame = Time::GetFrameCount();
    std::erase_if(TemporaryPool,
                  [frame](const WeakRef<RenderTexture>& pooled)
                  {
                      RenderTexture* texture = pooled.Get();
                      if (texture == nullptr)
                      {
                          return true;
                      }
                      // With a limit of 3, a texture released in frame 10 survives the passes of
                      // frames 11 and 12 and is destroyed in frame 13, unless it was taken again.
                      if (texture->m_InPool && frame - texture->m_ReleasedFrame >= kPoolKeepFrames)
                      {
                          Engine::Destroy(texture);
                          return true;
                      }
                      return false;
                  });
}

bool LayerMask::Contains(int mask, int layer)
{
    // The range test comes first because shifting by a negative or too large count is undefined.
    // Mask 33 has bits 0 and 5 set, so it contains layers 0 and 5 but not 1.
    return layer >= 0 && layer < kLayerCount && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

int LayerMask::NameToLayer(std::string_view name)
{
    const std::array<std::string, 32>& names = WorldModule::Get().LayerNames;
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 by default.
    if (!name.empty())
    {
        for (int layer = 0; layer < kLayerCount; ++layer)
        {
            if (names[static_cast<std::size_t>(layer)] == name)
            {
                return layer;
            }
        }
    }
    Debug::LogError("LayerMask: no layer named \"" + std::string(name) + "\"");
    return -1;
}

std::string LayerMask::LayerToName(int layer)
{
    if (layer < 0 || layer >= kLayerCount)
    {
        return {};
    }
    return WorldModule::Get().LayerNames[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    unsigned mask = 0;
    for (std::string_view name : names)
    {
        const int layer = NameToLayer(name);
        // An unknown name has been logged by NameToLayer and adds nothing to the mask. With the
        // default names, "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0)
        {
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= kLayerCount)
    {
        Debug::LogError("LayerMask: there is no layer " + std::to_string(layer));
        return;
    }
    WorldModule::Get().LayerNames[static_cast<std::size_t>(layer)] = std::move(name);
}
} // namespace Engine::World
