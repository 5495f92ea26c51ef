# Live events.
target_sources(client PRIVATE
    events/EventHeader.cpp
    events/EventMilestonePopup.cpp
    events/EventPlaceText.cpp
    events/EventRewardInfo.cpp
    events/EventStartCheck.cpp
    events/EventsManager.cpp
    events/LiveOpsTypes.cpp
    events/MilestonePanel.cpp
    events/MilestonePanelUnique.cpp)
