#pragma once

// SaveBar: one row of the cloud-save page: a team linked to the player's accounts, with its creation
// date, its last use (other teams only) and a marker on the device's own team, whose button is off.
// Pressing another team's row asks for confirmation, then recovers that team by its private code
// behind the loading popup ("WaitForSignal" -> "TeamRecover"); a failure shows the failure popup once
// the loading popup has gone and keeps the current team, a success runs the row's close callback (the
// page closes and reboots).
//
//   row->Initialize(team, [page] { page->TeamRecovered(); });

#include "boot/GameManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace Engine
class ButtonBase;
class UIRegister;

class SaveBar : public Engine::Behaviour
{
public:
    static constexpr const char* TWO_DECIMALS = "N2";
    static constexpr const char* DATE_TIME = "g";
    static constexpr const char* RECOVER_TEAM = "TeamRecover";

    void Initialize(const GameManager::LinkedTeam& team, std::function<void()> closeCallback);
    // The row button.
    void OnSelected();
    // The confirmation's yes.
    void OnConfirm();
    // The recovery's answer.
    void TeamRecoved(bool success);

    const GameManager::LinkedTeam& Team() const { return m_Team; }
    bool IsCurrentTeam() const { return m_IsCurrentTeam; }
    // A local date and time in the short form ("g"): month/day/year hour:minute AM or PM.
    static std::string FormatShortDateTime(double utcSeconds);

    Engine::WeakRef<Engine::GameObject> m_Active;
    Engine::WeakRef<Engine::UI::Text> m_CreatedLabel;
    Engine::WeakRef<Engine::UI::Text> m_UpdatedLabel;
    std::string m_CreatedID;
    std::string m_UpdatedID;
    Engine::WeakRef<ButtonBase> m_Button;
    Engine::WeakRef<UIRegister> m_ButtonRegister;
    std::string m_ConfirmTitleID;
    std::string m_ConfirmBodyID;
    std::string m_FailedRecoveryTitleID;
    std::string m_FailedRecoveryBodyID;

    static void RegisterType();

private:
    Engine::Coroutine ShowRecoveryFailure();

    GameManager::LinkedTeam m_Team;
    std::function<void()> m_CloseCallback;
    bool m_IsCurrentTeam = false;
    bool m_Recovering = false;
};
