# Live events.
target_sources(client PRIVATE
    events/EventPlaceText.cpp
    events/EventRewardInfo.cpp
    events/EventStartCheck.cpp
    events/EventsManager.cpp
    events/LiveOpsTypes.cpp)
