#include "hud/MapScreenTypes.h"

#include "hud/GlobalUpgradesCategory.h"
#include "hud/MapCompletePresentation.h"
#include "hud/TheaterPanel.h"
#include "hud/TheaterSelectButton.h"
#include "offers/CrossPromotionTheaterSelectHelper.h"
#include "ui/RibbonAnimator.h"
#include "ui/TheaterSelect.h"

void RegisterMapScreenTypes()
{
    TheaterPanel::RegisterType();
    TheaterSelect::RegisterType();
    TheaterSelectButton::RegisterType();
    CrossPromotionTheaterSelectHelper::RegisterType();
    MapCompletePresentation::RegisterType();
    GlobalUpgradesCategory::RegisterType();
    // The presentation's ribbon (an animation behaviour, registered again here for screens loaded
    // without the others).
    RibbonAnimator::RegisterType();
}
