# Reading tuning and the player document: node extensions, paths, rarity assets.
target_sources(client PRIVATE
    tuning/JSONNodeExtension.cpp
    tuning/JSONPath.cpp
    tuning/TuningValue.cpp
    tuning/Rarity.cpp
    tuning/RarityLookup.cpp)
