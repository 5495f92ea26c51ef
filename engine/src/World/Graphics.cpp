/*
 * Blits are recorded here rather than drawn: each accepted call appends a BlitRecord to the list
 * in WorldModule, next to the camera renders and the count of temporary requests kept there. The
 * getters read that shared state and ClearRecords empties all three together. A record holds
 * instance IDs, sizes and copied material state instead of pointers.
 */
#include "Engine/World/Graphics.h"

#include "Engine/Debug.h"
#include "Engine/Screen.h"
#include "Engine/World/Material.h"
#include "Engine/World/RenderTexture.h"
#include "Engine/World/Shader.h"

#include "WorldModule.h"

namespace Engine::World
{
void Graphics::Blit(Texture* source, RenderTexture* destination)
{
    Blit(source, destination, nullptr, -1);
}

// Refuses a pass the material lacks before anything is changed or recorded. With a two-pass shader
// -1, 0 and 1 are accepted and 2 is refused; a material without a shader counts as having one
// pass. Without a material the pass is recorded unchecked.
void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass)
{
    if (material != nullptr)
    {
        const Shader* shader = material->GetShader();
        const int passes = shader != nullptr ? shader->GetPassCount() : 1;
        if (pass >= passes || pass < -1)
        {
            Debug::LogError("Graphics.Blit: material \"" + material->GetName() + "\" has no pass " +
                            std::to_string(pass) + " (" + std::to_string(passes) + " passes); nothing drawn");
            return;
        }
        static const int kMainTex = Shader::PropertyToID("_MainTex");
        // Must come before GetValues below, so that the recorded values include this source. The
        // material keeps the texture after the call.
        material->SetTexture(kMainTex, source);
    }
    if (destination != nullptr && !destination->IsCreated())
    {
        destination->Create();
    }
    WorldModule& world = WorldModule::Get();
    BlitRecord record;
    record.Source = source != nullptr ? source->GetInstanceID() : InstanceID{};
    record.SourceWidth = source != nullptr ? source->GetWidth() : 0;
    record.SourceHeight = source != nullptr ? source->GetHeight() : 0;
    record.Destination = destination != nullptr ? destination->GetInstanceID() : InstanceID{};
    // A null destination stands for the screen, so its size is recorded under an empty ID.
    record.DestinationWidth = destination != nullptr ? destination->GetWidth() : Screen::GetWidth();
    record.DestinationHeight = destination != nullptr ? destination->GetHeight() : Screen::GetHeight();
    record.Material = material != nullptr ? material->GetInstanceID() : InstanceID{};
    record.Pass = pass;
    if (material != nullptr)
    {
        record.Values = material->GetValues();
        record.MaterialKeywords = material->GetShaderKeywords();
    }
    record.GlobalKeywords = world.GlobalKeywords;
    world.Blits.push_back(std::move(record));
}

// Refers to the live list: later blits extend it and ClearRecords empties it, so copy it to keep a
// snapshot.
const std::vector<BlitRecord>& Graphics::GetBlits()
{
    return WorldModule::Get().Blits;
}

const std::vector<CameraRenderRecord>& Graphics::GetCameraRenders()
{
    return WorldModule::Get().Renders;
}

int Graphics::GetTemporaryRequestCount()
{
    return WorldModule::Get().TemporaryRequests;
}

void Graphics::ClearRecords()
{
    WorldModule& world = WorldModule::Get();
    world.Blits.clear();
    world.Renders.clear();
    world.TemporaryRequests = 0;
}
} // namespace Engine::World
