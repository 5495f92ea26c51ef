# Localized texts by id: the built-in string tables, the tuning overlay and the English filling, and the
# text binding that upper-cases outside rich-text tags.
target_sources(client PRIVATE
    ui/LanguageData.cpp
    ui/LocToText.cpp
    ui/LocalizationManager.cpp
    ui/LocalizationSystem.cpp)
