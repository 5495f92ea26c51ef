# The tutorials and tips.
target_sources(client PRIVATE
    tutorials/DeveloperAutoTutorial.cpp
    tutorials/TipsManager.cpp
    tutorials/TutorialBase.cpp
    tutorials/TutorialManager.cpp
    tutorials/TutorialPopup.cpp
    tutorials/TutorialStep.cpp
    tutorials/WelcomeTutorial.cpp)
