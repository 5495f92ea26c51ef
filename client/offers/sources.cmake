# Sales offers, the piggy bank and franchise rewards.
target_sources(client PRIVATE
    offers/CrossPromotionButton.cpp
    offers/CrossPromotionButtonPrefab.cpp
    offers/CrossPromotionContentHandler.cpp
    offers/CrossPromotionDisplay.cpp
    offers/CrossPromotionInterstitialHandler.cpp
    offers/CrossPromotionLinks.cpp
    offers/CrossPromotionSchedule.cpp
    offers/CrossPromotionTheaterPanel.cpp
    offers/CrossPromotionTheaterPanelPrefab.cpp
    offers/CrossPromotionTheaterSelectHelper.cpp
    offers/CrossPromotionTypes.cpp
    offers/DailyRewardDisplay.cpp
    offers/DailyRewardPanel.cpp
    offers/DailyRewards.cpp
    offers/DailyRewardsReference.cpp
    offers/FranchiseInfo.cpp
    offers/FranchiseManager.cpp
    offers/PiggyBankManager.cpp
    offers/ReelHudButton.cpp
    offers/SalesOffersManager.cpp
    offers/SpecialBundleOfferPopup.cpp
    offers/SpecialBundleOfferPopupItem.cpp
    offers/SpecialOfferPanel.cpp
    offers/SpecialOfferPopupItem.cpp
    offers/SpecialOfferPurchase.cpp
    offers/SpecialOffersEventTimer.cpp)
