/*
 * Decides in one pass whether the map list gets a promotion panel, and places it if so. The checks
 * run in order, script, tuning conditions, then template, and the first that fails ends the call
 * with nothing added to the list. The promotion data is requested last, once a panel exists to
 * receive it.
 */
#include "offers/CrossPromotionTheaterSelectHelper.h"

#include "boot/GameManager.h"
#include "offers/CrossPromotionTheaterPanel.h"
#include "qsdk/Plugin.h"
#include "tuning/UnlockConditions.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <memory>
#include <string>

void CrossPromotionTheaterSelectHelper::Initialize(Engine::Transform* contentTransform)
{
    if (contentTransform == nullptr)
        return;
    if (!QSDK::Plugin::CallQSDKFunction(GET_CROSS_PROMOTION_TYPE_ACTIVE, MAP_SELECT_MENU, "Google").GetBool())
        return;
    QSDK::JSONNode logic = GameManager::GetTuning(CROSS_PROMOTION).Get(MAP_SELECT_MENU_DISPLAY_LOGIC);
    QSDK::JSONNode unlock =
        logic.IsValid() ? logic.Get(UnlockConditions<>::UNLOCK_CONDITIONS) : QSDK::JSONNode();
    // A missing or invalid set is passed on as an empty node, so Met decides that case too.
    UnlockConditions<std::string> conditions(
        MAP_SELECT_MENU, unlock != nullptr && unlock.IsValid() ? unlock : QSDK::JSONNode());
    const bool met = conditions.Met();
    // Cleared before the result is tested, so the set is released on both outcomes.
    conditions.Clear();
    if (!met)
        return;
    Engine::GameObject* prefab = m_Prefab.Get();
    if (prefab == nullptr)
        return;
    Engine::GameObject* placed = Engine::Instantiate(prefab, contentTransform);
    placed->SetActive(true);
    auto* panel = placed->GetComponent<CrossPromotionTheaterPanel>();
    if (panel == nullptr)
        return;
    panel->Initialize(
        QSDK::Plugin::CallQSDKFunction(GET_CROSS_PROMOTION_DATA, MAP_SELECT_MENU).GetJSONNode());
}

void CrossPromotionTheaterSelectHelper::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CrossPromotionTheaterSelectHelper>(
        "CrossPromotionTheaterSelectHelper")
        .Field("m_Prefab", &CrossPromotionTheaterSelectHelper::m_Prefab);
}
