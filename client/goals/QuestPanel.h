#pragma once

// QuestPanel: one quest row: description, progress bar and "done/total" tally while the quest is in
// progress, or the claim button once it is complete, and the first currency reward as "+amount".
// A row is filled once per Initialize and does not follow later progress by itself.
//
// The claim button claims through the quest manager: ClaimQuest, or ClaimActQuest when the row was
// given the act the quest belongs to. The row's UI register and the claim button's register take the
// quest id as their dynamic key, so that "<screen>/Quest/<id>" and "<screen>/Quest/<id>/Claim" reach
// the row of a given quest.
//
//   panel->Initialize(record, nullptr);            // a quest of the map's quest line
//   panel->Initialize(record, nullptr, "Act_1");   // a quest of an act

#include "goals/QuestManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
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
class AnimatedButton;
class UIRegister;

class QuestPanel : public Engine::Behaviour
{
public:
    using GoToAction = std::function<void(const QuestManager::QuestRecord&)>;

    void Initialize(const QuestManager::QuestRecord& questData, GoToAction goToAction,
                    const std::string& actID = "");
    // A claimed quest: its description (the tuning entry's "desc_id"), the claimed mark, no progress,
    // reward or claim. The row holds no record.
    void InitializeCompleted(const std::string& quest_id, const QSDK::JSONNode& quest_tuning);
    // Bound to the claim button: makes it non-interactive, then claims the row's quest.
    void OnClaim();
    // Bound to the row: while the quest is not complete and go-to is on, runs the go-to action.
    void PanelSelected();
    void OnDebugClaim() {}

    const QuestManager::QuestRecord& QuestRecord() const { return m_QuestData; }
    // The row's quest, claimed or not.
    const std::string& QuestID() const { return m_QuestID; }
    bool ShowsClaimed() const { return m_ShowsClaimed; }

    // Registers the component type "QuestPanel" and its fields and methods.
    static void RegisterType();

private:
    Engine::WeakRef<Engine::UI::Text> m_QuestDescription;
    Engine::WeakRef<Engine::GameObject> m_CompletedContainer;
    Engine::WeakRef<Engine::GameObject> m_IncompletedContainer;
    Engine::WeakRef<Engine::UI::Image> m_ProgressFG;
    Engine::WeakRef<Engine::UI::Text> m_TallyText;
    Engine::WeakRef<Engine::UI::Text> m_RewardText;
    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<Engine::GameObject> m_ClaimedMark;
    Engine::WeakRef<UIRegister> m_ClaimRegister;
    Engine::WeakRef<AnimatedButton> m_GoToButton;
    Engine::WeakRef<Engine::GameObject> m_DebugButton;
    QuestManager::QuestRecord m_QuestData;
    GoToAction m_GoToAction;
    std::string m_ActID;
    std::string m_QuestID;
    bool m_ShowsClaimed = false;
};
