# GameManager (start-up, boot flow, server errors, pause and resume, team recovery), the SDK's
# callback class, the boot scenes' controllers, and the player's options.
target_sources(client PRIVATE
    boot/BootflowSceneController.cpp
    boot/DeveloperAutoBoot.cpp
    boot/GameManager.cpp
    boot/GameManagerConfig.cpp
    boot/GameOptions.cpp
    boot/GDPRSceneController.cpp
    boot/GameTitle.cpp
    boot/QSDKCallbacks.cpp
    boot/ServerErrorSceneController.cpp
    boot/SplashScreen.cpp)
