#pragma once

// CrossPromotionTheaterSelectHelper: the map list's cross-promotion panel. While the map list is
// built, Initialize adds a copy of the panel template (m_Prefab, holding a CrossPromotionTheaterPanel)
// under the given list when the script reports "MapSelectMenu" active and the tuning's
// "MapSelectMenuDisplayLogic"."UnlockConditions" hold at that moment; the set is not kept, so a set
// that holds a moment later places nothing until the list is built again. No showing is recorded.
//
//   helper->Initialize(regularSection->GetTransform());

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class CrossPromotionTheaterSelectHelper final : public Engine::Behaviour
{
public:
    static constexpr const char* CROSS_PROMOTION = "cross_promotion";
    static constexpr const char* MAP_SELECT_MENU_DISPLAY_LOGIC = "MapSelectMenuDisplayLogic";
    static constexpr const char* GET_CROSS_PROMOTION_TYPE_ACTIVE = "GetCrossPromotionTypeActive";
    static constexpr const char* GET_CROSS_PROMOTION_DATA = "GetCrossPromotionData";
    static constexpr const char* MAP_SELECT_MENU = "MapSelectMenu";

    void Initialize(Engine::Transform* contentTransform);

    // Registers the component type "CrossPromotionTheaterSelectHelper" and its field.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_Prefab;
};
