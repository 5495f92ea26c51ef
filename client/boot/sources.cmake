target_sources(client PRIVATE
    boot/ClientEntry.cpp)
