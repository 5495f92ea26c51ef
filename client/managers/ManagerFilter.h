#pragma once

// ManagerFilter: the screen in which the player chooses which managers a manager list shows: three
// collapsible panels of on/off toggles, one per rarity of the map (larger base benefit first), one per
// preference any manager of the map has (each once, at its first appearance) and one per power group
// (powers sharing target type and stat). Every toggle starts on; switching one off appends its target to
// the matching hide list, switching it on removes the first occurrence. The screen only keeps the four
// hide lists (rarity ids, preference ids, power groups, levels); the list that pushed it over itself
// (ManagerWidget) reads them. Panels are built once, when the screen object first becomes active, and
// keep the player's states while the screen object lives. Hide lists hold ids, never map records, so
// they outlive a map switch; a reader leaves out entries that name nothing of its map.

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI
{
class ScrollRect;
}
class ManagerFilterPanel;
class VerticalList;

class ManagerFilter final : public ScreenBase
{
public:
    // Powers with one target type and one stat; its id, title and icon are those of its first power.
    struct ManagerPowersGroup
    {
        std::vector<std::string> m_Powers;
        std::string m_TargetType;
        std::string m_Stat;
        std::string m_Title;

        const std::string& PowerID() const { return m_Powers.front(); }
        bool Holds(const std::string& targetType, const std::string& stat) const
        {
            return targetType == m_TargetType && stat == m_Stat;
        }
        bool operator==(const ManagerPowersGroup& other) const
        {
            return m_TargetType == other.m_TargetType && m_Stat == other.m_Stat;
        }
    };

    // What a toggle stands for.
    struct Target
    {
        enum class Kind
        {
            None,
            Rarity,
            Preference,
            PowerGroup,
            Level,
        };
        Kind m_Kind = Kind::None;
        // The rarity or preference id.
        std::string m_ID;
        ManagerPowersGroup m_Group;
        std::int32_t m_Level = 0;
    };

    // A toggle was switched: on removes the target from its hide list, off appends it.
    void OnToggle(bool on, const Target& target);

    const std::vector<std::string>& Rarities() const { return m_Rarities; }
    const std::vector<std::string>& Preferences() const { return m_Preferences; }
    const std::vector<ManagerPowersGroup>& Powers() const { return m_Powers; }
    const std::vector<std::int32_t>& Levels() const { return m_Levels; }
    ManagerFilterPanel* RarityPanel() const;
    ManagerFilterPanel* PreferencePanel() const;
    ManagerFilterPanel* PowerPanel() const;

    // Registers the component type "ManagerFilter", its fields and Close.
    static void RegisterType();

    // The hide lists (empty at creation; only toggles change them).
    std::vector<std::string> m_Rarities;
    std::vector<std::string> m_Preferences;
    std::vector<ManagerPowersGroup> m_Powers;
    std::vector<std::int32_t> m_Levels;

    Engine::WeakRef<VerticalList> m_List;
    Engine::WeakRef<ManagerFilterPanel> m_RarityPanel;
    Engine::WeakRef<ManagerFilterPanel> m_PreferencePanel;
    Engine::WeakRef<ManagerFilterPanel> m_PowerPanel;
    Engine::WeakRef<Engine::UI::ScrollRect> m_ScrollRect;

protected:
    void OnEnable() override;
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;

private:
    void BuildPanels();
    void Fill(ManagerFilterPanel* panel, const std::vector<Target>& targets);

    bool m_Built = false;
};
