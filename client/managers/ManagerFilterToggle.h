#pragma once

// ManagerFilterToggle: one toggle of the manager filter, standing for a rarity, a preference, a power
// group or a level. Initialize sets it on silently and labels it by its target's kind; a switch by the
// player updates the filter's hide lists.

#include "managers/ManagerFilter.h"

#include "Engine/Behaviour.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class RarityLookup;
class SpriteLookup;
class Toggle;

class ManagerFilterToggle final : public Engine::Behaviour
{
public:
    void Initialize(ManagerFilter* managerFilter, const ManagerFilter::Target& target);
    // The player switched it.
    void OnToggle(bool on);

    Toggle* GetToggle() const;
    bool On() const;
    const ManagerFilter::Target& GetTarget() const { return m_Target; }

    // Registers the component type "ManagerFilterToggle" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteLookup> m_PreferenceLookup;
    Engine::WeakRef<SpriteLookup> m_PowerLookup;
    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<Engine::UI::Text> m_Label;
    Engine::WeakRef<Engine::UI::Image> m_Icon;
    Engine::WeakRef<Toggle> m_Toggle;
    std::string m_LevelTextID;

private:
    Engine::WeakRef<ManagerFilter> m_ManagerFilter;
    ManagerFilter::Target m_Target;
    Engine::UI::UIEvent<bool>::ListenerID m_Listener{};
    bool m_Hooked = false;
};
