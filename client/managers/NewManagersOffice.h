#pragma once

// NewManagersOffice: the managers screen, opened by the HUD's managers button: every owned manager of
// the map in the manager grid (ManagerWidgetNew, no station), with boost all, sort and hiring from the
// grid's end card. Init info: "ReturnScreen" (a ScreenIDObject* shown instead of closing; kept until a
// later push gives another) and "ShowUnassignedManagers" (bool, true by default; the older list's
// first tab). While it is up the currency header shows the manager-token counter.

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

class ManagerWidgetNew;

class NewManagersOffice final : public ScreenBase
{
public:
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* SHOW_UNASSIGNED_MANAGERS = "ShowUnassignedManagers";

    ManagerWidgetNew* Widget() const;
    void Close() override;

    // Registers the component type "NewManagersOffice", its field and Close.
    static void RegisterType();

    Engine::WeakRef<ManagerWidgetNew> m_ManagerWidget;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPop() override;

private:
    Engine::WeakRef<ScreenIDObject> m_ReturnScreenID;
};
