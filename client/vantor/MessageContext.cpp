/*
 * Supplies the built-in log contexts as shared constant objects, one per accessor. Each is a
 * function-local static, so it is created once on first request and callers may keep the reference
 * without owning it.
 */
#include "vantor/MessageContext.h"

namespace Vantor
{
namespace
{
class FixedContext final : public MessageContext::LogMessageContext
{
public:
    explicit constexpr FixedContext(std::string_view name) : m_Name(name) {}
    std::string_view ContextName() const override { return m_Name; }

private:
    // A view, not a copy: the text passed in must outlive the context, as the string literals
    // below do.
    std::string_view m_Name;
};
} // namespace

const MessageContext::LogMessageContext& MessageContext::Common()
{
    static const FixedContext s_context("Common");
    return s_context;
}

const MessageContext::LogMessageContext& MessageContext::QualitySettings()
{
    static const FixedContext s_context("QualitySettings");
    return s_context;
}

const MessageContext::LogMessageContext& MessageContext::Simplygon()
{
    static const FixedContext s_context("Simplygon");
    return s_context;
}

const MessageContext::LogMessageContext& MessageContext::Game()
{
    static const FixedContext s_context("Game");
    return s_context;
}
} // namespace Vantor
