# A bundle download's network answer (status line, headers, body in pieces) as the download worker
# handles it, without a connection; the engine's own headers of the worker are engine-internal.
find_package(CURL REQUIRED)
marquee_add_fuzz_target(NAME http_download SOURCES ${CMAKE_CURRENT_LIST_DIR}/http_download.cpp
                        LIBS engine_bundles CURL::libcurl)
foreach(exe fuzz_replay_http_download fuzz_http_download)
    if(TARGET ${exe})
        target_include_directories(${exe} PRIVATE "${PROJECT_SOURCE_DIR}/engine/src")
    endif()
endforeach()
