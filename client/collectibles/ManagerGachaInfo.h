#pragma once

// ManagerGachaInfo: the information screen about manager boxes and rarities. At each push it fills:
// - the info line, the localized m_InfoTextID with {0} = the base benefit of the current map's weakest
//   rarity (the lowest base benefit) and {1} = that base benefit plus its preference benefit;
// - the odds tables of the legendary and the common box (GachaBoxOdds, their purchases set in the
//   scene);
// - one level row per rarity of the map (ManagerLevelInfo: rarity and maximum level), from the lowest
//   base benefit to the highest.
// Without a current map the info line and the level rows are left empty.

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine::UI
{
class Text;
}
class GachaBoxOdds;
class ManagerLevelInfoList;
class VerticalList;

class ManagerGachaInfo final : public ScreenBase
{
public:
    // The rarity ids of the level rows shown after the last push, top to bottom.
    const std::vector<std::string>& LevelRows() const { return m_LevelRows; }

    // Registers the component type "ManagerGachaInfo", its fields and Close.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_InfoLabel;
    std::string m_InfoTextID;
    Engine::WeakRef<GachaBoxOdds> m_LegendaryBoxOdds;
    Engine::WeakRef<GachaBoxOdds> m_CommonBoxOdds;
    Engine::WeakRef<ManagerLevelInfoList> m_ManagerLevelInfoList;
    Engine::WeakRef<VerticalList> m_ManagerLevelContent;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    std::vector<std::string> m_LevelRows;
};
