# The tutorials and tips.
target_sources(client PRIVATE
    tutorials/TipsManager.cpp
    tutorials/TutorialManager.cpp
    tutorials/TutorialStep.cpp)
