#pragma once

// ActPanel: one act of the acts list. A claimed act shows as a finished tile (check mark, "n/n"), a
// future act as a locked tile ("0/n"), and the act in play expanded: one quest row per quest not yet
// claimed, the "done/total" tally, and, once every quest is claimed, the claim of the act. The panel
// sizes itself: the header, plus one row height per quest row, plus the footer with the claim.
//
// The claim button's UI register takes the act id as its dynamic key ("<screen>/ClaimAct/<act id>");
// the quest rows are QuestPanel rows that claim as quests of the act.
//
//   const bool inPlay = panel->Initialize("Act_1", acts.Get("Act_1"), mapID,
//   ActsManager::GetUnlockedActs(false));

#include "goals/ActsManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class QuestPanel;
class UIRegister;

class ActPanel : public Engine::Behaviour
{
public:
    // Fills the panel from the act's "GetActsForMap" entry; true only for the act in play.
    bool Initialize(const std::string& act_id, const QSDK::JSONNode& data, const std::string& map_id,
                    const ActsManager::ActList& active_list);
    // An empty collapsed placeholder, a spacer of the header's height: no act, no texts, no rows, none
    // of its marks, rewards or buttons.
    void InitializeEmpty();
    // Bound to the claim button: claims the act through the acts manager and hides the button.
    void OnClaimAct();
    void OnDebugClaim() {}

    const std::string& ActID() const { return m_ActID; }
    bool Claimed() const { return m_Claimed; }
    bool Claimable() const { return m_Claimable; }
    bool Expanded() const;
    std::vector<QuestPanel*> Rows() const;

    // Registers the component type "ActPanel" and its fields and methods.
    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    void SetTexts(const std::string& title, const std::string& tally);
    void ClearRows();
    void SetHeight(float height);

    Engine::WeakRef<Engine::GameObject> m_CollapsedContainer;
    Engine::WeakRef<Engine::GameObject> m_ExpandedContainer;
    Engine::WeakRef<Engine::UI::Text> m_CollapsedTitle;
    Engine::WeakRef<Engine::UI::Text> m_ExpandedTitle;
    Engine::WeakRef<Engine::UI::Text> m_CollapsedTally;
    Engine::WeakRef<Engine::UI::Text> m_ExpandedTally;
    Engine::WeakRef<Engine::GameObject> m_Lock;
    Engine::WeakRef<Engine::GameObject> m_Checkmark;
    Engine::WeakRef<Engine::GameObject> m_QuestList;
    Engine::WeakRef<Engine::GameObject> m_ActQuestPanelPrefab;
    Engine::WeakRef<Engine::GameObject> m_RewardDisplayContainer;
    Engine::WeakRef<Engine::GameObject> m_RewardClaimableContainer;
    Engine::WeakRef<Engine::GameObject> m_ClaimButton;
    Engine::WeakRef<UIRegister> m_ClaimRegister;
    Engine::WeakRef<Engine::GameObject> m_DebugButton;
    // Heights in layout units: the header (the collapsed tile), one quest row with its spacing, and
    // the footer that holds the rewards or the claim.
    float m_HeaderHeight = 100.0f;
    float m_RowHeight = 150.0f;
    float m_FooterHeight = 110.0f;

    std::string m_ActID;
    ActsManager::ActRecord m_ActData;
    bool m_Claimed = false;
    bool m_Claimable = false;
    std::vector<Engine::WeakRef<QuestPanel>> m_Rows;
};
