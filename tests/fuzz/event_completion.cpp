// The answer of "CommandCompleteEvent" through the reader of the event end screen
// (EventEndedDisplay::ReadCompletion), and the texts the screen makes of it: the place text's id and
// the total in both of its number forms.
//
// The stand-in SDK is started once, on a new team, with the package's tuning. An input is the text of
// an answer; it is parsed by the SDK as the script's answers are, then read.
//
// What must hold:
// - an answer that is not an object reads as none, an object as a completion;
// - the total is a finite number; a rank is a whole number from 0 to MAX_RANK, or there is none, and
//   its place text id is one of the four;
// - the reward lists hold at most as many ids as the answer's lists;
// - nothing is left behind (node handles).
#include "support/ClientFuzzSession.h"

#include "core/BigNumber.h"
#include "events/EventEndedDisplay.h"
#include "events/EventPlaceText.h"
#include "qsdk/JSONNode.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace
{
MarqueeFuzz::ClientFuzzSession* s_Session = nullptr;

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    s_Session->Fail(what, detail);
}

std::int64_t ListSize(const QSDK::JSONNode& answer, const char* key)
{
    const QSDK::JSONNode list = answer.Get(key);
    return list != nullptr && list.IsArray() ? list.GetChildCount() : 0;
}

void CheckCompletion(const QSDK::JSONNode& answer)
{
    const std::optional<EventEndedDisplay::Completion> completion = EventEndedDisplay::ReadCompletion(answer);
    const bool isObject = answer != nullptr && answer.IsObject();
    if (completion.has_value() != isObject)
        Fail("an answer was read as a completion exactly when it is not an object", isObject ? "object" : "other");
    if (!completion)
        return;
    if (!std::isfinite(completion->TotalEarnings))
        Fail("the total is not a finite number", std::to_string(completion->TotalEarnings));
    (void)BigNumber(completion->TotalEarnings).ToString();
    (void)BigNumber(completion->TotalEarnings).ToString(false, false, false);
    if (completion->LeaderboardRank)
    {
        const std::int64_t rank = *completion->LeaderboardRank;
        if (rank < 0 || rank > EventEndedDisplay::MAX_RANK)
            Fail("a rank is outside 0 to MAX_RANK", std::to_string(rank));
        const std::string id = EventPlaceText::LocalizationID(rank);
        if (id != "YOU_FINISHED" && id != "YOU_FINISHED_ST" && id != "YOU_FINISHED_ND" && id != "YOU_FINISHED_RD")
            Fail("a place text id is none of the four", id);
    }
    if (static_cast<std::int64_t>(completion->UnclaimedMilestoneRewards.size()) >
            ListSize(answer, "unclaimed_milestone_rewards") ||
        static_cast<std::int64_t>(completion->LeaderboardRewards.size()) > ListSize(answer, "leaderboard_rewards"))
        Fail("a reward list holds more ids than the answer's", completion->Title);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MarqueeFuzz::ClientFuzzSession::Options options;
    options.Target = "event_completion";
    options.GameManager = false;
    s_Session = new MarqueeFuzz::ClientFuzzSession(options);
    s_Session->Ready();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        const QSDK::JSONNode answer = QSDK::JSONNode::ParseJSON(input);
        CheckCompletion(answer);
    }
    s_Session->CheckNodesReleased();
    return 0;
}
