#pragma once

// ManagerLevelUp: the summary card of the level a manager just reached: the star portrait and the
// power's duration, the power's strength and the productivity, each as "previous > current". A
// manager at level 1 has no previous level: the card is left out with a log line.

#include "tuning/MapsTuning.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Text;
}
class ManagerStarPortrait;

class ManagerLevelUp final : public Engine::Behaviour
{
public:
    static constexpr const char* MANAGER_ID = "ManagerID";

    void Initialize(const MapsTuning::Manager* manager);
    void Close();

    // Registers the component type "ManagerLevelUp", its fields and Close.
    static void RegisterType();

    Engine::WeakRef<ManagerStarPortrait> m_StarPortrait;
    Engine::WeakRef<Engine::UI::Text> m_ProdStrength;
    std::string m_ProdStrengthLabelID;
    std::string m_ProdStrengthStatID;
    Engine::WeakRef<Engine::UI::Text> m_BoostStrength;
    std::string m_BoostStrengthLabelID;
    std::string m_BoostStrengthStatID;
    Engine::WeakRef<Engine::UI::Text> m_BoostLength;
    std::string m_BoostLengthLabelID;
    std::string m_BoostLengthStatID;

private:
    const MapsTuning::Manager* m_Manager = nullptr;
};
