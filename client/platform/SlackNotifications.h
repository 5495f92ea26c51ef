#pragma once

// Vantor::SlackNotifications: the maker's chat notification of developer error reports. It sends
// nothing in this configuration; the last report is kept for tests.

#include <string>

namespace Vantor
{
class SlackNotifications
{
public:
    SlackNotifications() = delete;

    static void PostMessage(const std::string& pretext, const std::string& text)
    {
        s_LastPretext = pretext;
        s_LastText = text;
    }
    static const std::string& LastPretext() { return s_LastPretext; }
    static const std::string& LastText() { return s_LastText; }

private:
    static inline std::string s_LastPretext;
    static inline std::string s_LastText;
};
} // namespace Vantor
