/*
 * Fills one challenge row from its JSON data and keeps its button and timer texts in step with the
 * run. Initialize stores the ids, the tier count and at most one timer. RefreshButton combines
 * those with the ChallengesManager answer for the map and settles on a ButtonState, and the press
 * handlers branch on that state to pick a popup or a switch of challenge. Update counts the timer
 * down and calls RefreshButton again when it runs out. Expanding swaps the two containers at once
 * but leaves layout and notification to a coroutine on later frames.
 */
#include "goals/ChallengePanel.h"

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/StringExtension.h"
#include "goals/ChallengesManager.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/ToolTipButton.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// An empty reference is skipped, so a widget that is not assigned costs only its own display and
// the rest of the row still fills.
void Show(Engine::GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

// Tolerates null like Show, so callers can pass the result of a WeakRef's Get straight in.
void Write(Engine::UI::Text* text, const std::string& value)
{
    if (text != nullptr)
        text->SetText(value);
}

// The order of the tests matters: && stops at the first failure, so HasKey and Get run only on a
// node already known to be an object. A key that holds JSON null counts as absent, but a zero
// counts as present: {"level": null} gives false, {"level": 0} gives true.
bool Has(const QSDK::JSONNode& node, const char* key)
{
    return node != nullptr && node.IsValid() && node.IsObject() && node.HasKey(key) &&
           node.Get(key) != nullptr && node.Get(key).IsValid() && !node.Get(key).IsNull();
}
} // namespace

// Reads the container's own active flag instead of a stored bool, because InitializeEmpty,
// Initialize and OnExpand all switch the containers directly and a copy could drift. Without an
// expanded container the row counts as collapsed.
bool ChallengePanel::Expanded() const
{
    const Engine::GameObject* expanded = m_ExpandedContainer.Get();
    return expanded != nullptr && expanded->GetActiveSelf();
}

// Makes a placeholder row: the collapsed container stays visible, but its title, timer, expand
// button and stars are hidden. Initialize writes texts and star marks yet does not show these
// objects again, so a row emptied here is not ready for reuse by calling Initialize alone.
void ChallengePanel::InitializeEmpty()
{
    Show(m_CollapsedContainer.Get(), true);
    Show(m_ExpandedContainer.Get(), false);
    if (Engine::UI::Text* title = m_CollapsedTitle.Get())
        Show(title->GetGameObject(), false);
    if (Engine::UI::Text* timer = m_CollapsedTimer.Get())
        Show(timer->GetGameObject(), false);
    Show(m_ExpandButton.Get(), false);
    // The parent of each star mark is hidden, not just the mark, so that whatever the holder draws
    // around the star disappears as well.
    for (const Engine::WeakRef<Engine::GameObject>& star : m_CollapsedActiveStars)
        if (Engine::GameObject* mark = star.Get())
            if (Engine::Transform* holder = mark->GetTransform()->GetParent())
                holder->GetGameObject()->SetActive(false);
}

// Fills the whole row and returns true when the data carries a run in "active_data". The order
// matters: the time limit is needed by the texts that follow, and the ids, tier count and timers
// must be set before RefreshButton reads them near the end.
bool ChallengePanel::Initialize(const std::string& challengeID, const std::string& mapID,
                                const QSDK::JSONNode& data, Engine::UI::ContentSizeFitter* panelList)
{
    m_ChallengeID = challengeID;
    m_MapID = mapID;
    m_Data = data;
    m_PanelList = panelList;
    // State left from an earlier call is dropped first. A stale timer would keep writing its
    // countdown in Update, and a stale run id would keep RefreshButton from filling in the current
    // one, since it only does so when the id is empty.
    m_ChallengeMapId.clear();
    m_ChallengeActiveTimer.reset();
    m_ChallengeCoolTimer.reset();
    m_TiersCompleted = 0;
    m_ButtonState = ButtonState::Inactive;

    const std::string title = LocalizationManager::Get(challengeID + "_TITLE");
    Write(m_CollapsedTitle.Get(), title);
    Write(m_ExpandedTitle.Get(), title);
    const QSDK::JSONNode tuning = data.Get("tuning");
    // Integer division drops the remainder, so a limit of 7200 is shown as 2 and one of 5400 as 1.
    m_TimeLimit = static_cast<int>(tuning.Get("time_limit").GetLong() / 3600);
    Write(m_MainDescription.Get(),
          StringExtension::FormatSafe(LocalizationManager::Get(tuning.Get("description").GetString()),
                                      m_TimeLimit));

    // Without a run the tier count is one less than the stars: 3 stars give 2, 1 star gives 0 and
    // no stars give -1. RefreshButton relies on the negative value to tell "nothing earned" from
    // "first tier earned".
    const int stars = static_cast<int>(data.Get("stars").GetLong());
    m_TiersCompleted = stars - 1;
    // A run in progress replaces the count derived from the stars with its own and opens the row
    // at once. This bypasses OnExpand, so no ChallengeToggledEvent is raised; the caller learns of
    // it from the return value. Without a run the containers keep the state they had.
    const bool active = Has(data, "active_data");
    if (active)
    {
        m_TiersCompleted = static_cast<int>(data.Get({"active_data", "tiers_completed"}).GetLong());
        Show(m_CollapsedContainer.Get(), false);
        Show(m_ExpandedContainer.Get(), true);
        if (VerticalList* sizer = m_PanelSizer.Get())
            sizer->Reposition();
    }

    // The three tiers share one text pattern and differ only in the number put into it.
    const std::string tierText = LocalizationManager::Get(tuning.Get("conditions_description").GetString());
    const QSDK::JSONNode conditions = tuning.Get("conditions");
    for (int i = 0; i < 3; ++i)
    {
        // Tiers are ordered from the lowest, so with 2 stars the tiers 0 and 1 are earned and tier
        // 2 is not.
        const bool earned = i < stars;
        // Each list is checked against its own size, because the lists are filled separately and
        // nothing here ensures that they hold three entries.
        if (static_cast<std::size_t>(i) < m_CollapsedActiveStars.size())
            Show(m_CollapsedActiveStars[i].Get(), earned);
        if (static_cast<std::size_t>(i) < m_ExpandedActiveStars.size())
            Show(m_ExpandedActiveStars[i].Get(), earned);
        if (static_cast<std::size_t>(i) < m_Main3DStars.size())
            if (Engine::UI::Image* star = m_Main3DStars[i].Get())
                star->SetMaterial(earned ? m_DefaultMaterial.Get() : m_GreyscaleMaterial.Get());
        // A missing or short conditions array yields an empty node. Has then returns false for it,
        // so the tier gets the plain text and no reward instead of reading past the array.
        const QSDK::JSONNode tier =
            conditions != nullptr && conditions.IsArray() && i < conditions.GetChildCount()
                ? conditions.Get(i)
                : QSDK::JSONNode();
        std::string line;
        // "level" wins over "count" when a tier has both. In these two cases the number is the
        // first format argument and the time limit the second; in the last case the time limit
        // comes first, so the localized pattern has to suit the kind of condition.
        if (Has(tier, "level"))
            line = StringExtension::FormatSafe(
                tierText,
                BigNumber(static_cast<double>(tier.Get("level").GetLong())).ToString(false, false, false),
                m_TimeLimit);
        else if (Has(tier, "count"))
            line = StringExtension::FormatSafe(
                tierText,
                BigNumber(static_cast<double>(tier.Get("count").GetLong())).ToString(false, false, false),
                m_TimeLimit);
        else
            line = StringExtension::FormatSafe(tierText, m_TimeLimit);
        if (static_cast<std::size_t>(i) < m_TierDescriptions.size())
            Write(m_TierDescriptions[i].Get(), line);

        // When the tier lacks the key that fits its state, the node stays empty and the reward
        // icon, amount and tooltip of this slot are left untouched.
        const QSDK::JSONNode reward = Has(tier, earned ? "paricipation_reward" : "reward")
                                          ? tier.Get(earned ? "paricipation_reward" : "reward")
                                          : QSDK::JSONNode();
        if (reward != nullptr && reward.IsArray() && reward.GetChildCount() > 0)
        {
            // Only the first entry of the reward array is shown, as each tier has a single reward
            // slot.
            const std::string itemID = reward.Get(0).GetString();
            if (const std::shared_ptr<CatalogItem> item = Catalog::GetItem(itemID))
            {
                // Every parsed row writes to the same slot i, so the last one decides the amount
                // and the tooltip. The icon changes only for a row that has one, which keeps an
                // earlier icon from being wiped by a null sprite.
                for (const auto& [key, row] : SalesOffersManager::ParseRewards(*item))
                {
                    if (static_cast<std::size_t>(i) < m_TierRewards.size())
                        if (Engine::UI::Image* icon = m_TierRewards[i].Get();
                            icon != nullptr && row.m_icon != nullptr)
                            icon->SetSprite(row.m_icon);
                    if (static_cast<std::size_t>(i) < m_TierRewardAmounts.size())
                        Write(m_TierRewardAmounts[i].Get(),
                              BigNumber(static_cast<double>(row.m_quantity)).ToString(false, false, false));
                    // The row's key stands in as the tooltip when the row names none.
                    if (static_cast<std::size_t>(i) < m_TierRewardToolTipButtons.size())
                        if (ToolTipButton* tip = m_TierRewardToolTipButtons[i].Get())
                            tip->Initialize(challengeID, row.m_ToolTip.empty() ? key : row.m_ToolTip);
                }
            }
            else
            {
                GameDebug::LogWarning("ChallengePanel: the reward " + itemID + " of " + challengeID +
                                      " is no catalog item");
            }
        }
        if (static_cast<std::size_t>(i) < m_TierStars.size())
            for (const Engine::WeakRef<Engine::UI::Image>& image : m_TierStars[i].m_list)
                if (Engine::UI::Image* star = image.Get())
                    star->SetSprite(earned ? m_BlueStar.Get() : m_GoldStar.Get());
    }

    // Without a run the timer shows the time limit as a fixed text. A cooldown of at least 1 adds
    // a timer, and Update then replaces that text with the countdown; with 0 the text simply
    // stays.
    if (!active)
    {
        const std::string format = LocalizationManager::Get("CHALLENGE_TIMER");
        const long long cooldown =
            QSDK::Plugin::CallQSDKFunction("GetStartCooldownForChallenge", mapID, challengeID).GetLong();
        SetTimerTexts(StringExtension::FormatSafe(format, m_TimeLimit));
        if (cooldown >= 1)
        {
            m_ChallengeCoolTimer = std::make_unique<ServerTimer>(cooldown);
            m_TimerPrefix = LocalizationManager::Get("COOLDOWN_CAMEL") + " : ";
        }
    }
    else
    {
        // This id names the run's map, not the challenge: OpenConfirm sends it as "ChallengeMapID"
        // and the Continue button compares it with the current map.
        m_ChallengeMapId = data.Get({"active_data", "challenge_map_id"}).GetString();
        const long long left = data.Get({"active_data", "time_remaining"}).GetLong();
        // The prefix is set together with the timer because Update joins the two. With no time
        // left there is no timer to expire, so the RefreshButton call below already picks the
        // final button.
        if (left > 0)
        {
            m_ChallengeActiveTimer = std::make_unique<ServerTimer>(left);
            m_TimerPrefix = LocalizationManager::Get("ENDS_IN_LABEL");
        }
    }
    // Has to come after the timers are made: the Play button is enabled or disabled by whether
    // m_ChallengeCoolTimer exists.
    RefreshButton();
    if (UIRegister* reg = m_PrimaryRegister.Get())
        reg->SetDynamicKeys({AnimationKey(challengeID)});
    if (UIRegister* reg = m_ExpandRegister.Get())
        reg->SetDynamicKeys({AnimationKey(challengeID)});
    // The row's other buttons that wait for a key (Continue, Exit) take the same one.
    for (UIRegister* reg : GetGameObject()->GetComponentsInChildren<UIRegister>(true))
        if (reg != m_PrimaryRegister.Get() && reg != m_ExpandRegister.Get() && reg->GetUseDynamic())
            reg->SetDynamicKeys({AnimationKey(challengeID)});
    return active;
}

// Both containers get the text even though one is hidden, so OnExpand can swap them without
// refreshing anything.
void ChallengePanel::SetTimerTexts(const std::string& text)
{
    Write(m_CollapsedTimer.Get(), text);
    Write(m_ExpandedTimer.Get(), text);
}

// Colors both timers for the same reason that SetTimerTexts writes both.
void ChallengePanel::SetTimerColor(Engine::Color color)
{
    if (Engine::UI::Text* text = m_CollapsedTimer.Get())
        text->SetColor(color);
    if (Engine::UI::Text* text = m_ExpandedTimer.Get())
        text->SetColor(color);
}

// Asks the manager for the map's challenge and shows exactly one of the two button groups. The row
// owns the run only when the "challenge_id" inside "data" equals its own id; in all other cases it
// offers Play. It is also registered as a UI event method, so it can run at times other than
// Initialize and Update.
void ChallengePanel::RefreshButton()
{
    const QSDK::JSONNode answer = ChallengesManager::GetChallengeDataForMap(m_MapID);
    // Both groups are hidden first, so each branch only has to show its own and no group survives
    // from the previous state.
    Show(m_SingleButtonCombo.Get(), false);
    Show(m_DoubleButtonCombo.Get(), false);
    const QSDK::JSONNode data = answer.Get("data");
    if (data != nullptr && data.IsValid() && data.IsObject() &&
        data.Get("challenge_id").GetString() == m_ChallengeID)
    {
        if (answer.Get("active").GetBool())
        {
            Show(m_DoubleButtonCombo.Get(), true);
            Write(m_DoublePrimaryButtonText.Get(), LocalizationManager::Get("CONTINUE"));
            Write(m_DoubleSecondaryButtonText.Get(), LocalizationManager::Get("EXIT_LABEL"));
            // One state serves both buttons of the pair: in Exit the primary button continues the
            // run and the secondary one opens the "Quit" popup.
            m_ButtonState = ButtonState::Exit;
        }
        else
        {
            Show(m_SingleButtonCombo.Get(), true);
            // Enabled explicitly, since the Play branch may have disabled this same button during
            // a cooldown.
            if (AnimatedButton* button = m_SinglePrimaryButton.Get())
                button->SetInteractive(true, true);
            // A count of -1, as left by a row with no stars, leads to Finish and Complete; 0 or
            // more leads to Claim.
            const bool failed = m_TiersCompleted < 0;
            Write(m_SinglePrimaryButtonText.Get(),
                  LocalizationManager::Get(failed ? "FINISH_LABEL" : "CLAIM_CAMEL"));
            m_ButtonState = failed ? ButtonState::Complete : ButtonState::Claim;
            // The outer "challenge_id" is the run's map id, unlike the one inside "data" that was
            // compared above. It fills the gap when there was no "active_data" and never
            // overwrites an id already held.
            if (m_ChallengeMapId.empty())
                m_ChallengeMapId = answer.Get("challenge_id").GetString();
        }
        SetTimerColor(m_ActiveFontColor);
        return;
    }
    Show(m_SingleButtonCombo.Get(), true);
    Write(m_SinglePrimaryButtonText.Get(), LocalizationManager::Get("PLAY_LABEL"));
    m_ButtonState = ButtonState::Start;
    // Play can be pressed only when no cooldown timer exists, which is why Update resets that
    // timer before it calls this method.
    if (AnimatedButton* button = m_SinglePrimaryButton.Get())
        button->SetInteractive(m_ChallengeCoolTimer == nullptr, true);
    // The active color marks a time that is counting down; the fixed time limit gets the inactive
    // one.
    SetTimerColor(m_ChallengeCoolTimer != nullptr ? m_ActiveFontColor : m_InactiveFontColor);
}

// Handles one timer a frame, the run's before the cooldown. Once both are gone it writes nothing,
// so the last text stays on screen.
void ChallengePanel::Update()
{
    if (m_ChallengeActiveTimer != nullptr)
    {
        if (m_ChallengeActiveTimer->Elapsed())
        {
            // Dropping the timer first makes this branch run once; otherwise each later frame
            // would write the ended text and query the manager again.
            m_ChallengeActiveTimer.reset();
            SetTimerTexts(LocalizationManager::Get("ENDED_LABEL"));
            RefreshButton();
            return;
        }
        SetTimerTexts(m_TimerPrefix + m_ChallengeActiveTimer->ToStringModified(false));
    }
    else if (m_ChallengeCoolTimer != nullptr)
    {
        if (m_ChallengeCoolTimer->Elapsed())
        {
            // The reset must precede RefreshButton, which would otherwise still see a cooldown and
            // leave Play disabled.
            m_ChallengeCoolTimer.reset();
            SetTimerTexts(
                StringExtension::FormatSafe(LocalizationManager::Get("CHALLENGE_TIMER"), m_TimeLimit));
            RefreshButton();
            return;
        }
        SetTimerTexts(m_TimerPrefix + m_ChallengeCoolTimer->ToStringModified(false));
    }
}

// Does nothing when the row is already in the wanted state, so a repeated call starts no second
// coroutine and raises no second event.
void ChallengePanel::OnExpand(bool visible)
{
    if (Expanded() == visible)
        return;
    // The list's fitter is switched off before the containers change size. Neither this method nor
    // ToggleLater switches it on again.
    if (Engine::UI::ContentSizeFitter* fitter = m_PanelList.Get())
        fitter->SetEnabled(false);
    Show(m_CollapsedContainer.Get(), !visible);
    Show(m_ExpandedContainer.Get(), visible);
    StartCoroutine(ToggleLater(visible));
}

// Takes its argument by value, so the flag lives in the coroutine frame and stays valid across
// both waits.
Engine::Coroutine ChallengePanel::ToggleLater(bool visible)
{
    // Repositioning waits a frame after the container swap, and the event waits one more, so
    // listeners hear of the toggle only after the row has been laid out.
    co_await Engine::NextFrame{};
    if (VerticalList* sizer = m_PanelSizer.Get())
        sizer->Reposition();
    co_await Engine::NextFrame{};
    EventManager::Raise(
        GameEvents::ChallengeToggledEvent(Engine::WeakRef<ChallengePanel>(this), visible, {}));
}

// Opens the confirm popup with a flat list in which each name is followed by its value, so entries
// must be added in pairs. Without a screen manager or screen id it logs a warning and leaves the
// row's state as it was.
void ChallengePanel::OpenConfirm(const char* type, bool withChallengeMapID)
{
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || m_ConfirmScreenID.Get() == nullptr)
    {
        GameDebug::LogWarning("ChallengePanel: no confirm popup for " + m_ChallengeID);
        return;
    }
    // The literals are wrapped in std::string so that names and values are stored as the same type
    // as the ids, not as char pointers.
    ScreenInitInfo info{std::string("ConfirmType"), std::string(type), std::string("MapID"), m_MapID,
                        std::string("ChallengeID"), m_ChallengeID};
    if (withChallengeMapID)
    {
        info.emplace_back(std::string("ChallengeMapID"));
        info.emplace_back(m_ChallengeMapId);
    }
    screens->PushNewPopup(m_ConfirmScreenID.Get(), info);
}

// Acts on the state left by the last RefreshButton; only Start asks the manager again.
void ChallengePanel::OnPrimaryButtonPressed()
{
    switch (m_ButtonState)
    {
    case ButtonState::Start:
    {
        // Queried at the moment of the press, because the map may have gained a run since the
        // button was drawn. A non-empty run id turns the popup into "Retry" and is kept, so that
        // OpenConfirm can pass it on.
        const QSDK::JSONNode answer = ChallengesManager::GetChallengeDataForMap(m_MapID);
        const QSDK::JSONNode run = answer.Get("challenge_id");
        if (run != nullptr && run.IsValid() && !run.IsNull() && !run.GetString().empty())
        {
            m_ChallengeMapId = run.GetString();
            OpenConfirm("Retry", true);
        }
        else
        {
            OpenConfirm("Start", false);
        }
        break;
    }
    case ButtonState::Claim:
        OpenConfirm("Claim", true);
        break;
    case ButtonState::Complete:
        OpenConfirm("Complete", true);
        break;
    case ButtonState::Exit:
        EventManager::Raise(GameEvents::ChallengeActionTakenEvent());
        // The switch is skipped when the player is already on the run's map; the event above is
        // raised in both cases.
        if (MapsTuning::CurrentMapDataID() != m_ChallengeMapId)
        {
            ChallengesManager::SwitchToChallenge(m_MapID, m_ChallengeID);
        }
        break;
    case ButtonState::Inactive:
    // The "Retry" popup is reached through Start, so the Retry state does nothing here, just like
    // Inactive.
    case ButtonState::Retry:
        break;
    }
}

// The state check makes a press count only while the two-button group is in use.
void ChallengePanel::OnSecondaryButtonPressed()
{
    if (m_ButtonState == ButtonState::Exit)
        OpenConfirm("Quit", true);
}

// Binds members to the strings by which the registry knows them, so renaming a member does not
// rename its string. StarList is registered before the component that has a list of it. Ids,
// timers and the button state are left out, as Initialize sets them at run time.
void ChallengePanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<StarList>("ChallengePanel.StarList")
        .Field("m_list", &StarList::m_list);
    Engine::ComponentRegistry::RegisterComponent<ChallengePanel>("ChallengePanel")
        .Field("m_ConfirmScreenID", &ChallengePanel::m_ConfirmScreenID)
        .Field("m_PanelSizer", &ChallengePanel::m_PanelSizer)
        .Field("m_ExpandButton", &ChallengePanel::m_ExpandButton)
        .Field("m_CollapsedContainer", &ChallengePanel::m_CollapsedContainer)
        .Field("m_ExpandedContainer", &ChallengePanel::m_ExpandedContainer)
        .Field("m_CollapsedTitle", &ChallengePanel::m_CollapsedTitle)
        .Field("m_ExpandedTitle", &ChallengePanel::m_ExpandedTitle)
        .Field("m_CollapsedTimer", &ChallengePanel::m_CollapsedTimer)
        .Field("m_ExpandedTimer", &ChallengePanel::m_ExpandedTimer)
        .Field("m_InactiveFontColor", &ChallengePanel::m_InactiveFontColor)
        .Field("m_ActiveFontColor", &ChallengePanel::m_ActiveFontColor)
        .Field("m_CollapsedActiveStars", &ChallengePanel::m_CollapsedActiveStars)
        .Field("m_ExpandedActiveStars", &ChallengePanel::m_ExpandedActiveStars)
        .Field("m_GoldStar", &ChallengePanel::m_GoldStar)
        .Field("m_BlueStar", &ChallengePanel::m_BlueStar)
        .Field("m_Main3DStars", &ChallengePanel::m_Main3DStars)
        .Field("m_DefaultMaterial", &ChallengePanel::m_DefaultMaterial)
        .Field("m_GreyscaleMaterial", &ChallengePanel::m_GreyscaleMaterial)
        .Field("m_MainDescription", &ChallengePanel::m_MainDescription)
        .Field("m_TierStars", &ChallengePanel::m_TierStars)
        .Field("m_TierDescriptions", &ChallengePanel::m_TierDescriptions)
        .Field("m_TierRewards", &ChallengePanel::m_TierRewards)
        .Field("m_TierRewardAmounts", &ChallengePanel::m_TierRewardAmounts)
        .Field("m_TierRewardToolTipButtons", &ChallengePanel::m_TierRewardToolTipButtons)
        .Field("m_SingleButtonCombo", &ChallengePanel::m_SingleButtonCombo)
        .Field("m_SinglePrimaryButton", &ChallengePanel::m_SinglePrimaryButton)
        .Field("m_SinglePrimaryButtonText", &ChallengePanel::m_SinglePrimaryButtonText)
        .Field("m_DoubleButtonCombo", &ChallengePanel::m_DoubleButtonCombo)
        .Field("m_DoublePrimaryButtonText", &ChallengePanel::m_DoublePrimaryButtonText)
        .Field("m_DoubleSecondaryButtonText", &ChallengePanel::m_DoubleSecondaryButtonText)
        .Field("m_PrimaryRegister", &ChallengePanel::m_PrimaryRegister)
        .Field("m_ExpandRegister", &ChallengePanel::m_ExpandRegister);
    Engine::UI::EventMethodRegistry::Register<ChallengePanel>("RefreshButton",
                                                              &ChallengePanel::RefreshButton);
    Engine::UI::EventMethodRegistry::Register<ChallengePanel>("OnExpand", &ChallengePanel::OnExpand);
    Engine::UI::EventMethodRegistry::Register<ChallengePanel>("OnPrimaryButtonPressed",
                                                              &ChallengePanel::OnPrimaryButtonPressed);
    Engine::UI::EventMethodRegistry::Register<ChallengePanel>("OnSecondaryButtonPressed",
                                                              &ChallengePanel::OnSecondaryButtonPressed);
}
