// The scripted player's inbox steps and its watch on the prompts: the options' inbox row with its
// unread pip, the inbox's gift message and its claim; the rate-us prompt answered "enjoying" and then
// "rate", and the sign-in prompt closed.

#include "ScriptedPlayer.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* GIFT = "gift_welcome";
constexpr const char* OPTIONS_INBOX = "Options/Inbox";                      // registry path
constexpr const char* OPTIONS_INBOX_PIP = "Options/Content/Inbox/Pip";      // view path
constexpr const char* INBOX_OPEN_GIFT = "Inbox/Open/gift_welcome";          // registry path
constexpr const char* INBOX_CLAIM = "Inbox/Message/Claim";                  // registry path
constexpr const char* INBOX_CLOSE = "Inbox/Close";                          // registry path
constexpr const char* INBOX_REWARD_AMOUNT = "Message/Rewards/RewardItem(Clone)/Amount"; // view path
constexpr const char* INBOX_GIFT_ROW = "Inbox/Pages/Unread/Scroll/List/gift_welcome";    // view path
constexpr const char* RATE_US_YES = "RateUsPrompt/Yes";                     // registry path
constexpr const char* RATE_US_RATE = "RateUsPrompt/Rate";                   // registry path
constexpr const char* RATE_US_VIEW = "Screens/RateUsPrompt";             // view path
constexpr const char* SIGN_UP_CLOSE = "SignUpPrompt/Close";                 // registry path
constexpr const char* SIGN_UP_VIEW = "Screens/SignUpPrompt";                // view path
constexpr const char* INBOX_VIEW = "Screens/Inbox";                         // view path
constexpr const char* OPTIONS_CLOSE = "Options/Close";                      // registry path
} // namespace

void ScriptedPlayer::AddInboxSteps()
{
    m_Steps.push_back({"the options' inbox row to show its unread pip",
                       [] { return TapDriver::Shown(OPTIONS_INBOX_PIP) &&
                                   TapDriver::CheckRegistered(OPTIONS_INBOX).Pressable; },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(OPTIONS_INBOX);
                           if (tap)
                           {
                               m_InInboxSteps = true;
                               Print("saw the inbox's unread pip and opened the inbox");
                           }
                           return tap.Reason;
                       }});
    // A screen still moving refuses the push; the player taps the row again until the inbox shows.
    m_Steps.push_back({"the inbox to show",
                       [this]
                       {
                           if (TapDriver::CheckRegistered(INBOX_CLOSE).Pressable)
                               return true;
                           if (++m_FramesSinceClose % 30 == 0 && TapDriver::CheckRegistered(OPTIONS_INBOX).Pressable)
                               (void)m_Driver.TapRegistered(OPTIONS_INBOX);
                           return false;
                       },
                       [this]
                       {
                           m_FramesSinceClose = 0;
                           return std::string();
                       }});
    AddTap("the inbox's gift message row", INBOX_OPEN_GIFT, std::string("opened the inbox message ") + GIFT);
    m_Steps.push_back({"the gift message's claim button to take a tap",
                       [] { return TapDriver::CheckRegistered(INBOX_CLAIM).Pressable; },
                       [this]
                       {
                           m_InboxRewards = PlainText(TapDriver::TextAt(INBOX_REWARD_AMOUNT));
                           const TapOutcome tap = m_Driver.TapRegistered(INBOX_CLAIM);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the claimed gift to leave the inbox",
                       [] { return !TapDriver::Shown(INBOX_GIFT_ROW) && TapDriver::CheckRegistered(INBOX_CLOSE).Pressable; },
                       [this]
                       {
                           Print(std::string("inbox message ") + GIFT + " claimed (" + m_InboxRewards + ")");
                           const TapOutcome tap = m_Driver.TapRegistered(INBOX_CLOSE);
                           if (tap)
                           {
                               m_InInboxSteps = false;
                               Print("closed the inbox, back to the options");
                           }
                           return tap.Reason;
                       }});
}

bool ScriptedPlayer::WatchPrompts()
{
    // A prompt still moving takes no answer: the player taps again half a second later, and says what
    // it answered once the prompt has gone.
    const bool spaced = m_PromptFrames++ % 30 == 0;
    if (TapDriver::Shown(RATE_US_VIEW))
    {
        if (spaced && TapDriver::CheckRegistered(RATE_US_YES).Pressable && m_Driver.TapRegistered(RATE_US_YES) &&
            m_PromptAnswer.empty())
        {
            m_PromptAnswer = "enjoying";
            Print("answered the rate-us prompt: enjoying");
        }
        else if (spaced && TapDriver::CheckRegistered(RATE_US_RATE).Pressable && m_Driver.TapRegistered(RATE_US_RATE))
        {
            m_PromptAnswer = "rate";
        }
        return true;
    }
    if (TapDriver::Shown(SIGN_UP_VIEW))
    {
        if (spaced && TapDriver::CheckRegistered(SIGN_UP_CLOSE).Pressable && m_Driver.TapRegistered(SIGN_UP_CLOSE))
            m_PromptAnswer = "sign-in closed";
        return true;
    }
    // An inbox the game opened by itself (a forced message) while the player was about something
    // else: it claims what the opened message offers, then closes the inbox.
    if (!m_InInboxSteps && TapDriver::Shown(INBOX_VIEW))
    {
        if (spaced && TapDriver::CheckRegistered(INBOX_CLAIM).Pressable)
        {
            m_InboxRewards = PlainText(TapDriver::TextAt(INBOX_REWARD_AMOUNT));
            if (m_Driver.TapRegistered(INBOX_CLAIM))
                Print("claimed the message the game opened in the inbox (" + m_InboxRewards + ")");
        }
        else if (spaced && TapDriver::CheckRegistered(INBOX_CLOSE).Pressable && m_Driver.TapRegistered(INBOX_CLOSE))
        {
            m_LeavingGameInbox = true;
            Print("closed the inbox the game opened");
        }
        return true;
    }
    if (m_LeavingGameInbox)
    {
        if (!TapDriver::CheckRegistered(OPTIONS_CLOSE).Pressable)
        {
            // Closed already, or still sliding in: looked at again on the next frames.
            if (++m_PromptFrames > 120)
                m_LeavingGameInbox = false;
            return m_LeavingGameInbox;
        }
        if (spaced && m_Driver.TapRegistered(OPTIONS_CLOSE))
        {
            m_LeavingGameInbox = false;
            Print("closed the options the inbox returned to");
        }
        return true;
    }
    if (m_PromptAnswer == "rate")
        Print("rate-us answered rate");
    else if (m_PromptAnswer == "sign-in closed")
        Print("closed the sign-in prompt");
    m_PromptFrames = 0;
    m_PromptAnswer.clear();
    return false;
}
} // namespace Marquee::Player
