# The navigation module: meshes built with Recast, paths and agents on Detour (Debian librecast-dev,
# which ships no CMake or pkg-config files).
find_path(RECAST_INCLUDE_DIR NAMES Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY NAMES Recast REQUIRED)
find_library(DETOUR_LIBRARY NAMES Detour REQUIRED)
marquee_engine_module(NAME engine_navigation DIR Navigation
                      LIBS engine_world ${RECAST_LIBRARY} ${DETOUR_LIBRARY} Threads::Threads)
target_include_directories(engine_navigation SYSTEM PRIVATE "${RECAST_INCLUDE_DIR}")
target_link_libraries(engine_navigation PUBLIC engine_world)
