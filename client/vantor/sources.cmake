# The common library's singletons, keyed collections, LRU cache, type names and configuration
# assets (logging and pools are listed in logging-and-pools.cmake).
target_sources(client PRIVATE
    vantor/AppTrackingTransparency.cpp
    vantor/CommonConfig.cpp
    vantor/CommonInit.cpp
    vantor/ConfigSystem.cpp
    vantor/TypeName.cpp)
