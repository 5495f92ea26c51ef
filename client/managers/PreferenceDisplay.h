#pragma once

// PreferenceDisplay: a card of one preference with its bonus: the preference's icon, tinted in the
// matching colour when the preference is satisfied, and the bonus text filled with the rarity's base
// benefit divided by its preference benefit (tuning "managers" -> "Rarity" -> <rarity>: [1] / [2]).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class ColorObject;
class SpriteLookup;

class PreferenceDisplay final : public Engine::Behaviour
{
public:
    static constexpr const char* MANAGERS = "managers";
    static constexpr const char* RARITY = "Rarity";
    static constexpr int BASE_TIME_INDEX = 1;
    static constexpr int TIME_DECREASE_INDEX = 2;

    void Initialize(const std::string& preferenceID, const std::string& rarity, bool satisfied);

    // Registers the component type "PreferenceDisplay" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_PreferenceLookup;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Engine::UI::Text> m_Modifier;
    Engine::WeakRef<Engine::GameObject> m_CheckMark;
    std::string m_BonusID;
    Engine::WeakRef<ColorObject> m_PreferenceColor;
    Engine::WeakRef<ColorObject> m_PreferenceMatchingColor;
};
