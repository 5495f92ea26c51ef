// The JSON value type of the document store. Ordered, so that key lists keep the document's order.
// Included only by the library's own sources.
#pragma once

#include <nlohmann/json.hpp>

namespace QSDKNative {
using Json = nlohmann::ordered_json;
}
