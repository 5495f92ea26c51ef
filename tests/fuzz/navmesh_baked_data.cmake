# A baked navigation mesh as a map's load reads it from the package, then walked through Detour.
marquee_add_fuzz_target(NAME navmesh_baked_data SOURCES ${CMAKE_CURRENT_LIST_DIR}/navmesh_baked_data.cpp
                        LIBS engine_navigation ${DETOUR_LIBRARY})
target_include_directories(fuzz_replay_navmesh_baked_data PRIVATE "${PROJECT_SOURCE_DIR}/engine/src")
target_include_directories(fuzz_replay_navmesh_baked_data SYSTEM PRIVATE "${RECAST_INCLUDE_DIR}")
if(TARGET fuzz_navmesh_baked_data)
    target_include_directories(fuzz_navmesh_baked_data PRIVATE "${PROJECT_SOURCE_DIR}/engine/src")
    target_include_directories(fuzz_navmesh_baked_data SYSTEM PRIVATE "${RECAST_INCLUDE_DIR}")
endif()
