# Project-wide helpers: compile settings, tests, benchmarks and header self-containment checks.
include_guard(GLOBAL)

if(MARQUEE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    add_compile_definitions(MARQUEE_SANITIZE=1)
endif()

# The fuzzer build instruments every library for coverage; only the fuzz executables link libFuzzer.
# Clang 14 cannot emit UBSan's indirect-call check ("function") beside coverage in some coroutine
# bodies ("Cannot represent a difference across sections"), so that one check is off there.
if(MARQUEE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
    add_compile_definitions(MARQUEE_FUZZ=1)
endif()

# marquee_target_defaults(TARGET): language level and warnings for every target of ours.
function(marquee_target_defaults target)
    target_compile_features(${target} PRIVATE cxx_std_20)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor>
        $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)
    if(MARQUEE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

find_package(GTest REQUIRED)
include(GoogleTest)

# marquee_add_test(NAME name SOURCES a.cpp ... [LIBS lib ...] [LABELS l ...])
# One test executable; its cases are discovered by CTest when the tests run.
# Every test gets MARQUEE_SOURCE_DIR, MARQUEE_BINARY_DIR and MARQUEE_PACKAGE_DIR as string macros.
function(marquee_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    marquee_target_defaults(${T_NAME})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
    target_compile_definitions(${T_NAME} PRIVATE
        MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        MARQUEE_BINARY_DIR="${PROJECT_BINARY_DIR}"
        MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
    if(TARGET content_package)
        add_dependencies(${T_NAME} content_package)
    endif()
    # The played games and the app's runs last long beside the rest of the suite on a busy machine:
    # they get 30 minutes whatever the run's default, 50 under the sanitizers (the longest took 26
    # there).
    set(timeout)
    if("play" IN_LIST T_LABELS OR "app" IN_LIST T_LABELS)
        if(MARQUEE_SANITIZE)
            set(timeout TIMEOUT 3000)
        else()
            set(timeout TIMEOUT 1800)
        endif()
    endif()
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        PROPERTIES LABELS "${T_LABELS}" ${timeout})
endfunction()

# marquee_add_benchmark(NAME name SOURCES a.cpp ... [LIBS lib ...]): built with the tests, run by hand.
function(marquee_add_benchmark)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${B_NAME} ${B_SOURCES})
    marquee_target_defaults(${B_NAME})
    target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main Threads::Threads)
    target_compile_definitions(${B_NAME} PRIVATE
        MARQUEE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        MARQUEE_BINARY_DIR="${PROJECT_BINARY_DIR}"
        MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")
    if(TARGET content_package)
        add_dependencies(${B_NAME} content_package)
    endif()
    set_property(GLOBAL APPEND PROPERTY MARQUEE_BENCHMARKS ${B_NAME})
endfunction()

# marquee_check_headers(NAME name ROOT dir [FLAT] LIBS lib ...): compiles every header under ROOT (or
# only those directly in ROOT, with FLAT) on its own, so that each one includes what it needs.
option(MARQUEE_HEADER_CHECK "Compile every public header on its own" ON)
function(marquee_check_headers)
    cmake_parse_arguments(H "FLAT" "NAME;ROOT" "LIBS" ${ARGN})
    if(NOT MARQUEE_HEADER_CHECK)
        return()
    endif()
    if(H_FLAT)
        file(GLOB headers CONFIGURE_DEPENDS "${H_ROOT}/*.h")
    else()
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${H_ROOT}/*.h")
    endif()
    set(sources)
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH rel "${H_ROOT}" "${header}")
        string(MAKE_C_IDENTIFIER "${rel}" id)
        set(src "${CMAKE_CURRENT_BINARY_DIR}/header_check/${H_NAME}/${id}.cpp")
        if(NOT EXISTS "${src}")
            file(WRITE "${src}" "#include \"${header}\"\n")
        endif()
        list(APPEND sources "${src}")
    endforeach()
    if(sources)
        add_library(${H_NAME} OBJECT ${sources})
        marquee_target_defaults(${H_NAME})
        target_link_libraries(${H_NAME} PRIVATE ${H_LIBS})
    endif()
endfunction()
