/*
 * Turns C calls into calls on the one CorvidLib::Library instance and its results back into C
 * values. The event factories go through Make, which hands on a name, an instance text and a JSON
 * object of arguments; Guarded turns a caught exception into a library error and a zero result. No
 * state is kept here: events live in the library and the caller holds their handles. The usual
 * order is corvid_init, a factory, the adders, then corvid_recordEvent.
 */
#include "vtganalytics/Corvid.h"

#include "Library.h"

// The C entry points: each forwards to the library's state. Nothing may escape into the caller: an
// exception (out of memory) becomes an error of the library.

namespace
{
using CorvidLib::Library;
using nlohmann::json;

// Building a std::string from a null pointer is undefined, so null becomes the empty text first.
std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// Runs body and passes its result through. The return type is the body's own, so one template
// serves the void calls, corvid_init's int and the factories' 64-bit handles.
template <class F> auto Guarded(const char* entryPoint, F&& body) noexcept -> decltype(body())
{
    try
    {
        return body();
    }
    catch (const std::exception& exception)
    {
        try
        {
            // RaiseError builds strings and takes the library's lock, so it can throw as well; the
            // inner catch then drops the report, since an exception leaving a noexcept function
            // ends the process.
            Library::Get().RaiseError(std::string(entryPoint) + ": " + exception.what());
        }
        catch (...)
        {
        }
        // A value-initialized result: handle 0 from a factory, 0 from corvid_init, nothing for a
        // void body.
        return decltype(body())();
    }
}

// Common path of the factories. entryPoint names the C function in error texts, while factory and
// name are stored in the event. A null or empty name, possible from corvid_newEvent, raises an
// error and gives 0.
std::uint64_t Make(const char* entryPoint, const char* factory, const char* name, const char* instance,
                   std::uint32_t repeatCount, json arguments)
{
    return Guarded(entryPoint,
                   [&] {
                       return Library::Get().NewEvent(entryPoint, factory, name, instance, repeatCount,
                                                      std::move(arguments));
                   });
}
} // namespace

extern "C"
{
    int32_t corvid_init(const char* appId, const char* apiKey, const char* hostName, uint32_t gameVersion,
                        uint32_t schemaVersion, double postPeriod, double heartBeatPeriod,
                        uint32_t postBatchSize, int32_t verbose, int32_t compress, int32_t devStream)
    {
        return Guarded("corvid_init",
                       [&]
                       {
                           CorvidLib::InitSettings settings;
                           // A null app id or key leaves the optional unset, which differs from an
                           // empty text: a missing app id is written as JSON null.
                           if (appId != nullptr)
                               settings.AppId = appId;
                           if (apiKey != nullptr)
                               settings.ApiKey = apiKey;
                           settings.HostName = Text(hostName);
                           settings.GameVersion = gameVersion;
                           settings.SchemaVersion = schemaVersion;
                           settings.PostPeriod = postPeriod;
                           settings.HeartBeatPeriod = heartBeatPeriod;
                           settings.PostBatchSize = postBatchSize;
                           // Any nonzero flag counts as true, so 2 and -1 turn it on just as 1
                           // does.
                           settings.Verbose = verbose != 0;
                           settings.Compress = compress != 0;
                           settings.DevStream = devStream != 0;
                           return Library::Get().Init(std::move(settings)) ? 1 : 0;
                       });
    }

    // Blocks until the worker is joined and the store closed; without a running session there is
    // nothing to stop.
    void corvid_term(void)
    {
        Guarded("corvid_term", [] { Library::Get().Term(); });
    }

    void corvid_onPause(void)
    {
        Guarded("corvid_onPause", [] { Library::Get().Pause(); });
    }

    void corvid_onResume(void)
    {
        Guarded("corvid_onResume", [] { Library::Get().Resume(); });
    }

    void corvid_flushCache(void)
    {
        // false means no waiting: the worker is woken and this returns while storing and posting
        // go on there.
        Guarded("corvid_flushCache", [] { Library::Get().Flush(false); });
    }

    void corvid_setUserId(const char* userId)
    {
        Guarded("corvid_setUserId", [&] { Library::Get().SetUserId(userId); });
    }

    void corvid_addUserId(const char* idSystem, const char* userIdInformation)
    {
        Guarded("corvid_addUserId", [&] { Library::Get().AddUserId(idSystem, userIdInformation); });
    }

    // The event name comes from the caller here, where the other factories fix it. json::object()
    // gives an empty object; a default json value would be null.
    uint64_t corvid_newEvent(const char* name, const char* instance, uint32_t repeatCount)
    {
        return Make("corvid_newEvent", "newEvent", name, instance, repeatCount, json::object());
    }

    // There is no id to use as the instance, so it is the fixed text "none".
    uint64_t corvid_gameLaunch(void)
    {
        return Make("corvid_gameLaunch", "gameLaunch", "game_launch", "none", 1, json::object());
    }

    uint64_t corvid_gameClose(void)
    {
        return Make("corvid_gameClose", "gameClose", "game_close", "none", 1, json::object());
    }

    // The id serves as the event's instance and as a named argument. The nested braces build an
    // object because the inner pair starts with a string: "m7" gives {"missionId":"m7"}. A null id
    // gives an empty text in both places.
    uint64_t corvid_missionStart(const char* missionId, uint32_t repeatCount)
    {
        return Make("corvid_missionStart", "missionStart", "mission_start", missionId, repeatCount,
                    {{"missionId", Text(missionId)}});
    }

    uint64_t corvid_missionEnd(const char* missionId, uint32_t repeatCount)
    {
        return Make("corvid_missionEnd", "missionEnd", "mission_end", missionId, repeatCount,
                    {{"missionId", Text(missionId)}});
    }

    uint64_t corvid_ftueStep(const char* stepName)
    {
        return Make("corvid_ftueStep", "ftueStep", "ftue_step", stepName, 1, {{"stepName", Text(stepName)}});
    }

    uint64_t corvid_tutorialComplete(const char* tutorialName)
    {
        return Make("corvid_tutorialComplete", "tutorialComplete", "tutorial_complete", tutorialName, 1,
                    {{"tutorialName", Text(tutorialName)}});
    }

    uint64_t corvid_collectEarnings(const char* gameTrigger, uint32_t repeatCount)
    {
        return Make("corvid_collectEarnings", "collectEarnings", "collect_earnings", gameTrigger, repeatCount,
                    {{"gameTrigger", Text(gameTrigger)}});
    }

    uint64_t corvid_purchase(const char* purchaseName, uint32_t repeatCount)
    {
        return Make("corvid_purchase", "purchase", "purchase", purchaseName, repeatCount,
                    {{"purchaseName", Text(purchaseName)}});
    }

    // amount is stored as a number among the arguments; it is not the repeat count, which is fixed
    // at 1.
    uint64_t corvid_purchaseIap(const char* sku, int32_t amount)
    {
        return Make("corvid_purchaseIap", "purchaseIap", "purchase_iap", sku, 1,
                    {{"sku", Text(sku)}, {"amount", amount}});
    }

    // The instance is adName, the second parameter; offerType appears in the arguments alone.
    uint64_t corvid_advertisementReward(const char* offerType, const char* adName)
    {
        return Make("corvid_advertisementReward", "advertisementReward", "advertisement_reward", adName, 1,
                    {{"offerType", Text(offerType)}, {"adName", Text(adName)}});
    }

    // adFill arrives as an integer flag and is stored as a JSON bool, so 1 and 5 both read true.
    uint64_t corvid_advertisementOpportunity(const char* placementName, const char* adType, int32_t adFill,
                                             const char* adNetwork)
    {
        return Make("corvid_advertisementOpportunity", "advertisementOpportunity",
                    "advertisement_opportunity", placementName, 1,
                    {{"placementName", Text(placementName)},
                     {"adType", Text(adType)},
                     {"adFill", adFill != 0},
                     {"adNetwork", Text(adNetwork)}});
    }

    uint64_t corvid_advertisementStart(const char* placementName, const char* adType)
    {
        return Make("corvid_advertisementStart", "advertisementStart", "advertisement_start", placementName,
                    1, {{"placementName", Text(placementName)}, {"adType", Text(adType)}});
    }

    // Uses the same instance and argument names as corvid_advertisementStart, so both events of
    // one placement can be matched.
    uint64_t corvid_advertisementComplete(const char* placementName, const char* adType)
    {
        return Make("corvid_advertisementComplete", "advertisementComplete", "advertisement_complete",
                    placementName, 1, {{"placementName", Text(placementName)}, {"adType", Text(adType)}});
    }

    uint64_t corvid_advertisementFailed(const char* placementName, const char* adType, int32_t adFill)
    {
        return Make(
            "corvid_advertisementFailed", "advertisementFailed", "advertisement_failed", placementName, 1,
            {{"placementName", Text(placementName)}, {"adType", Text(adType)}, {"adFill", adFill != 0}});
    }

    // The two levels are not compared: a newLevel below prevLevel is stored as given.
    uint64_t corvid_userLevelUp(int64_t newLevel, int64_t prevLevel, uint32_t repeatCount)
    {
        return Make("corvid_userLevelUp", "userLevelUp", "user_level_up", "none", repeatCount,
                    {{"newLevel", newLevel}, {"prevLevel", prevLevel}});
    }

    uint64_t corvid_campaignProgression(const char* campaignName, int32_t newLevel, uint32_t repeatCount)
    {
        return Make("corvid_campaignProgression", "campaignProgression", "campaign_progression", campaignName,
                    repeatCount, {{"campaignName", Text(campaignName)}, {"newLevel", newLevel}});
    }

    uint64_t corvid_uiView(const char* viewName, uint32_t repeatCount)
    {
        return Make("corvid_uiView", "uiView", "ui_view", viewName, repeatCount,
                    {{"viewName", Text(viewName)}});
    }

    // The view is the instance, so clicks on two buttons of one view differ in the buttonName
    // argument alone.
    uint64_t corvid_uiClick(const char* viewName, const char* buttonName, uint32_t repeatCount)
    {
        return Make("corvid_uiClick", "uiClick", "ui_click", viewName, repeatCount,
                    {{"viewName", Text(viewName)}, {"buttonName", Text(buttonName)}});
    }

    // The numbers go into the event's arguments. corvid_addEventProgression fills the separate
    // progressions list, which is still empty on an event made here.
    uint64_t corvid_progression(const char* progressionName, const char* targetName, int32_t currentProgress,
                                int32_t maxProgress, int32_t delta, uint32_t repeatCount)
    {
        return Make("corvid_progression", "progression", "progression", progressionName, repeatCount,
                    {{"progressionName", Text(progressionName)},
                     {"targetName", Text(targetName)},
                     {"currentProgress", currentProgress},
                     {"maxProgress", maxProgress},
                     {"delta", delta}});
    }

    // Called without Guarded: FrameStatistics overwrites plain members and copies the status into
    // a fixed array, so no string or JSON is built.
    void corvid_reportFrameStatistics(double dt, int64_t memory, int32_t batteryLevel,
                                      const char* batteryStatus)
    {
        Library::Get().FrameStatistics(dt, memory, batteryLevel, batteryStatus);
    }

    // The handle must belong to an event not yet recorded; otherwise the library raises an error
    // and drops the transaction. The other adders keep the same rule.
    void corvid_addEventTransaction(uint64_t event, const char* type, const char* name, int64_t delta,
                                    int64_t balance)
    {
        Guarded("corvid_addEventTransaction",
                [&] { Library::Get().AddTransaction(event, type, name, delta, balance); });
    }

    void corvid_addEventProgression(uint64_t event, const char* targetName, int32_t currentProgress,
                                    int32_t maxProgress, int32_t delta)
    {
        Guarded("corvid_addEventProgression", [&]
                { Library::Get().AddProgression(event, targetName, currentProgress, maxProgress, delta); });
    }

    // Repeated calls append further durations. Unlike the other adders, this one leaves no letter
    // in the event's order text.
    void corvid_addEventPerformanceMetrics(uint64_t event, int64_t pastDurationMs)
    {
        Guarded("corvid_addEventPerformanceMetrics",
                [&] { Library::Get().AddPerformanceMetrics(event, pastDurationMs); });
    }

    void corvid_addEventIntParameter(uint64_t event, const char* name, int32_t value)
    {
        Guarded("corvid_addEventIntParameter", [&] { Library::Get().AddIntParameter(event, name, value); });
    }

    // Shares one list with the int parameters, so their relative order is kept. A name used twice
    // gives two entries.
    void corvid_addEventStringParameter(uint64_t event, const char* name, const char* value)
    {
        Guarded("corvid_addEventStringParameter",
                [&] { Library::Get().AddStringParameter(event, name, value); });
    }

    // A second call for the same handle raises a warning and changes nothing; an unknown handle
    // raises an error.
    void corvid_recordEvent(uint64_t event)
    {
        Guarded("corvid_recordEvent", [&] { Library::Get().Record(event); });
    }

    // The flag goes down when corvid_getLastError reads the text. A later error replaces an unread
    // one.
    int32_t corvid_errorOccurred(void)
    {
        return Library::Get().ErrorOccurred() ? 1 : 0;
    }

    void corvid_getLastError(uint8_t* buffer, int64_t size)
    {
        Guarded("corvid_getLastError", [&] { Library::Get().ReadError(buffer, size); });
    }

    int32_t corvid_warningOccurred(void)
    {
        return Library::Get().WarningOccurred() ? 1 : 0;
    }

    // Warnings have a flag and text apart from those of errors, so reading one leaves the other
    // pending.
    void corvid_getLastWarning(uint8_t* buffer, int64_t size)
    {
        Guarded("corvid_getLastWarning", [&] { Library::Get().ReadWarning(buffer, size); });
    }
}
