/*
 * Watches a run from its first frame and words why the park did not come up. Start hooks the log
 * to keep the first error, OnFrame adds up game time and notes the first frame with the park up,
 * and Finish unhooks the log and builds the reason from the state the game is in at that moment.
 * Finish therefore has to come while the game's managers still exist. Once m_BootSeconds is set
 * the run counts as a success, whatever follows.
 */
#include "RunOutcome.h"

#include "boot/GameManager.h"
#include "simulation/SimManager.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string_view>

namespace Marquee
{
namespace
{
// Taken while the process initialises its statics, before main: the boot's real time counts from here.
const std::chrono::steady_clock::time_point s_ProcessStart = std::chrono::steady_clock::now();

// The first line of a log text, blanks trimmed, at most `limit` characters.
std::string FirstLine(std::string_view text, std::size_t limit)
{
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return "";
    text.remove_prefix(start);
    // With no line break the search gives npos, and the whole rest is kept.
    text = text.substr(0, text.find_first_of("\r\n"));
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // A cut text is `limit` characters plus the three dots.
    return text.size() > limit ? std::string(text.substr(0, limit)) + "..." : std::string(text);
}

// Every line of a log text, blanks trimmed and empty lines left out, on one line: a line that ends
// a sentence or a label is followed by a blank, any other by ": " (a bundle's name, then why it
// failed). At most `limit` characters.
std::string OneLine(std::string_view text, std::size_t limit)
{
    std::string joined;
    while (!text.empty())
    {
        const std::size_t end = text.find_first_of("\r\n");
        // With npos as the limit, the line is not cut here; the limit applies to the joined text
        // at the end.
        const std::string line = FirstLine(text.substr(0, end), std::string_view::npos);
        // Steps over one break character, so "\r\n" gives an extra empty piece, which is dropped
        // below.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        // "bundle_a\nnot found.\nretry" becomes "bundle_a: not found. retry".
        if (!joined.empty())
            joined += std::string_view(".:;!?").find(joined.back()) != std::string_view::npos ? " " : ": ";
        joined += line;
    }
    return joined.size() > limit ? joined.substr(0, limit) + "..." : joined;
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}
} // namespace

// The listener captures this object, so it must not outlive it.
RunOutcome::~RunOutcome()
{
    if (m_Listener)
        Engine::Debug::RemoveLogListener(*m_Listener);
}

void RunOutcome::Start()
{
    // A second Start keeps the one listener.
    if (m_Listener)
        return;
    m_Listener = Engine::Debug::AddLogListener(
        [this](const std::string& text, const std::string&, Engine::LogType type)
        {
            // Plain logs and warnings are passed over; of the rest, the first with any text wins,
            // being nearest to the cause.
            if (!m_FirstError.empty() || type == Engine::LogType::Log || type == Engine::LogType::Warning)
                return;
            m_FirstError = FirstLine(text, MAX_ERROR_LENGTH);
        });
}

bool RunOutcome::ParkIsUp()
{
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr && manager->BootflowComplete && SimManager::Instance() != nullptr;
}

void RunOutcome::OnFrame(double delta)
{
    m_GameSeconds += delta;
    if (!ParkIsUp())
        return;
    // The frame that finds the park up counts as boot time, and the ones after it as park time.
    // With frames of 0.5 s and the park up at the second, the boot took 1.0 s and the third frame
    // brings the park time to 0.5 s.
    if (!m_BootSeconds)
    {
        m_BootSeconds = m_GameSeconds;
        m_BootRealSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - s_ProcessStart).count();
    }
    else
        m_ParkSeconds += delta;
}

void RunOutcome::Finish(int frames, double gameSeconds, bool quitByGame, int signal)
{
    if (m_Listener)
        Engine::Debug::RemoveLogListener(*m_Listener);
    // Forgotten once removed, so the destructor does not remove it again.
    m_Listener.reset();
    if (ParkCameUp())
    {
        m_Reason.clear();
        return;
    }

    const GameManager* manager = GameManager::Instance();
    std::string state = "the boot flow never started";
    if (manager != nullptr)
        state = std::string("the boot flow is at ") +
                GameManager::BootFlowStateName(manager->CurrentBootFlowState());

    std::string why;
    // Joins clauses with "; ", in the order they are added below: stop, server error, first log
    // error, boot flow state.
    const auto add = [&why](const std::string& clause) { why += (why.empty() ? "" : "; ") + clause; };
    if (signal != 0)
        add(std::string("stopped by ") + (signal == SIGINT    ? "SIGINT"
                                          : signal == SIGTERM ? "SIGTERM"
                                                              : "a signal"));
    else if (quitByGame)
        add("the game quit");
    if (manager != nullptr && manager->ServerErrorShown)
    {
        std::string shown = manager->LastServerError.empty()
                                ? std::string("a server error is shown")
                                : "the server error \"" + manager->LastServerError + "\" is shown";
        if (const std::string message = OneLine(manager->LastServerErrorMessage, MAX_ERROR_LENGTH);
            !message.empty())
            shown += " (" + message + ")";
        add(shown);
    }
    if (!m_FirstError.empty())
        add("the first error: " + m_FirstError);
    const std::string played = std::to_string(frames) + " frames (" + Seconds(gameSeconds) + " of game time)";
    // The frames and time played go into one clause: this one if no cause was found, else the
    // state, as in "stopped by SIGINT; the boot flow never started after 120 frames (2.00 s of
    // game time)".
    if (why.empty())
        add("the run ended after " + played + " before the boot finished; give it more time with --seconds");
    else
        state += " after " + played;
    add(state);
    m_Reason = "the park never came up: " + why;
}
} // namespace Marquee
