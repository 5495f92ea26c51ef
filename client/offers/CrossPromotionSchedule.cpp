/*
 * Works out which step of a promotion type is due from its recorded showings, and builds the
 * unlock rule and timer for it. The number of showings serves as the index of the next step, so
 * TimesShown must keep one entry for each showing. Arm keeps no state: the caller owns the
 * returned rule and timer, and gives the rule up through Drop.
 */
#include "offers/CrossPromotionSchedule.h"

#include "core/ServerTime.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"

#include <algorithm>

std::vector<std::int64_t> CrossPromotionSchedule::TimesShown(const std::string& type)
{
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction("GetCrossPromotionTimesShown", type).GetJSONNode();
    std::vector<std::int64_t> times;
    if (answer == nullptr || !answer.IsValid() || !answer.IsArray())
    {
        Engine::Debug::LogWarning("GetCrossPromotionTimesShown(" + type +
                                  ") answered no array; counted as no showing");
        return times;
    }
    for (std::int64_t i = 0, count = answer.GetChildCount(); i < count; ++i)
    {
        const QSDK::JSONNode time = answer.Get(i);
        // An unreadable time is stored as 0 rather than skipped, because skipping it would shorten
        // the list and make Arm repeat a step.
        times.push_back(time.IsValid() && time.IsNumber() ? time.ConvertToLong() : 0);
    }
    return times;
}

bool CrossPromotionSchedule::TypeActive(const std::string& type)
{
    return QSDK::Plugin::CallQSDKFunction("GetCrossPromotionTypeActive", type, PLATFORM).GetBool();
}

std::int64_t CrossPromotionSchedule::StepCount(const QSDK::JSONNode& steps)
{
    return steps != nullptr && steps.IsValid() && steps.IsArray() ? steps.GetChildCount() : 0;
}

std::int64_t CrossPromotionSchedule::StepInt(const QSDK::JSONNode& steps, std::int64_t index, const char* key,
                                             std::int64_t fallback)
{
    if (index < 0 || index >= StepCount(steps))
        return fallback;
    const QSDK::JSONNode step = steps.Get(index);
    if (!step.IsValid() || !step.IsObject() || !step.HasKey(key))
        return fallback;
    const QSDK::JSONNode value = step.Get(key);
    return value.IsValid() && value.IsNumber() ? value.ConvertToLong() : fallback;
}

CrossPromotionSchedule::Armed
CrossPromotionSchedule::Arm(const std::string& type, const QSDK::JSONNode& steps,
                            const std::vector<std::int64_t>& shown,
                            std::function<void(const std::string&)> onUnlockConditionsMet)
{
    Armed armed;
    const auto n = static_cast<std::int64_t>(shown.size());
    // With 2 showings and 3 steps, step 2 is armed; with 3 showings the steps are used up and the
    // result has no timer.
    if (n >= StepCount(steps))
    {
        armed.Used = true;
        return armed;
    }
    // A true result means the step is already unlocked, so no rule is left pending.
    if (UnlockConditions<std::string>::CheckConditions(type, steps.Get(n), std::move(onUnlockConditionsMet),
                                                       armed.Pending))
        armed.Pending.reset();
    // The first step has no earlier showing to count from. For later ones, a last showing at 1000
    // with a TimePast of 300 leaves a wait of 200 at time 1100, and 0 at 1400. A missing or
    // negative TimePast adds no wait.
    if (n > 0)
    {
        const std::int64_t timePast = StepInt(steps, n, TIME_PAST, -1);
        if (timePast >= 0)
            armed.Wait = std::max<std::int64_t>(0, shown[n - 1] + timePast - ServerTime::GetCurrentTime());
    }
    // Created even for a wait of 0, so that a caller can tell an armed step from used-up steps by
    // the timer alone.
    armed.Timer = std::make_unique<ServerTimer>(armed.Wait);
    return armed;
}

// Leaves the caller's pointer null; a pointer that is already null is accepted and nothing
// happens.
void CrossPromotionSchedule::Drop(std::unique_ptr<UnlockConditions<std::string>>& rule)
{
    // Taken out first: clearing may run inside the rule's own callback.
    std::unique_ptr<UnlockConditions<std::string>> held = std::move(rule);
    if (held)
        held->Clear();
}
