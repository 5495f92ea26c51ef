# The economy: production boosts, assistants and gold drops.
target_sources(client PRIVATE
    economy/AssistantsManager.cpp
    economy/BoostManager.cpp
    economy/GoldDropManager.cpp)
