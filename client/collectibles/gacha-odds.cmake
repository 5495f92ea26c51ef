# The odds rows of manager boxes and the information screen about them.
target_sources(client PRIVATE
    collectibles/GachaBoxOdds.cpp
    collectibles/PercentChance.cpp
    collectibles/ManagerGachaInfo.cpp)
