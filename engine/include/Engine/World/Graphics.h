#pragma once
// Graphics: blits, and the records of what was drawn. Nothing is drawn: each blit and each camera
// render is recorded, so tests can read what a frame did. Records are kept for the current frame
// and cleared when the next frame starts.
//
//   Engine::World::Graphics::Blit(source, halfSize, material, 1);
//   const auto& blits = Engine::World::Graphics::GetBlits();
//   blits[0].Pass; blits[0].DestinationWidth; blits[0].Values.GetVector(texelSizeId);
//
// A blit sets the material's "_MainTex" to the source first, as shaders read their input there,
// and creates a destination that is not created yet. A pass at or past the shader's pass count is
// refused with an error line and not recorded; pass -1 draws every pass.

#include "Engine/InstanceID.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/Texture.h"

#include <string>
#include <vector>

namespace Engine::World
{
class Material;
class RenderTexture;

struct BlitRecord
{
    InstanceID Source;
    // Zero: the screen.
    InstanceID Destination;
    int SourceWidth = 0;
    int SourceHeight = 0;
    int DestinationWidth = 0;
    int DestinationHeight = 0;
    // Zero: a plain copy without a material.
    InstanceID Material;
    int Pass = -1;
    // The material's values and keywords, and the global keywords, at the time of the blit.
    MaterialPropertyBlock Values;
    std::vector<std::string> MaterialKeywords;
    std::vector<std::string> GlobalKeywords;
};

struct CameraRenderRecord
{
    InstanceID Camera;
    // Zero: the screen.
    InstanceID Target;
    int Width = 0;
    int Height = 0;
    // The renderers the camera drew: enabled, active, on a layer of its culling mask.
    std::vector<InstanceID> Renderers;
};

class Graphics
{
public:
    static void Blit(Texture* source, RenderTexture* destination);
    static void Blit(Texture* source, RenderTexture* destination, Material* material, int pass = -1);

    static const std::vector<BlitRecord>& GetBlits();
    static const std::vector<CameraRenderRecord>& GetCameraRenders();
    // Temporary textures requested during the current frame.
    static int GetTemporaryRequestCount();
    static void ClearRecords();
};
} // namespace Engine::World
