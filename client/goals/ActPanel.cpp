/*
 * Fills one tile of the acts list from two sources: the script's entry for the act decides whether
 * it is claimed, locked or in play, and the acts manager's record supplies the quests of an act in
 * play. Initialize resets the tile, leaves early for the collapsed states, and otherwise builds a
 * row per unfinished quest and sizes the panel to fit. OnClaimAct later passes the same record
 * back to the acts manager. Rows are held by weak references, so code that walks them skips those
 * already destroyed.
 */
#include "goals/ActPanel.h"

#include "core/GameDebug.h"
#include "core/StringExtension.h"
#include "goals/GoalJSON.h"
#include "goals/QuestPanel.h"
#include "qsdk/Plugin.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// A reference that is unset or whose object is gone is ignored, so a template may leave out
// optional parts.
void Show(const Engine::WeakRef<Engine::GameObject>& ref, bool shown)
{
    if (Engine::GameObject* object = ref.Get())
        object->SetActive(shown);
}

std::string Tally(std::int64_t done, std::int64_t total)
{
    return std::to_string(done) + "/" + std::to_string(total);
}
} // namespace

void ActPanel::InitializeEmpty()
{
    m_ActID.clear();
    m_Claimable = false;
    m_Claimed = false;
    m_ActData = nullptr;
    ClearRows();
    for (const auto* part : {&m_RewardDisplayContainer, &m_RewardClaimableContainer, &m_DebugButton, &m_Lock,
                             &m_Checkmark, &m_ExpandedContainer, &m_ClaimButton})
        Show(*part, false);
    Show(m_CollapsedContainer, true);
    SetTexts("", "");
    SetHeight(m_HeaderHeight);
}

// Puts the tile into its collapsed, unmarked state first, so that each early return below only has
// to add its mark and texts. The same panel can be filled repeatedly: rows and the act record of
// an earlier fill are dropped before the new data is read.
bool ActPanel::Initialize(const std::string& act_id, const QSDK::JSONNode& data, const std::string& map_id,
                          const ActsManager::ActList& active_list)
{
    (void)map_id;
    m_ActID = act_id;
    m_Claimable = false;
    m_ActData = nullptr;
    ClearRows();
    for (const auto* part : {&m_RewardDisplayContainer, &m_RewardClaimableContainer, &m_DebugButton, &m_Lock,
                             &m_Checkmark, &m_ExpandedContainer})
        Show(*part, false);
    Show(m_CollapsedContainer, true);
    SetHeight(m_HeaderHeight);

    const QSDK::JSONNode tuning = GoalJSON::Node(data).Get("Tuning");
    const std::string title =
        StringExtension::FormatSafe(LocalizationManager::Get(GoalJSON::Text(tuning.Get("desc_id"))), "");
    // Counted from the tuning because the claimed and locked tiles are drawn without an act
    // record. The expanded tile uses the record's own quest list for its total instead.
    const std::int64_t total = GoalJSON::Count(tuning.Get("quest_ids"));
    m_Claimed = GoalJSON::Flag(GoalJSON::Node(data).Get("Claimed"));
    // Tested before the lock, so an entry flagged both claimed and locked shows as finished.
    if (m_Claimed)
    {
        Show(m_Checkmark, true);
        SetTexts(title, Tally(total, total));
        return false;
    }
    if (GoalJSON::Flag(GoalJSON::Node(data).Get("Locked")))
    {
        Show(m_Lock, true);
        SetTexts(title, Tally(0, total));
        return false;
    }
    // No match, or a match with a null record, leaves m_ActData null and leads to the locked tile
    // below.
    for (const auto& [id, record] : active_list)
        if (id == act_id)
            m_ActData = record;
    if (!m_ActData)
    {
        // The script and the acts manager disagree on which act is in play: shown as a future act,
        // without its claim, until the next refresh.
        GameDebug::LogWarning("ActPanel: act \"" + act_id + "\" is in play but not among the active acts");
        Show(m_Lock, true);
        SetTexts(title, Tally(0, total));
        return false;
    }

    Show(m_CollapsedContainer, false);
    Show(m_ExpandedContainer, true);
    std::int64_t done = 0;
    Engine::GameObject* list = m_QuestList.Get();
    Engine::GameObject* prefab = m_ActQuestPanelPrefab.Get();
    for (const auto& quest : m_ActData->m_questDataList)
    {
        if (!quest)
            continue;
        // Asked per quest and per fill: a claim made elsewhere shows at the next fill.
        if (QSDK::Plugin::CallQSDKFunction("IsQuestCompleted", quest->m_questID).GetBool())
        {
            ++done;
            continue;
        }
        // Without a list or template the quest gets no row, but it is not added to done either, so
        // the act cannot become claimable just because a row is absent.
        if (list == nullptr || prefab == nullptr)
        {
            GameDebug::LogWarning("ActPanel: no quest list or row template; quest \"" + quest->m_questID +
                                  "\" is not shown");
            continue;
        }
        Engine::GameObject* row = Engine::Instantiate(prefab, list->GetTransform());
        row->SetName("Quest" + std::to_string(m_Rows.size()));
        if (QuestPanel* panel = row->GetComponent<QuestPanel>())
        {
            panel->Initialize(quest, nullptr, act_id);
            m_Rows.emplace_back(panel);
        }
        else
        {
            // The template has no QuestPanel, so the copy is discarded and stays out of m_Rows,
            // which keeps it out of the height computed below.
            Engine::Destroy(row);
        }
    }
    // Compares finished quests with the whole list rather than looking for an empty m_Rows, since
    // a quest may lack a row for other reasons. With three quests and one finished, 1 >= 3 is
    // false and the reward is only displayed; at three finished the claim replaces it. An act with
    // no quests is claimable at once.
    m_Claimable = done >= static_cast<std::int64_t>(m_ActData->m_questDataList.size());
    Show(m_RewardDisplayContainer, !m_Claimable);
    Show(m_RewardClaimableContainer, m_Claimable);
    Show(m_ClaimButton, m_Claimable);
    if (AnimatedButton* button =
            m_ClaimButton.Get() ? m_ClaimButton.Get()->GetComponent<AnimatedButton>() : nullptr)
        button->SetInteractive(m_Claimable, true);
    if (UIRegister* reg = m_ClaimRegister.Get())
        reg->SetDynamicKeys({AnimationKey(act_id)});
    SetTexts(title, Tally(done, static_cast<std::int64_t>(m_ActData->m_questDataList.size())));
    // With the default heights, two open quests give 100 + 150 * 2 + 110 = 510, and an act ready
    // to claim, which has no rows, gives 100 + 110 = 210.
    SetHeight(m_HeaderHeight + m_RowHeight * static_cast<float>(m_Rows.size()) + m_FooterHeight);
    // Runs after all rows exist, so they are placed now and not at a later layout pass.
    if (list != nullptr)
        if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(list))
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    return true;
}

void ActPanel::OnClaimAct()
{
    // The button is hidden and the claimable state cleared before the claim starts, so a second
    // press during the claim's events finds no button.
    if (Engine::GameObject* button = m_ClaimButton.Get())
        button->SetActive(false);
    m_Claimable = false;
    // Held here: the claim's events may rebuild the list and destroy this panel.
    const ActsManager::ActRecord record = m_ActData;
    // Must stay the last statement: this panel may no longer exist when the call returns, so no
    // member may be used after it.
    ActsManager::ClaimAct(record);
}

bool ActPanel::Expanded() const
{
    const Engine::GameObject* expanded = m_ExpandedContainer.Get();
    // Reads the container's own active flag, so an expanded panel still counts as expanded while a
    // parent object is hidden.
    return expanded != nullptr && expanded->GetActiveSelf();
}

// The pointers are good only until the next fill or the panel's destruction; callers should not
// keep them.
std::vector<QuestPanel*> ActPanel::Rows() const
{
    std::vector<QuestPanel*> rows;
    for (const auto& row : m_Rows)
        if (QuestPanel* panel = row.Get())
            rows.push_back(panel);
    return rows;
}

// Writes both the collapsed and the expanded labels, so the texts are right whichever container is
// shown.
void ActPanel::SetTexts(const std::string& title, const std::string& tally)
{
    for (const auto* text : {&m_CollapsedTitle, &m_ExpandedTitle})
        if (Engine::UI::Text* label = text->Get())
            label->SetText(title);
    for (const auto* text : {&m_CollapsedTally, &m_ExpandedTally})
        if (Engine::UI::Text* label = text->Get())
            label->SetText(tally);
}

// Destruction takes effect only at the end of the frame, so each old row is hidden first;
// otherwise it would show beside the rows of a new fill in the same frame.
void ActPanel::ClearRows()
{
    for (const auto& row : m_Rows)
        if (QuestPanel* panel = row.Get())
        {
            panel->GetGameObject()->SetActive(false);
            Engine::Destroy(panel->GetGameObject());
        }
    m_Rows.clear();
}

void ActPanel::SetHeight(float height)
{
    // Only the height changes; the width is kept as the layout set it.
    if (Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Of(GetGameObject()))
        rect->SetSizeDelta({rect->GetSizeDelta().x, height});
}

// Only lets go of the references; the row objects are not destroyed from here.
void ActPanel::OnDestroy()
{
    m_Rows.clear();
    m_ActData = nullptr;
}

void ActPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ActPanel>("ActPanel")
        .Field("m_CollapsedContainer", &ActPanel::m_CollapsedContainer)
        .Field("m_ExpandedContainer", &ActPanel::m_ExpandedContainer)
        .Field("m_CollapsedTitle", &ActPanel::m_CollapsedTitle)
        .Field("m_ExpandedTitle", &ActPanel::m_ExpandedTitle)
        .Field("m_CollapsedTally", &ActPanel::m_CollapsedTally)
        .Field("m_ExpandedTally", &ActPanel::m_ExpandedTally)
        .Field("m_Lock", &ActPanel::m_Lock)
        .Field("m_Checkmark", &ActPanel::m_Checkmark)
        .Field("m_QuestList", &ActPanel::m_QuestList)
        .Field("m_ActQuestPanelPrefab", &ActPanel::m_ActQuestPanelPrefab)
        .Field("m_RewardDisplayContainer", &ActPanel::m_RewardDisplayContainer)
        .Field("m_RewardClaimableContainer", &ActPanel::m_RewardClaimableContainer)
        .Field("m_ClaimButton", &ActPanel::m_ClaimButton)
        .Field("m_ClaimRegister", &ActPanel::m_ClaimRegister)
        .Field("m_DebugButton", &ActPanel::m_DebugButton)
        .Field("m_HeaderHeight", &ActPanel::m_HeaderHeight)
        .Field("m_RowHeight", &ActPanel::m_RowHeight)
        .Field("m_FooterHeight", &ActPanel::m_FooterHeight);
    // The claim button's event finds its handler by this string, so the name here and the name in
    // the binding must change together.
    Engine::UI::EventMethodRegistry::Register<ActPanel>("OnClaimAct", &ActPanel::OnClaimAct);
    Engine::UI::EventMethodRegistry::Register<ActPanel>("OnDebugClaim", &ActPanel::OnDebugClaim);
}
