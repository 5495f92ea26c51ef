#pragma once

// Vantor::SlackNotifications: the maker's chat notification of developer reports (the server error
// scene's report, the simulator's results). It sends nothing in this build: PostMessage and
// PostAttachement return at once; the last message is kept for tests. Config is the common
// configuration (which names the chat channel), loaded on first use.

#include <string>

namespace Vantor
{
class CommonConfig;

class SlackNotifications
{
public:
    SlackNotifications() = delete;

    // The cached common configuration; null while the built-in resources hold none.
    static CommonConfig* Config();
    static void PostMessage(const std::string& pretext, const std::string& text);
    static void PostAttachement(const std::string& pretext, const std::string& content);

    static const std::string& LastPretext() { return s_LastPretext; }
    static const std::string& LastText() { return s_LastText; }

private:
    static CommonConfig* s_Config;
    static inline std::string s_LastPretext;
    static inline std::string s_LastText;
};
} // namespace Vantor
