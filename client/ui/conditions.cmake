# Screen-side services that the conditions read: the map list of the map selection screen.
target_sources(client PRIVATE
    ui/TheaterSelect.cpp)
