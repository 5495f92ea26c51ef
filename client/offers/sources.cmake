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
    offers/PiggyBankInfoScreen.cpp
    offers/PiggyBankItem.cpp
    offers/PiggyBankManager.cpp
    offers/PiggyBankPanel.cpp
    offers/PiggyBankPopup.cpp
    offers/PiggyBankToaster.cpp
    offers/PiggyRequirementLine.cpp
    offers/ReelHudButton.cpp
    offers/SalesOffersManager.cpp)
