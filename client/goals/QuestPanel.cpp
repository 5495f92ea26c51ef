/*
 * Fills one row of a quest list and handles its clicks. Initialize shows a live quest from its
 * record, InitializeCompleted a claimed one from its id and tuning entry; both work on the same
 * widgets, so each switches off what the other may have shown. OnClaim and PanelSelected then act
 * on the record, act id and go-to action that the last fill stored. Widgets are held as weak
 * references and tested before use, so one that is gone or unset is skipped.
 */
#include "goals/QuestPanel.h"

#include "goals/QuestReward.h"
#include "platform/AnalyticsManager.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void QuestPanel::Initialize(const QuestManager::QuestRecord& questData, GoToAction goToAction,
                            const std::string& actID)
{
    m_QuestData = questData;
    m_GoToAction = std::move(goToAction);
    m_ActID = actID;
    // The claimed mark is hidden before the record is tested, so even a row without a record stops
    // looking claimed.
    m_ShowsClaimed = false;
    if (Engine::GameObject* mark = m_ClaimedMark.Get())
        mark->SetActive(false);
    // A null record ends the fill here: the code below dereferences it, and texts and buttons keep
    // what they had.
    if (!m_QuestData)
        return;
    m_QuestID = m_QuestData->m_questID;
    const std::string& id = m_QuestData->m_questID;
    if (UIRegister* reg = m_UIRegister.Get())
        reg->SetDynamicKeys({AnimationKey(id)});
    if (UIRegister* reg = m_ClaimRegister.Get())
        reg->SetDynamicKeys({AnimationKey(id)});
    if (Engine::UI::Text* text = m_QuestDescription.Get())
        text->SetText(LocalizationManager::Get(m_QuestData->m_questDesc));

    // The empty check id means no particular station: StationQuestData answers with unknown
    // progress when given the id of another station, and an empty id skips that test. Progress is
    // read once, so the button, tally and bar below agree with each other.
    const QuestProgressInfo progress = m_QuestData->GetQuestProgress("");
    const bool complete = progress.IsComplete();
    if (Engine::GameObject* done = m_CompletedContainer.Get())
    {
        // The container and its button follow the same flag, which OnClaim relies on: it finds the
        // button through this container and turns it off. An unknown progress of -1 counts as not
        // complete.
        done->SetActive(complete);
        if (auto* button = done->GetComponent<AnimatedButton>())
            button->SetInteractive(complete, true);
    }
    if (Engine::GameObject* pending = m_IncompletedContainer.Get())
        pending->SetActive(!complete);
    if (Engine::GameObject* debug = m_DebugButton.Get())
        debug->SetActive(false);
    // With 3 reached of 10 the tally reads "3/10" and the bar is filled to 0.3. A complete quest
    // leaves both untouched.
    if (!complete)
    {
        if (Engine::UI::Text* tally = m_TallyText.Get())
            tally->SetText(progress.ToString());
        // ProgressPct never divides by a total of 0: an unknown progress shows an empty bar.
        if (Engine::UI::Image* bar = m_ProgressFG.Get())
            bar->SetFillAmount(progress.ProgressPct());
    }

    if (!m_QuestData->m_rewards.empty())
    {
        const QuestReward& first = m_QuestData->m_rewards.front();
        // Only the first key of the first reward is shown: currencies holding 50 and then 5 read
        // "+50". The emptiness test must come before front(), which is undefined on an empty
        // vector.
        if (first.Type == "currencies" && !first.Value.empty())
            if (Engine::UI::Text* text = m_RewardText.Get())
                text->SetText("+" + std::to_string(first.Value.front().second));
    }

    // Go-to is offered only while there is still something to do; a complete quest has the claim
    // button instead.
    const bool goTo = !complete && QuestManager::QuestGotoActive();
    if (AnimatedButton* button = m_GoToButton.Get())
    {
        button->GetGameObject()->SetActive(goTo);
        button->SetInteractive(goTo, true);
    }
}

void QuestPanel::InitializeCompleted(const std::string& quest_id, const QSDK::JSONNode& quest_tuning)
{
    // With no record, PanelSelected returns at its first test, so a claimed row does not react to
    // being selected. The quest id is stored on its own because there is no record to read it
    // from.
    m_QuestData = nullptr;
    m_GoToAction = nullptr;
    m_ActID.clear();
    m_QuestID = quest_id;
    m_ShowsClaimed = true;
    if (UIRegister* reg = m_UIRegister.Get())
        reg->SetDynamicKeys({AnimationKey(quest_id)});
    // Stays empty when the tuning entry is null or invalid, or when its "desc_id" is not a string;
    // the lookup below then gets an empty key.
    std::string desc;
    if (quest_tuning != nullptr && quest_tuning.IsValid())
        if (const QSDK::JSONNode id = quest_tuning.Get("desc_id"); id != nullptr && id.IsString())
            desc = id.GetString();
    if (Engine::UI::Text* text = m_QuestDescription.Get())
        text->SetText(LocalizationManager::Get(desc));
    if (Engine::GameObject* done = m_CompletedContainer.Get())
    {
        // Hiding both containers is what sets a claimed row apart: a live row has exactly one of
        // them active.
        done->SetActive(false);
        if (auto* button = done->GetComponent<AnimatedButton>())
            button->SetInteractive(false, true);
    }
    if (Engine::GameObject* pending = m_IncompletedContainer.Get())
        pending->SetActive(false);
    if (Engine::UI::Text* reward = m_RewardText.Get())
        reward->SetText("");
    if (Engine::GameObject* mark = m_ClaimedMark.Get())
        mark->SetActive(true);
    if (AnimatedButton* button = m_GoToButton.Get())
    {
        button->GetGameObject()->SetActive(false);
        button->SetInteractive(false, true);
    }
    if (Engine::GameObject* debug = m_DebugButton.Get())
        debug->SetActive(false);
}

void QuestPanel::OnClaim()
{
    // Turned off before the claim is sent, so that a second click cannot claim again while the
    // first is being handled.
    if (Engine::GameObject* done = m_CompletedContainer.Get())
        if (auto* button = done->GetComponent<AnimatedButton>())
            button->SetInteractive(false, true);
    // Held here: the claim's refresh may rebuild the list and destroy this row.
    const QuestManager::QuestRecord record = m_QuestData;
    // Copied for the same reason as the record: a reference to the member would dangle if the row
    // were destroyed during the claim. An empty act selects the plain claim.
    const std::string act = m_ActID;
    if (act.empty())
        QuestManager::ClaimQuest(record);
    else
        QuestManager::ClaimActQuest(record, act);
}

void QuestPanel::PanelSelected()
{
    // The order matters: the record is tested before it is dereferenced, and an empty
    // std::function would throw when called. The conditions are checked anew here because the
    // quest may have been completed since the row was filled.
    if (!m_QuestData || m_QuestData->CheckConditions("") || !m_GoToAction || !QuestManager::QuestGotoActive())
        return;
    // The analytics call reads the id from this local copy, so it does not depend on what the
    // action does to m_QuestData.
    const QuestManager::QuestRecord record = m_QuestData;
    m_GoToAction(record);
    AnalyticsManager::OnGoToQuest(record->m_questID);
}

void QuestPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<QuestPanel>("QuestPanel")
        .Field("m_QuestDescription", &QuestPanel::m_QuestDescription)
        .Field("m_CompletedContainer", &QuestPanel::m_CompletedContainer)
        .Field("m_IncompletedContainer", &QuestPanel::m_IncompletedContainer)
        .Field("m_ProgressFG", &QuestPanel::m_ProgressFG)
        .Field("m_TallyText", &QuestPanel::m_TallyText)
        .Field("m_RewardText", &QuestPanel::m_RewardText)
        .Field("m_UIRegister", &QuestPanel::m_UIRegister)
        .Field("m_ClaimedMark", &QuestPanel::m_ClaimedMark)
        .Field("m_ClaimRegister", &QuestPanel::m_ClaimRegister)
        .Field("m_GoToButton", &QuestPanel::m_GoToButton)
        .Field("m_DebugButton", &QuestPanel::m_DebugButton);
    // UI events reach these methods by the registered string. OnDebugClaim has an empty body, so
    // an event bound to it does nothing.
    Engine::UI::EventMethodRegistry::Register<QuestPanel>("OnClaim", &QuestPanel::OnClaim);
    Engine::UI::EventMethodRegistry::Register<QuestPanel>("PanelSelected", &QuestPanel::PanelSelected);
    Engine::UI::EventMethodRegistry::Register<QuestPanel>("OnDebugClaim", &QuestPanel::OnDebugClaim);
}
