# Live events.
target_sources(client PRIVATE
    events/EventRewardInfo.cpp
    events/EventsManager.cpp
    events/LiveOpsTypes.cpp)
