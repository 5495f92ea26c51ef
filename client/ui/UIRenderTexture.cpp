/*
 * Creates a render texture sized to the part of the screen a raw image covers, shows it in that
 * image, and later takes it down again. Create fills m_RenderTexture and Clean empties it; both
 * references are weak, so each use checks that the object is still there.
 */
#include "ui/UIRenderTexture.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/World/RenderTexture.h"

#include <cmath>

Engine::World::RenderTexture* UIRenderTexture::RenderTexture() const
{
    return m_RenderTexture.Get();
}

Engine::World::RenderTexture* UIRenderTexture::Create()
{
    Engine::UI::RawImage* image = m_RawImage.Get();
    const Engine::UI::RectTransform* rect = image != nullptr ? image->GetRectTransform() : nullptr;
    const Engine::UI::Canvas* canvas = image != nullptr ? image->GetCanvas() : nullptr;
    const Engine::UI::Canvas* root = canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
    const Engine::UI::RectTransform* rootRect = root != nullptr ? root->GetRectTransform() : nullptr;
    // Written as a negated "greater than" so that a NaN size is refused along with zero and
    // negative ones; both sizes are divisors below.
    if (rect == nullptr || rootRect == nullptr || !(rootRect->GetWidth() > 0.0f) ||
        !(rootRect->GetHeight() > 0.0f))
    {
        Engine::Debug::LogError("UIRenderTexture " + GetGameObject()->GetName() +
                                ": no raw image on a sized canvas to make a texture for");
        return nullptr;
    }
    // On a screen 1920 pixels wide, an image 480 wide on a root canvas 1600 wide gives 1920 x 480
    // / 1600 = 576 pixels.
    const float width =
        static_cast<float>(Engine::Screen::GetWidth()) * rect->GetWidth() / rootRect->GetWidth();
    const float height =
        static_cast<float>(Engine::Screen::GetHeight()) * rect->GetHeight() / rootRect->GetHeight();
    Engine::World::RenderTexture* texture = Engine::World::RenderTexture::Create(
        static_cast<int>(std::trunc(width)), static_cast<int>(std::trunc(height)), 1);
    // On this path neither the image nor m_RenderTexture has been touched yet.
    if (texture == nullptr)
    {
        return nullptr;
    }
    texture->Create();
    m_RenderTexture = texture;
    image->SetTexture(texture);
    return texture;
}

void UIRenderTexture::Clean()
{
    // The image lets go of the texture before it is released and destroyed, so it is not left
    // showing a dead one. With nothing created, only the image is cleared.
    if (Engine::UI::RawImage* image = m_RawImage.Get())
    {
        image->SetTexture(nullptr);
    }
    if (Engine::World::RenderTexture* texture = m_RenderTexture.Get())
    {
        texture->Release();
        Engine::Destroy(texture);
    }
    m_RenderTexture = nullptr;
}

void UIRenderTexture::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UIRenderTexture>("UIRenderTexture")
        .Field("m_RawImage", &UIRenderTexture::m_RawImage);
}
