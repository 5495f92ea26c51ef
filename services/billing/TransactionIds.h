#pragma once

// Transaction ids of the stand-in networks (rewarded videos, the offerwall). A network never hands out
// one id twice, so ids carry a tag of the process: a later run of the game never repeats this run's
// ids, which the backend would refuse as replays.

#include <string>

namespace Services::TransactionIds
{
// Twelve hex digits drawn once per process.
const std::string& ProcessTag();
} // namespace Services::TransactionIds
