/*
 * Gathers the registration of the cross-promotion components and the engine's video player behind
 * one call. Each type lists its own fields in its RegisterType, so a new field is added there,
 * while a new type needs a line here.
 */
#include "offers/CrossPromotionTypes.h"

#include "offers/CrossPromotionButton.h"
#include "offers/CrossPromotionButtonPrefab.h"
#include "offers/CrossPromotionContentHandler.h"
#include "offers/CrossPromotionDisplay.h"
#include "offers/CrossPromotionInterstitialHandler.h"
#include "offers/CrossPromotionTheaterPanel.h"
#include "offers/CrossPromotionTheaterPanelPrefab.h"

#include "Engine/Web/VideoPlayer.h"

void RegisterCrossPromotionTypes()
{
    Engine::Web::VideoPlayer::RegisterType();
    CrossPromotionButton::RegisterType();
    CrossPromotionButtonPrefab::RegisterType();
    CrossPromotionContentHandler::RegisterType();
    CrossPromotionDisplay::RegisterType();
    CrossPromotionInterstitialHandler::RegisterType();
    CrossPromotionTheaterPanel::RegisterType();
    CrossPromotionTheaterPanelPrefab::RegisterType();
}
