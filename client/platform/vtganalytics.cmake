# The analytics plugin (bindings of the library "vtganalytics", events, the facade, the performance
# collector) and the analytics sink.
target_sources(client PRIVATE
    platform/Analytics.cpp
    platform/vtganalytics/Corvid.cpp
    platform/vtganalytics/EntryPoint.cpp
    platform/vtganalytics/Event.cpp
    platform/vtganalytics/MessageContext.cpp
    platform/vtganalytics/PerformanceCollector.cpp
    platform/vtganalytics/Plugin.cpp)
# The library is loaded with the program, as the engine loads its native plugins at start-up; the
# plugin then binds its entry points by name (a sanitized build's interposed dlopen would not search
# the program's run path).
target_link_libraries(client PUBLIC vtganalytics)
