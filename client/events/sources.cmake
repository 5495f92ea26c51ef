# Live events.
target_sources(client PRIVATE
    events/EventBoostGachaInfo.cpp
    events/EventOfferDisplay.cpp
    events/EventPlaceText.cpp
    events/EventRewardPanel.cpp
    events/EventRewardInfo.cpp
    events/EventStartCheck.cpp
    events/EventsManager.cpp
    events/LiveOpsTypes.cpp)
