#include "hud/MapScreenTypes.h"

#include "hud/MapCelebration.h"
#include "hud/MapCelebrationReference.h"
#include "hud/MapCompletePresentation.h"
#include "hud/TheaterPanel.h"
#include "hud/TheaterSelectButton.h"
#include "offers/CrossPromotionTheaterSelectHelper.h"
#include "ui/TheaterSelect.h"

void RegisterMapScreenTypes()
{
    TheaterPanel::RegisterType();
    TheaterSelect::RegisterType();
    TheaterSelectButton::RegisterType();
    CrossPromotionTheaterSelectHelper::RegisterType();
    MapCelebrationReference::RegisterType();
    MapCelebration::RegisterType();
    MapCompletePresentation::RegisterType();
}
