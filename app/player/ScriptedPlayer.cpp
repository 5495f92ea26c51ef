#include "ScriptedPlayer.h"

#include "Engine/GameObject.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace Marquee::Player
{
namespace
{
constexpr const char* VIDEO_CLAIMS = "video multiplier claims";
constexpr const char* UPGRADES_BOUGHT = "upgrades bought";
constexpr const char* QUESTS_CLAIMED = "quests claimed";

// The registry path of the first node registered under the prefix (in view order) for which the
// test holds; empty when none.
std::string FirstRegistered(const std::string& prefix, const std::function<bool(const std::string&)>& accept)
{
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& node : view.GetNodes())
        if (node.Active && node.RegistryPath.starts_with(prefix) && accept(node.RegistryPath))
            return node.RegistryPath;
    return {};
}

// The active nodes of the view tree, one a line, for a failure report.
std::string ActiveView()
{
    std::ostringstream text;
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& node : view.GetNodes())
    {
        if (!node.Active)
            continue;
        text << std::string(static_cast<std::size_t>(node.Depth) * 2, ' ') << node.Name;
        if (!node.Visible)
            text << " (invisible)";
        if (node.Control)
            text << (node.Interactable ? " [control]" : " [control, not interactable]");
        if (!node.RegistryPath.empty())
            text << " {" << node.RegistryPath << "}";
        if (!node.Text.empty())
            text << " \"" << node.Text << "\"";
        text << "\n";
    }
    return text.str();
}
} // namespace

ScriptedPlayer::ScriptedPlayer(TapDriver driver, Printer print, int waitFrames, Plan plan)
    : m_Driver(std::move(driver)), m_Print(std::move(print)), m_WaitFrames(waitFrames)
{
    m_Counts[VIDEO_CLAIMS] = 0;
    m_Counts[UPGRADES_BOUGHT] = 0;
    m_Counts[QUESTS_CLAIMED] = 0;
    if (plan == Plan::GoalsOnly)
        return;
    auto pressable = [](const char* registryPath)
    { return [registryPath] { return TapDriver::CheckRegistered(registryPath).Pressable; }; };

    m_Steps.push_back({"the HUD's boost button to take a tap", pressable(BOOST_BUTTON),
                       [this]
                       {
                           m_RateBeforeClaim = PlainText(TapDriver::TextAt(RATE_LABEL));
                           const TapOutcome tap = m_Driver.TapRegistered(BOOST_BUTTON);
                           if (tap)
                               Print("tapped the HUD's boost button; the header's rate read " +
                                     m_RateBeforeClaim);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the marketing boost screen's claim button to take a tap", pressable(CLAIM_BUTTON),
                       [this]
                       {
                           const std::string label = PlainText(TapDriver::TextAt(CLAIM_LABEL));
                           const TapOutcome tap = m_Driver.TapRegistered(CLAIM_BUTTON);
                           if (tap)
                               Print("tapped the video multiplier's claim button (" + label + ")");
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the header's rate to change from the rate before the claim",
                       [this] { return PlainText(TapDriver::TextAt(RATE_LABEL)) != m_RateBeforeClaim; },
                       [this]
                       {
                           ++m_Counts[VIDEO_CLAIMS];
                           Print("the header's rate went from " + m_RateBeforeClaim + " to " +
                                 PlainText(TapDriver::TextAt(RATE_LABEL)) + " after the video");
                           return std::string();
                       }});
    m_Steps.push_back({"the marketing boost screen's close button to take a tap", pressable(CLOSE_BUTTON),
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(CLOSE_BUTTON);
                           if (tap)
                               Print("closed the marketing boost screen");
                           return tap.Reason;
                       }});
    AddStationSteps();
}

void ScriptedPlayer::AddStationSteps()
{
    const std::string station = std::string(STATION_ID) + " " + std::to_string(STATION_INDEX);
    m_Steps.push_back({std::string("the ") + STATION_ID + " in the world to take a tap",
                       []
                       { return TapDriver::CheckWorld(Engine::GameObject::Find(STATION_OBJECT)).Pressable; },
                       [this, station]
                       {
                           const TapOutcome tap = m_Driver.TapWorld(Engine::GameObject::Find(STATION_OBJECT));
                           if (tap)
                               Print("tapped " + station + " in the world");
                           return tap.Reason;
                       }});
    // An upgrade's button that takes a tap (the one selected at opening does not).
    const std::string buttons = std::string(UPGRADE_BUTTONS) + STATION_ID + "/";
    const auto pressableButton = [buttons]
    {
        return FirstRegistered(buttons, [](const std::string& path)
                               { return TapDriver::CheckRegistered(path).Pressable; });
    };
    m_Steps.push_back({"the station screen's upgrade buttons to take a tap",
                       [pressableButton] {
                           return TapDriver::CheckRegistered(STATION_SCREEN_CLOSE).Pressable &&
                                  !pressableButton().empty();
                       },
                       [this, pressableButton, buttons]
                       {
                           const std::string path = pressableButton();
                           m_Upgrade = path.substr(buttons.size());
                           const TapOutcome tap = m_Driver.TapRegistered(path);
                           if (tap)
                               Print("selected the upgrade " + m_Upgrade);
                           return tap.Reason;
                       }});
    const std::string prices = std::string(PRICE_BUTTONS) + STATION_ID + "/";
    m_Steps.push_back({"the header's cash to afford the upgrade's price",
                       [this, prices]
                       {
                           m_Price = PlainText(TapDriver::TextAt(PRICE_LABEL));
                           const std::optional<double> price = AmountOf(m_Price);
                           const std::optional<double> cash = AmountOf(TapDriver::TextAt(BALANCE_LABEL));
                           return price && cash && *cash >= *price &&
                                  TapDriver::CheckRegistered(prices + m_Upgrade).Pressable;
                       },
                       [this, prices]
                       {
                           m_LevelBefore = PlainText(TapDriver::TextAt(LEVEL_LABEL));
                           const TapOutcome tap = m_Driver.TapRegistered(prices + m_Upgrade);
                           return tap.Reason;
                       }});
    m_Steps.push_back({"the upgrade bar's level to change",
                       [this] { return PlainText(TapDriver::TextAt(LEVEL_LABEL)) != m_LevelBefore; },
                       [this, station]
                       {
                           ++m_Counts[UPGRADES_BOUGHT];
                           Print("upgraded " + station + " " + m_Upgrade + " to level " +
                                 PlainText(TapDriver::TextAt(LEVEL_LABEL)) + " for " + m_Price);
                           return std::string();
                       }});
    m_Steps.push_back({"the station screen's close button to take a tap",
                       [] { return TapDriver::CheckRegistered(STATION_SCREEN_CLOSE).Pressable; },
                       [this]
                       {
                           const TapOutcome tap = m_Driver.TapRegistered(STATION_SCREEN_CLOSE);
                           if (tap)
                               Print("closed the station screen");
                           return tap.Reason;
                       }});
}

std::optional<double> ScriptedPlayer::AmountOf(const std::string& text)
{
    const std::string plain = PlainText(text);
    std::string digits;
    std::size_t i = 0;
    while (i < plain.size() && std::isdigit(static_cast<unsigned char>(plain[i])) == 0)
        ++i;
    for (; i < plain.size(); ++i)
    {
        const char c = plain[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.')
            digits += c;
        else if (c != ',')
            break;
    }
    if (digits.empty())
        return std::nullopt;
    double amount = std::stod(digits);
    for (; i < plain.size(); ++i)
        if (std::isalpha(static_cast<unsigned char>(plain[i])) != 0)
            return std::max(amount, 1e6);
    return amount;
}

void ScriptedPlayer::OnFrame()
{
    if (Failed())
        return;
    if (m_Step >= m_Steps.size())
    {
        WatchGoals();
        return;
    }
    const Step& step = m_Steps[m_Step];
    if (step.Ready())
    {
        if (const std::string refused = step.Act(); !refused.empty())
        {
            m_Failure = refused;
            Print("gave up: " + m_Failure);
            return;
        }
        ++m_Step;
        m_Waited = 0;
        return;
    }
    if (++m_Waited > m_WaitFrames)
        Fail(step.WaitingFor);
}

void ScriptedPlayer::GoalsWait(const std::string& waitingFor)
{
    if (++m_GoalsWaited > m_WaitFrames)
        Fail(waitingFor);
}

void ScriptedPlayer::WatchGoals()
{
    const auto next = [this](GoalsState state)
    {
        m_GoalsState = state;
        m_GoalsWaited = 0;
    };
    switch (m_GoalsState)
    {
    case GoalsState::Watching:
    {
        const bool marked = TapDriver::Shown(GOALS_MARK);
        if (!marked)
            m_GoalsFruitless = false;
        if (!marked || m_GoalsFruitless || !TapDriver::CheckRegistered(GOALS_BUTTON).Pressable)
            return;
        if (const TapOutcome tap = m_Driver.TapRegistered(GOALS_BUTTON); !tap)
        {
            m_Failure = tap.Reason;
            Print("gave up: " + m_Failure);
            return;
        }
        Print("tapped the goals button (its mark showed)");
        m_VisitClaims = 0;
        next(GoalsState::Opening);
        return;
    }
    case GoalsState::Opening:
        if (TapDriver::CheckRegistered(GOALS_CLOSE).Pressable)
            next(GoalsState::Claiming);
        else
            GoalsWait("the goals screen's close button to take a tap");
        return;
    case GoalsState::Claiming:
    {
        // A claim that ends the map's goals closes the screen for its presentation.
        if (!TapDriver::CheckRegistered(GOALS_CLOSE).Pressable)
        {
            next(GoalsState::Watching);
            return;
        }
        const std::string path =
            FirstRegistered(QUEST_CLAIMS, [](const std::string& registryPath)
                            { return TapDriver::CheckRegistered(registryPath).Pressable; });
        if (path.empty())
        {
            m_GoalsFruitless = m_VisitClaims == 0;
            if (const TapOutcome tap = m_Driver.TapRegistered(GOALS_CLOSE); !tap)
            {
                m_Failure = tap.Reason;
                Print("gave up: " + m_Failure);
                return;
            }
            Print("closed the goals screen");
            next(GoalsState::Closing);
            return;
        }
        m_ClaimingQuest = path.substr(std::string(QUEST_CLAIMS).size());
        if (const TapOutcome tap = m_Driver.TapRegistered(path); !tap)
        {
            m_Failure = tap.Reason;
            Print("gave up: " + m_Failure);
            return;
        }
        next(GoalsState::Confirming);
        return;
    }
    case GoalsState::Confirming:
        // The claimed quest's row goes when the game has claimed it.
        if (!TapDriver::CheckRegistered(std::string(QUEST_CLAIMS) + m_ClaimingQuest).Pressable)
        {
            ++m_Counts[QUESTS_CLAIMED];
            ++m_VisitClaims;
            Print("claimed quest " + m_ClaimingQuest);
            next(GoalsState::Claiming);
        }
        else
        {
            GoalsWait("the row of the claimed quest " + m_ClaimingQuest + " to go");
        }
        return;
    case GoalsState::Closing:
        if (!TapDriver::CheckRegistered(GOALS_CLOSE).Pressable)
            next(GoalsState::Watching);
        else
            GoalsWait("the goals screen to close");
        return;
    }
}

std::vector<std::string> ScriptedPlayer::SummaryLines() const
{
    std::vector<std::string> lines;
    for (const auto& [kind, count] : m_Counts)
        lines.push_back("marquee: player: " + kind + " " + std::to_string(count));
    return lines;
}

int ScriptedPlayer::Count(const std::string& kind) const
{
    const auto found = m_Counts.find(kind);
    return found != m_Counts.end() ? found->second : 0;
}

std::string ScriptedPlayer::PlainText(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '<')
        {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos)
            {
                i = close;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

void ScriptedPlayer::Print(const std::string& action) const
{
    if (m_Print)
        m_Print("marquee: player: " + action);
}

void ScriptedPlayer::Fail(const std::string& waitingFor)
{
    m_Failure = "waited " + std::to_string(m_WaitFrames) + " frames for " + waitingFor +
                "; the view tree showed:\n" + ActiveView();
    Print("gave up: " + m_Failure);
}
} // namespace Marquee::Player
