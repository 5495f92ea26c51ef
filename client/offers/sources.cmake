# Sales offers, the piggy bank and franchise rewards.
target_sources(client PRIVATE
    offers/FranchiseManager.cpp
    offers/PiggyBankManager.cpp
    offers/SalesOffersManager.cpp)
