#pragma once

// ExampleListeners: the example listener set of the local notifications library: one notification id,
// "example", whose listener logs the tuning entry it was given and schedules nothing.

#include "platform/LocalNotificationManager.h"

class ExampleListeners
{
public:
    ExampleListeners() = delete;

    static constexpr const char* EXAMPLE_ID = "example";

    static const Vantor::LocalNotifications::LocalNotificationManager::ListenerSet& Listeners();
};
