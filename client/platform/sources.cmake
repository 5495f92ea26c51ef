# Analytics, attribution and the platform services.
target_sources(client PRIVATE
    platform/AnalyticsAdsEvents.cpp
    platform/AnalyticsChallengeEvents.cpp
    platform/AnalyticsEventShape.cpp
    platform/AnalyticsLiveEvents.cpp
    platform/AnalyticsManager.cpp
    platform/AnalyticsProgressEvents.cpp
    platform/AnalyticsPurchaseEvents.cpp
    platform/AnalyticsReadings.cpp
    platform/AnalyticsSnapshotter.cpp
    platform/AnalyticsSpendingEvents.cpp
    platform/FBAdTrackingWrapper.cpp
    platform/LocalNotification.cpp
    platform/LocalNotificationListeners.cpp
    platform/LocalNotificationManager.cpp
    platform/SingularManager.cpp
    platform/SlackNotifications.cpp)
