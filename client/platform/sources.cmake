# Analytics, attribution and the platform services.
target_sources(client PRIVATE
    platform/AnalyticsManager.cpp
    platform/FBAdTrackingWrapper.cpp
    platform/LocalNotificationManager.cpp
    platform/SingularManager.cpp)
