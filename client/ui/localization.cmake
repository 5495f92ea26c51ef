# Localized texts by id.
target_sources(client PRIVATE
    ui/LocalizationManager.cpp)
