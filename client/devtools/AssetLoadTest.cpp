/*
 * Shows the same sprite key through both load paths of the asset manager, the direct call and the
 * callback, holding the images by weak reference.
 */
#include "devtools/AssetLoadTest.h"

#include "world/AssetManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"

namespace
{
// An image that is gone is skipped. A null sprite is still assigned, and the image's object is
// switched on all the same.
void Show(const Engine::WeakRef<Engine::UI::Image>& image, Engine::UI::Sprite* sprite)
{
    if (Engine::UI::Image* shown = image.Get())
    {
        shown->SetSprite(sprite);
        shown->GetGameObject()->SetActive(true);
    }
}
} // namespace

void AssetLoadTest::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AssetLoadTest>("AssetLoadTest")
        .Field("m_Image1", &AssetLoadTest::m_Image1)
        .Field("m_Image2", &AssetLoadTest::m_Image2)
        .Field("m_Sprite", &AssetLoadTest::m_Sprite);
}

void AssetLoadTest::Start()
{
    AssetManager* assets = AssetManager::Instance();
    if (assets == nullptr || m_Sprite.empty())
    {
        Engine::Debug::LogWarning("AssetLoadTest: no asset manager or no picture to load");
        return;
    }
    Show(m_Image1, assets->Load<Engine::UI::Sprite>(m_Sprite));
    // The request may end after this component is destroyed, so the callback captures a weak
    // reference and asks it again before touching m_Image2; a captured this could dangle.
    const Engine::WeakRef<AssetLoadTest> self(this);
    assets->LoadAsync<Engine::UI::Sprite>(m_Sprite,
                                          [self](Engine::UI::Sprite* sprite)
                                          {
                                              if (AssetLoadTest* test = self.Get())
                                                  Show(test->m_Image2, sprite);
                                          });
}
