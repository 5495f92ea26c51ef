# The economy: production rate, production boosts, the video multiplier, assistants and gold drops.
target_sources(client PRIVATE
    economy/AssistantsManager.cpp
    economy/BoostLookup.cpp
    economy/BoostManager.cpp
    economy/EconomyTypes.cpp
    economy/GoldDropManager.cpp
    economy/ProductionRateData.cpp)
