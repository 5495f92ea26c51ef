# The main scene's HUD with two running boosts and the video multiplier, when nothing changes (goal: a
# frame of its work under 20 us).
if(TARGET played_game_support)
    marquee_add_benchmark(NAME hud_frame_bench
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/HudFrameBench.cpp
        LIBS played_game_support)
endif()
