#pragma once

// CrossPromotionTheaterSelectHelper: the map selection screen's cross-promotion panel. Initialize
// adds a copy of the panel template under the given list while a cross promotion is set (its
// template and a promoted link, m_PromotionURL); with none set it adds nothing.
//
//   helper->Initialize(regularSection->GetTransform());

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class CrossPromotionTheaterSelectHelper final : public Engine::Behaviour
{
public:
    void Initialize(Engine::Transform* list);

    // Registers the component type "CrossPromotionTheaterSelectHelper" and its fields.
    static void RegisterType();

    Engine::WeakRef<Engine::GameObject> m_PanelPrefab;
    std::string m_PromotionURL;
};
