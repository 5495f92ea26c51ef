# Collectibles and gacha.
target_sources(client PRIVATE
    collectibles/CollectiblesManager.cpp
    collectibles/GachaScreen.cpp
    collectibles/GachaRewardDisplay.cpp
    collectibles/CollectibleItem.cpp
    collectibles/CollectiblesPopup.cpp
    collectibles/CollectiblesButton.cpp
    collectibles/CollectibleDisplayButton.cpp
    collectibles/CollectablesPopup.cpp
    collectibles/CollectibleData.cpp
    collectibles/CollectibleInfoDisplay.cpp
    collectibles/CollectiblePopup.cpp
    collectibles/CollectibleManagerInfo.cpp)
# Poster boxes.
target_sources(client PRIVATE
    collectibles/PosterBoxPopup.cpp
    collectibles/GachaInfoDisplay.cpp
    collectibles/GachaBox.cpp
    collectibles/PosterGachaPanel.cpp
    collectibles/PosterBoxItem.cpp
    collectibles/PosterAcquireInfo.cpp)
