# The game's audio: the event wrapper over the middleware stand-in, the sound table and its UI-event
# tree, the audio manager with its sound-table bundle and the stored options, scene music, audio cues
# and fireworks.
add_library(audio_test_world STATIC ${CMAKE_CURRENT_LIST_DIR}/support/AudioTestWorld.cpp)
marquee_target_defaults(audio_test_world)
target_include_directories(audio_test_world PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(audio_test_world PUBLIC asset_test_world client GTest::gtest)
target_compile_definitions(audio_test_world PRIVATE MARQUEE_PACKAGE_DIR="${MARQUEE_PACKAGE_DIR}")

marquee_add_test(NAME client_audio_wrapper_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/EventWrapperTests.cpp
    LIBS client)
marquee_add_test(NAME client_audio_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AudioCueTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/AudioManagerTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SceneMusicTests.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SoundTableTests.cpp
    LIBS audio_test_world)
