# The screen framework: the screen manager and its layers, screens and their ids and lookups, touch
# blocking and the fade, the standard and loading popups, the HUD elements that screens hide, and the
# registration of every UI type.
target_sources(client PRIVATE
    ui/ButtonBase.cpp
    ui/ConfirmPopup.cpp
    ui/CurrencyCounter.cpp
    ui/CurrencyDisplayNew.cpp
    ui/CurrencyHeaderFeed.cpp
    ui/EventHeaderAnimation.cpp
    ui/Fade.cpp
    ui/GenericLoadingMessage.cpp
    ui/GenericPopup.cpp
    ui/HideScreenList.cpp
    ui/LoadingPopup.cpp
    ui/OkPopup.cpp
    ui/PushScreen.cpp
    ui/ScreenAnimator.cpp
    ui/ScreenAssetLookup.cpp
    ui/ScreenBase.cpp
    ui/ScreenCurveAnimator.cpp
    ui/ScreenHandler.cpp
    ui/ScreenIDObject.cpp
    ui/ScreenInitInfo.cpp
    ui/ScreenLookup.cpp
    ui/ScreenManager.cpp
    ui/ScreenSlider.cpp
    ui/SideButtons.cpp
    ui/TouchBlocker.cpp
    ui/UITypes.cpp)
