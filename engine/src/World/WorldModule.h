#pragma once
// The world module's per-runtime state: the colliders, cameras and renderers that are enabled, the
// global shader state, rendering records and the temporary texture pool, layer names and quality
// settings. Engine-internal.

#include "Engine/RuntimeModule.h"
#include "Engine/WeakRef.h"
#include "Engine/World/Graphics.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/QualitySettings.h"
#include "Engine/World/RenderTexture.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::World
{
class Camera;
class Collider;
class Renderer;
class Shader;

class WorldModule : public RuntimeModule
{
public:
    WorldModule();

    // Made on first use; throws when no runtime exists.
    static WorldModule& Get() { return RuntimeModule::Get<WorldModule>(); }

    // Enabled colliders, cameras and renderers, in order of enabling.
    std::vector<Collider*> Colliders;
    std::vector<Camera*> Cameras;
    std::vector<Renderer*> Renderers;
    bool QueriesHitTriggers = true;
    Camera* Current = nullptr;

    MaterialPropertyBlock Globals;
    std::vector<std::string> GlobalKeywords;
    std::unordered_map<std::string, WeakRef<Shader>> Shaders;

    std::vector<BlitRecord> Blits;
    std::vector<CameraRenderRecord> Renders;
    int TemporaryRequests = 0;
    std::vector<WeakRef<RenderTexture>> TemporaryPool;
    int ActiveTemporaries = 0;
    std::vector<RenderTextureFormat> UnsupportedFormats;

    std::array<std::string, 32> LayerNames;

    std::vector<QualityLevel> Levels;
    int Level = 1;
    QualityLevel Settings;
    bool ExpensiveChanges = false;

    RenderTexture* TakeTemporary(int width, int height, int depth, RenderTextureFormat format,
                                 bool countRequest = true);
    void ReturnTemporary(RenderTexture* texture);
    void RenderCamera(Camera& camera);

    void OnPreUpdate() override;
    void OnLateUpdate() override;

    template <class T> static void Remove(std::vector<T*>& list, const T* item)
    {
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (*it == item)
            {
                list.erase(it);
                return;
            }
        }
    }
};
} // namespace Engine::World
