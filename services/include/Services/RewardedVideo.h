#pragma once

// Services::RewardedVideo: stand-in of the rewarded-video ad network: whether a video is ready and
// the playing of one for a placement. The outcome is scripted (Completed by default, as a player
// who watches to the end) and arrives at once on the calling thread. Main thread only.
//
//   Services::RewardedVideo::Show("vip", [](Services::RewardedVideo::Outcome o) { ... });

#include <functional>
#include <string>
#include <vector>

namespace Services
{
class RewardedVideo
{
public:
    enum class Outcome
    {
        Completed = 0,
        Skipped = 1,
        Failed = 2,
    };

    RewardedVideo() = delete;

    static bool IsAvailable();
    // Plays a video for the placement; the callback gets how it ended.
    static void Show(const std::string& placement, const std::function<void(Outcome)>& onFinished);

    static void ScriptAvailable(bool available);
    static void ScriptOutcome(Outcome outcome);
    // The placements of the videos shown since the last Reset, in order.
    static const std::vector<std::string>& Shown();
    static void Reset();
};
} // namespace Services
