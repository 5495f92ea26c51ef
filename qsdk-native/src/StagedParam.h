// One received parameter, already decoded: a String's text is copied out and its id unregistered when
// the value arrives, so a staged list owns no registry entries.
#pragma once

#include <cstdint>
#include <string>

#include "qsdkplugin/QSDKPlugin.h"

namespace QSDKNative {

struct StagedParam {
    int64_t type = QSDK_PARAM_UNDEFINED;
    int64_t value = 0;
    std::string text;
};

}
