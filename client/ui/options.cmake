# The options screen's sub-page base.
target_sources(client PRIVATE
    ui/OptionsSubMenu.cpp)
