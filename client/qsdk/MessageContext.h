#pragma once

// The log context of the bridge: every line of the bridge is written as "[QSDK] ..." through
// Vantor::Logging.

#include "vantor/MessageContext.h"

namespace QSDK
{
class MessageContext
{
public:
    MessageContext() = delete;

    static const Vantor::MessageContext::LogMessageContext& QSDK();
};
} // namespace QSDK
