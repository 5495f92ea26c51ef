/*
 * Supplies the single log context of the bridge, built on the first call and shared by all later
 * callers.
 */
#include "qsdk/MessageContext.h"

namespace QSDK
{
namespace
{
class QSDKContext final : public Vantor::MessageContext::LogMessageContext
{
public:
    std::string_view ContextName() const override { return "QSDK"; }
};
} // namespace

const Vantor::MessageContext::LogMessageContext& MessageContext::QSDK()
{
    static const QSDKContext s_context;
    return s_context;
}
} // namespace QSDK
