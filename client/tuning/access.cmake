# Reading tuning and the player document: node extensions, paths, item descriptions.
target_sources(client PRIVATE
    tuning/JSONNodeExtension.cpp
    tuning/JSONPath.cpp
    tuning/TypeNameDescription.cpp)
