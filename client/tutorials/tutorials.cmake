# The tutorials and tips.
target_sources(client PRIVATE
    tutorials/DeveloperAutoTutorial.cpp
    tutorials/IntroSequence.cpp
    tutorials/LoadingScreenTipsToaster.cpp
    tutorials/MainMenuTipsToaster.cpp
    tutorials/TipsManager.cpp
    tutorials/TipsToaster.cpp
    tutorials/TutorialArrow.cpp
    tutorials/TutorialBase.cpp
    tutorials/TutorialInputWindow.cpp
    tutorials/TutorialManager.cpp
    tutorials/TutorialPopup.cpp
    tutorials/TutorialStep.cpp
    tutorials/WelcomeTutorial.cpp
    tutorials/ManagerTutorial.cpp
    tutorials/ManagerMenuTutorial.cpp
    tutorials/ManagerRarityTutorial.cpp
    tutorials/ManagerLevelupTutorial.cpp
    tutorials/DailyRewardsTutorial.cpp
    tutorials/CollectiblesTutorial.cpp
    tutorials/ChallengesTutorial.cpp
    tutorials/FranchiseTutorial.cpp
    tutorials/ActsTutorial.cpp
    tutorials/GlobalUpgradesTutorial.cpp)
