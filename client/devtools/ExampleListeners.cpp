/*
 * Provides one shared listener set, built on the first call and returned by reference afterwards.
 */
#include "devtools/ExampleListeners.h"

#include "qsdk/JSONNode.h"

#include "Engine/Debug.h"

const Vantor::LocalNotifications::LocalNotificationManager::ListenerSet& ExampleListeners::Listeners()
{
    static const Vantor::LocalNotifications::LocalNotificationManager::ListenerSet listeners = {
        {EXAMPLE_ID,
         [](const QSDK::JSONNode& notification)
         {
             // An absent or invalid tuning entry is logged as "null" instead of being written out.
             Engine::Debug::Log(std::string("ExampleListeners: ") + EXAMPLE_ID + " " +
                                (notification != nullptr && notification.IsValid() ? notification.WriteJson(false)
                                                                                   : "null"));
         }},
    };
    return listeners;
}
