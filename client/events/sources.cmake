# Live events.
target_sources(client PRIVATE
    events/EventsManager.cpp)
