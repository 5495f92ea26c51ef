# Sales offers, the piggy bank and franchise rewards.
target_sources(client PRIVATE
    offers/CrossPromotionTheaterSelectHelper.cpp
    offers/FranchiseManager.cpp
    offers/PiggyBankManager.cpp
    offers/SalesOffersManager.cpp)
