/*
 * Fills one row with a linked team's dates and carries the player from pressing it to a recovered
 * team. Initialize must run first, since it stores the team, the close callback and whether the
 * row is the device's own team. Control then passes from OnSelected through the confirmation to
 * OnConfirm, and the request's answer comes back to TeamRecoved. Popups and requests can outlast
 * the row, so their callbacks hold a weak reference and do nothing once it is gone.
 */
#include "boot/SaveBar.h"

#include "core/AnimationKey.h"
#include "core/DateTime.h"
#include "core/ServerTime.h"
#include "qsdk/Plugin.h"
#include "ui/ButtonBase.h"
#include "ui/LoadingPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cstdio>

namespace
{
// The localised format with its one placeholder "{0}" replaced.
std::string Format(const std::string& formatID, const std::string& value)
{
    // Only the first "{0}" is replaced, and a format without one is returned unchanged, so the
    // value is then not shown.
    std::string text = LocalizationManager::Get(formatID);
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos)
        return text;
    return text.replace(at, 3, value);
}

void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(active);
}
} // namespace

void SaveBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SaveBar>("SaveBar")
        .Field("m_Active", &SaveBar::m_Active)
        .Field("m_CreatedLabel", &SaveBar::m_CreatedLabel)
        .Field("m_UpdatedLabel", &SaveBar::m_UpdatedLabel)
        .Field("m_CreatedID", &SaveBar::m_CreatedID)
        .Field("m_UpdatedID", &SaveBar::m_UpdatedID)
        .Field("m_Button", &SaveBar::m_Button)
        .Field("m_ButtonRegister", &SaveBar::m_ButtonRegister)
        .Field("m_ConfirmTitleID", &SaveBar::m_ConfirmTitleID)
        .Field("m_ConfirmBodyID", &SaveBar::m_ConfirmBodyID)
        .Field("m_FailedRecoveryTitleID", &SaveBar::m_FailedRecoveryTitleID)
        .Field("m_FailedRecoveryBodyID", &SaveBar::m_FailedRecoveryBodyID);
    // OnSelected is registered under this text, so the string must stay the same if the method is
    // renamed.
    Engine::UI::EventMethodRegistry::Register<SaveBar>("OnSelected", &SaveBar::OnSelected);
}

std::string SaveBar::FormatShortDateTime(double utcSeconds)
{
    const DateTime local = ServerTime::ConvertUTCSecondsToLocalDateTime(utcSeconds);
    // Maps the 24-hour clock to 12 hours: 0 becomes 12 AM, 12 stays 12 PM, and 15:07 becomes 3:07
    // PM. Without the special case, midnight and noon would show as hour 0.
    const int hour = local.Hour() % 12 == 0 ? 12 : local.Hour() % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d %s", local.Month(), local.Day(), local.Year(), hour,
                  local.Minute(), local.Hour() < 12 ? "AM" : "PM");
    return text;
}

// Takes its own copy of the team, so the caller's list may go away afterwards. Calling it again
// reuses the row for another team and clears the recovery flag.
void SaveBar::Initialize(const GameManager::LinkedTeam& team, std::function<void()> closeCallback)
{
    m_Team = team;
    m_CloseCallback = std::move(closeCallback);
    m_Recovering = false;
    m_IsCurrentTeam = team.id == QSDK::Plugin::GetTeamId();
    if (ButtonBase* button = m_Button.Get())
        button->SetInteractive(!m_IsCurrentTeam, true);
    SetActive(m_Active, m_IsCurrentTeam);
    if (Engine::UI::Text* created = m_CreatedLabel.Get())
        created->SetText(Format(m_CreatedID, FormatShortDateTime(team.created)));
    if (Engine::UI::Text* updated = m_UpdatedLabel.Get())
    {
        updated->SetText(Format(m_UpdatedID, FormatShortDateTime(team.lastUsed)));
        // The label's whole object is switched, on as well as off, so a reused row shows its last
        // use again when it no longer holds the device's team.
        updated->GetGameObject()->SetActive(!m_IsCurrentTeam);
    }
    // The key is the row's position among its siblings, "2" for the third row, so the row must
    // already be in its final place under its parent.
    if (::UIRegister* entry = m_ButtonRegister.Get())
        entry->SetDynamicKeys(
            {AnimationKey(std::to_string(GetGameObject()->GetTransform()->GetSiblingIndex()))});
}

void SaveBar::OnSelected()
{
    ScreenManager* screens = ScreenManager::Instance();
    // Checked here too, so a press that gets past the disabled button still cannot recover the
    // team already in use.
    if (m_IsCurrentTeam || screens == nullptr)
        return;
    Engine::WeakRef<SaveBar> self(this);
    screens->ShowConfirmPopup(LocalizationManager::Get(m_ConfirmTitleID),
                              LocalizationManager::Get(m_ConfirmBodyID),
                              ScreenManager::Callback(
                                  [self]
                                  {
                                      if (SaveBar* row = self.Get())
                                          row->OnConfirm();
                                  }),
                              ScreenManager::Callback(), true);
}

void SaveBar::OnConfirm()
{
    // One recovery at a time: a second confirmation while one is under way asks nothing more.
    if (m_Recovering)
        return;
    // Set before the request goes out, so the guard above already holds should the answer or a
    // second confirmation come at once.
    m_Recovering = true;
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowLoadingPopup({std::string("WaitForSignal"), std::string(RECOVER_TEAM)});
    Engine::WeakRef<SaveBar> self(this);
    GameManager::RecoverTeamByPrivateCode(m_Team.code,
                                          [self](bool success)
                                          {
                                              if (SaveBar* row = self.Get())
                                                  row->TeamRecoved(success);
                                          });
}

void SaveBar::TeamRecoved(bool success)
{
    m_Recovering = false;
    // Must use the same signal the loading popup was told to wait for in OnConfirm. It is sent for
    // success and failure alike, since either way the wait is over.
    LoadingPopup::SignalShown(RECOVER_TEAM);
    if (!success)
    {
        Engine::Debug::LogWarning("SaveBar: the team " + m_Team.id + " could not be recovered");
        // The failure popup runs as a coroutine because it may have to wait several frames. The
        // close callback is skipped, so the page stays open and the row can be tried again.
        StartCoroutine(ShowRecoveryFailure());
        return;
    }
    if (m_CloseCallback)
        m_CloseCallback();
}

Engine::Coroutine SaveBar::ShowRecoveryFailure()
{
    // The loading popup shares the popup layer, which refuses a push while a popup is still on it or
    // animating: the failure is shown once the loading popup has gone.
    const auto loadingShown = []
    {
        ScreenManager* screens = ScreenManager::Instance();
        ScreenIDObject* loadingID = screens != nullptr ? screens->LoadingID() : nullptr;
        const LoadingPopup* loading = loadingID != nullptr ? loadingID->GetScreen<LoadingPopup>() : nullptr;
        // A popup on its way out may no longer count as pushed while it still animates, so both
        // states are tested. A missing manager, screen or popup counts as gone and ends the wait.
        return loading != nullptr && (loading->IsPushed() || loading->IsTransitioning());
    };
    // The state is looked up afresh each frame instead of keeping a pointer across the suspension;
    // if nothing is showing, the failure appears without waiting.
    while (loadingShown())
        co_await Engine::NextFrame{};
    if (ScreenManager* screens = ScreenManager::Instance())
        screens->ShowOkPopup(LocalizationManager::Get(m_FailedRecoveryTitleID),
                             LocalizationManager::Get(m_FailedRecoveryBodyID), nullptr, false);
}
