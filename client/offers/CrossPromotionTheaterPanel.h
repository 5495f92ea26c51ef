#pragma once

// CrossPromotionTheaterPanel: the cross-promotion panel at the end of the map list. Initialize
// reports the showing and loads the panel's view from the packaged cross-promotion views at the
// data's "PrefabPath" (shown while loading: m_Loading), fills its texts and icon, and answers its
// play button: the conversion command, the promoted link opened, and GameEvents::CrossPromotionShown
// raised in every case. A path outside the packaged views is logged and no view is placed; the panel
// then stays in its loading state.
//
//   panel->Initialize(promotionData);   // from CrossPromotionTheaterSelectHelper

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include "qsdk/JSONNode.h"

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class CrossPromotionTheaterPanel final : public Engine::Behaviour
{
public:
    static constexpr const char* PREFAB_PATH = "PrefabPath";
    static constexpr const char* TAG_LINE_ID = "TagLineID";
    static constexpr const char* DESCRIPTION_ID = "DescriptionID";
    static constexpr const char* IMAGE_URL = "ImageURL";
    static constexpr const char* IMAGE_URL_ID = "ImageURLID";
    static constexpr const char* MAP_SELECT_MENU = "MapSelectMenu";
    static constexpr const char* COMMAND_CROSS_PROMOTION_CONVERT_USER = "CommandCrossPromotionConvertUser";
    static constexpr const char* URL = "URL";

    void Initialize(const QSDK::JSONNode& data);
    void OnPlayNow();

    // Registers the component type "CrossPromotionTheaterPanel" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::Transform> m_PrefabHolder;
    Engine::WeakRef<Engine::GameObject> m_Loading;

private:
    Engine::Coroutine LoadPrefab(QSDK::JSONNode data);
};
