# GameManager: tuning and team-document access.
target_sources(client PRIVATE
    boot/GameManager.cpp)
