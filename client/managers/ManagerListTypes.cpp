/*
 * Gathers the RegisterType calls of nine manager-list classes behind one function, so a caller
 * need not know them one by one; a further component class has to be added here to be covered by
 * that call.
 */
#include "managers/ManagerListTypes.h"

#include "managers/ManagerBar.h"
#include "managers/ManagerFilter.h"
#include "managers/ManagerFilterPanel.h"
#include "managers/ManagerFilterToggle.h"
#include "managers/ManagerPreferencePanel.h"
#include "managers/ManagerPreferences.h"
#include "managers/ManagerWidget.h"
#include "managers/PowerDisplay.h"
#include "managers/PreferenceDisplay.h"

void ManagerListTypes::Register()
{
    ManagerPreferences::RegisterType();
    ManagerPreferencePanel::RegisterType();
    ManagerBar::RegisterType();
    ManagerWidget::RegisterType();
    ManagerFilterToggle::RegisterType();
    ManagerFilterPanel::RegisterType();
    ManagerFilter::RegisterType();
    PreferenceDisplay::RegisterType();
    PowerDisplay::RegisterType();
}
