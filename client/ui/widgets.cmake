# Buttons, toggles and tabs, page-snapping scroll views, tooltips, bars, panels and layout fixers.
target_sources(client PRIVATE
    ui/AnimatedButton.cpp
    ui/AreaResizer.cpp
    ui/ClickableArea.cpp
    ui/CyclicStickyScroll.cpp
    ui/DynamicProgressBar.cpp
    ui/Expandable.cpp
    ui/ImageTextCenter.cpp
    ui/LeftRightInfoBarScript.cpp
    ui/PanelHeader.cpp
    ui/ScaleToRect.cpp
    ui/ScrollItemClamp.cpp
    ui/Tab.cpp
    ui/Tabs.cpp
    ui/Toggle.cpp
    ui/ToolTipButton.cpp
    ui/ToolTipManager.cpp
    ui/ToolTipPanel.cpp
    ui/UIProgressBar.cpp)
