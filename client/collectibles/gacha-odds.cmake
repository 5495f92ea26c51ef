# The odds rows of manager boxes.
target_sources(client PRIVATE
    collectibles/GachaBoxOdds.cpp
    collectibles/PercentChance.cpp)
