# Collectibles and gacha.
target_sources(client PRIVATE
    collectibles/CollectiblesManager.cpp
    collectibles/GachaScreen.cpp
    collectibles/GachaRewardDisplay.cpp)
