#pragma once

// CrossPromotionSchedule: the step arming the HUD button and the interstitial share. A type's
// showings so far (the script's "GetCrossPromotionTimesShown", server times oldest first) choose the
// step of the next showing among the tuning's "UnlockConditions" steps; the step's condition set
// and its "TimePast" wait after the previous showing gate it.
//
//   std::vector<std::int64_t> shown = CrossPromotionSchedule::TimesShown("HudButton");
//   CrossPromotionSchedule::Armed armed = CrossPromotionSchedule::Arm("HudButton", steps, shown, onMet);
//   // armed.Used: every step used, nothing armed; else armed.Timer runs and armed.Pending may hold a set

#include "core/ServerTimer.h"
#include "tuning/UnlockConditions.h"

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CrossPromotionSchedule
{
public:
    static constexpr const char* PLATFORM = "Google";
    static constexpr const char* TIME_PAST = "TimePast";

    struct Armed
    {
        bool Used = false;
        std::unique_ptr<ServerTimer> Timer;
        // The step's set while it does not hold yet; none when it held at once.
        std::unique_ptr<UnlockConditions<std::string>> Pending;
        std::int64_t Wait = 0;
    };

    // The answer as server times; an answer that is not an array counts as no showing (logged).
    static std::vector<std::int64_t> TimesShown(const std::string& type);
    // "GetCrossPromotionTypeActive"(type, "Google").
    static bool TypeActive(const std::string& type);
    // The number of steps of an "UnlockConditions" array (0 when it is not one).
    static std::int64_t StepCount(const QSDK::JSONNode& steps);
    // An integer member of a step, or the fallback when missing or not a whole number.
    static std::int64_t StepInt(const QSDK::JSONNode& steps, std::int64_t index, const char* key,
                                std::int64_t fallback);
    static Armed Arm(const std::string& type, const QSDK::JSONNode& steps,
                     const std::vector<std::int64_t>& shown,
                     std::function<void(const std::string&)> onUnlockConditionsMet);
    // Clears and drops a held set.
    static void Drop(std::unique_ptr<UnlockConditions<std::string>>& rule);
};
