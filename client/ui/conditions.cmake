# The map list of the map selection screen, which the conditions read.
target_sources(client PRIVATE
    ui/TheaterSelect.cpp)
