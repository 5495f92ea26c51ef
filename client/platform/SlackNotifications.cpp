#include "platform/SlackNotifications.h"

#include "vantor/CommonConfig.h"
#include "vantor/ConfigSystem.h"

namespace Vantor
{
CommonConfig* SlackNotifications::s_Config = nullptr;

CommonConfig* SlackNotifications::Config()
{
    // The configuration system forgets the assets of an ended runtime; asking it each time keeps the
    // cache from pointing at one.
    s_Config = ConfigSystem::GetConfig<CommonConfig>();
    return s_Config;
}

void SlackNotifications::PostMessage(const std::string& pretext, const std::string& text)
{
    s_LastPretext = pretext;
    s_LastText = text;
}

void SlackNotifications::PostAttachement(const std::string& pretext, const std::string& content)
{
    s_LastPretext = pretext;
    s_LastText = content;
}
} // namespace Vantor
