/*
 * Gathers the registration of the HUD's menu components in one function. It calls the static
 * RegisterType of one class after another and keeps no state of its own; what each type exposes by
 * name is decided in that class.
 */
#include "hud/HudMenuTypes.h"

#include "boot/OptionsCloudSave.h"
#include "boot/SaveBar.h"
#include "hud/CommercialDisplay.h"
#include "hud/CommunityDisplay.h"
#include "hud/GlobalMenu.h"
#include "hud/HudIconAnimEvents.h"
#include "hud/ManagersOffice.h"
#include "hud/ManagersOfficePip.h"
#include "hud/MenuButtons.h"
#include "hud/OfficeManagerButton.h"
#include "hud/NotificationsDisplay.h"
#include "hud/OptionsButton.h"
#include "hud/OptionsDisplay.h"
#include "hud/OptionsNotificationManager.h"
#include "hud/OptionsNotificationToggle.h"
#include "hud/OptionsPanel.h"
#include "hud/OptionsWhatsNew.h"
#include "hud/ResidentialDisplay.h"
#include "hud/StatWidget.h"
#include "hud/StationBar.h"
#include "hud/StationHudButton.h"
#include "hud/StationStatsBar.h"
#include "hud/StatsDisplay.h"
#include "hud/StatsExpandablePanel.h"
#include "hud/StatsHudButton.h"
#include "hud/WorkType.h"
#include "ui/ColorObject.h"

// A new menu component needs its include above and its call here, unless another place registers
// it. The list does not cover the whole hud folder: HorizontalRewardItem, ManagersOfficeWorld and
// MapCompletePresentation also have a RegisterType, and it is not called from here.
void RegisterHudMenuTypes()
{
    MenuButtons::RegisterType();
    GlobalMenu::RegisterType();
    StationHudButton::RegisterType();
    HudIconAnimEvents::RegisterType();
    ResidentialDisplay::RegisterType();
    CommercialDisplay::RegisterType();
    CommunityDisplay::RegisterType();
    WorkType::RegisterType();
    StatWidget::RegisterType();
    StationStatsBar::RegisterType();
    StatsExpandablePanel::RegisterType();
    StatsHudButton::RegisterType();
    StatsDisplay::RegisterType();
    ColorObject::RegisterType(); // the tints of the office's bars
    StationBar::RegisterType();
    ManagersOffice::RegisterType();
    ManagersOfficePip::RegisterType();
    OfficeManagerButton::RegisterType();
    OptionsNotificationToggle::RegisterType();
    OptionsNotificationManager::RegisterType();
    OptionsWhatsNew::RegisterType();
    OptionsDisplay::RegisterType();
    OptionsButton::RegisterType();
    OptionsPanel::RegisterType();
    NotificationsDisplay::RegisterType();
    // The cloud-save page is one of the options' pages.
    OptionsCloudSave::RegisterType();
    SaveBar::RegisterType();
}
