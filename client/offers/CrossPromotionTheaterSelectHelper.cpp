#include "offers/CrossPromotionTheaterSelectHelper.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

void CrossPromotionTheaterSelectHelper::Initialize(Engine::Transform* list)
{
    Engine::GameObject* prefab = m_PanelPrefab.Get();
    if (list == nullptr || prefab == nullptr || m_PromotionURL.empty())
        return;
    Engine::Instantiate(prefab, list)->SetActive(true);
}

void CrossPromotionTheaterSelectHelper::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionTheaterSelectHelper>(
        "CrossPromotionTheaterSelectHelper")
        .Field("m_PanelPrefab", &CrossPromotionTheaterSelectHelper::m_PanelPrefab)
        .Field("m_PromotionURL", &CrossPromotionTheaterSelectHelper::m_PromotionURL);
}
