/*
 * Sizes a camera's target texture from the screen when the component starts. The new size is
 * worked out in full before either dimension is written, because the texture's old size feeds the
 * calculation.
 */
#include "vantor/RenderTargetScaler.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/World/Camera.h"
#include "Engine/World/RenderTexture.h"

namespace Vantor
{
void RenderTargetScaler::Start()
{
    const Engine::World::Camera* camera = GetGameObject()->GetComponent<Engine::World::Camera>();
    Engine::World::RenderTexture* target = camera != nullptr ? camera->GetTargetTexture() : nullptr;
    if (target == nullptr)
    {
        Engine::Debug::LogWarning("RenderTargetScaler on '" + GetGameObject()->GetName() +
                                  "': no camera with a target texture; nothing is scaled");
        return;
    }
    // The size is only set ahead of the texture's creation; one that already exists is left alone,
    // without a warning.
    if (target->IsCreated())
        return;
    const float screenHeight = static_cast<float>(Engine::Screen::GetHeight());
    int width = 0;
    int height = 0;
    if (maintainAspectRatio)
    {
        // k scales both sides alike. With rtScale 0.5, a screen height of 1080 and a 512x256
        // texture, k is 2.109375 and the result is 1080x540; the casts drop any fraction.
        const float k = rtScale * (screenHeight / static_cast<float>(target->GetHeight()));
        height = static_cast<int>(k * static_cast<float>(target->GetHeight()));
        width = static_cast<int>(k * static_cast<float>(target->GetWidth()));
    }
    else
    {
        height = static_cast<int>(rtScale * screenHeight);
        width = static_cast<int>(rtScale * static_cast<float>(Engine::Screen::GetWidth()));
    }
    // Sizes below 1 are refused by the texture with an error line.
    target->SetHeight(height);
    target->SetWidth(width);
}

void RenderTargetScaler::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<RenderTargetScaler>("Vantor.RenderTargetScaler")
        .Field("rtScale", &RenderTargetScaler::rtScale)
        .Field("maintainAspectRatio", &RenderTargetScaler::maintainAspectRatio);
}
} // namespace Vantor
