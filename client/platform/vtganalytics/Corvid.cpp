/*
 * Turns C++ arguments into the plain C values the native library takes and wraps returned event
 * handles in an Event. Control mostly passes straight through: a native call, then the error
 * check, which the event factories leave to the constructor of Event. onWake and onApplicationQuit
 * start and end the library, and the order inside them matters because events can be recorded only
 * in between. No state is kept here.
 */
#include "platform/vtganalytics/Corvid.h"

#include "platform/vtganalytics/PerformanceCollector.h"
#include "platform/vtganalytics/Plugin.h"

namespace VTGAnalytics
{
namespace
{
// A null text for a text the caller left unset.
const char* TextOrNull(const std::optional<std::string>& text)
{
    // The pointer borrows the optional's own buffer, so it is valid only while that optional lives
    // unchanged. A set but empty text gives a pointer to an empty string, not null.
    return text ? text->c_str() : nullptr;
}

Plugin::Flag Flag(bool value)
{
    return value ? 1 : 0;
}
} // namespace

void Corvid::onWake(const InitParams& p)
{
    Plugin::androidInit();
    // The key goes to the library and nowhere else.
    (void)Plugin::corvid_init(TextOrNull(p.appId), TextOrNull(p.apiKey), p.hostName.c_str(), p.gameVersion,
                              p.schemaVersion, p.postPeriod, p.heartBeatPeriod, p.postBatchSize,
                              Flag(p.verbose), Flag(p.compress), Flag(p.devStream));
    Plugin::checkErrors();
    // Comes after corvid_init because SendDeviceInfo builds and records an event through the
    // library. A null collector skips the device information.
    if (PerformanceCollector* collector = PerformanceCollector::Instance())
        collector->SendDeviceInfo();
}

void Corvid::onPause()
{
    Plugin::corvid_onPause();
    Plugin::checkErrors();
}

void Corvid::onResume()
{
    Plugin::corvid_onResume();
    Plugin::checkErrors();
}

void Corvid::onApplicationQuit()
{
    // Events given up on other threads must be recorded before corvid_term ends the library.
    Event::RecordHandedOver();
    Plugin::corvid_term();
    Plugin::checkErrors();
}

User Corvid::newUser(const std::string& userId)
{
    // The id goes to the library by this call; the User below is default-built and is not given
    // it.
    Plugin::corvid_setUserId(userId.c_str());
    Plugin::checkErrors();
    return User();
}

Event Corvid::newEvent(const std::string& name, const std::string& instance, std::uint32_t repeatCount)
{
    // A handle of 0 gives an Event whose adders and record do nothing.
    return Event(Plugin::corvid_newEvent(name.c_str(), instance.c_str(), repeatCount));
}

Event Corvid::ftueStep(const std::string& stepName)
{
    return Event(Plugin::corvid_ftueStep(stepName.c_str()));
}

Event Corvid::tutorialComplete(const std::string& tutorialName)
{
    return Event(Plugin::corvid_tutorialComplete(tutorialName.c_str()));
}

Event Corvid::purchaseIap(const std::string& sku, std::int32_t amount)
{
    return Event(Plugin::corvid_purchaseIap(sku.c_str(), amount));
}

Event Corvid::advertisementOpportunity(const std::string& placementName, const std::string& adType,
                                       bool adFill, const std::string& adNetwork)
{
    return Event(Plugin::corvid_advertisementOpportunity(placementName.c_str(), adType.c_str(), Flag(adFill),
                                                         adNetwork.c_str()));
}

Event Corvid::advertisementStart(const std::string& placementName, const std::string& adType)
{
    return Event(Plugin::corvid_advertisementStart(placementName.c_str(), adType.c_str()));
}

Event Corvid::advertisementComplete(const std::string& placementName, const std::string& adType)
{
    return Event(Plugin::corvid_advertisementComplete(placementName.c_str(), adType.c_str()));
}

Event Corvid::advertisementFailed(const std::string& placementName, const std::string& adType, bool adFill)
{
    return Event(Plugin::corvid_advertisementFailed(placementName.c_str(), adType.c_str(), Flag(adFill)));
}

Event Corvid::uiView(const std::string& viewName, std::uint32_t repeatCount)
{
    return Event(Plugin::corvid_uiView(viewName.c_str(), repeatCount));
}

void Corvid::reportFrameStatistics(double dt, std::int64_t memory, std::int32_t batteryLevel,
                                   const std::string& batteryStatus)
{
    Plugin::corvid_reportFrameStatistics(dt, memory, batteryLevel, batteryStatus.c_str());
    Plugin::checkErrors();
}
} // namespace VTGAnalytics
