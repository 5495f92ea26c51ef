// The scripted player's purchases for its goals: on each visit to the goals screen it reads the
// descriptions of the quests still under way (the next act's, once an act is claimed); whenever one of
// them names a station the build office sells, it opens the office, finds that station's bar by its
// name, and buys it once the header's cash affords its price (closing the office to earn meanwhile),
// then watches its unlock presentation ("bought <id> for <price> for the goal \"<description>\"").

#include "ScriptedPlayer.h"

#include "OfficeBars.h"

#include <algorithm>
#include <cctype>

namespace Marquee::Player
{
namespace
{
constexpr const char* QUEST_ROWS = "GoalsDisplay/Quest/"; // registry path prefix
constexpr const char* STATIONS_BOUGHT = "stations bought";
// Frames the office's list takes to lay itself out after the push.
constexpr int LIST_FRAMES = 30;
// Frames the player looks for the unlock presentation after closing the office.
constexpr int PRESENTATION_FRAMES = 180;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The name appears in the text as a whole word or words ("Bar" in "Build a Bar", not in "Barrel").
bool Names(const std::string& text, const std::string& name)
{
    if (name.empty())
        return false;
    const std::string haystack = Lower(text);
    const std::string needle = Lower(name);
    for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
    {
        const std::size_t end = at + needle.size();
        const bool startsWord = at == 0 || std::isalpha(static_cast<unsigned char>(haystack[at - 1])) == 0;
        const bool endsWord = end == haystack.size() || std::isalpha(static_cast<unsigned char>(haystack[end])) == 0;
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
} // namespace

void ScriptedPlayer::ReadGoals()
{
    m_GoalTexts.clear();
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& row : view.GetNodes())
    {
        if (!row.Active || !row.RegistryPath.starts_with(QUEST_ROWS) ||
            row.RegistryPath.starts_with(std::string(QUEST_ROWS) + "Claim/"))
            continue;
        // A quest under way shows its progress bar; a completed one its claim button instead.
        if (!TapDriver::Shown(row.Path + "/Progress"))
            continue;
        const std::string text = PlainText(TapDriver::TextAt(row.Path + "/Description"));
        if (!text.empty() && text.front() != '<')
            m_GoalTexts.push_back(text);
    }
}

bool ScriptedPlayer::WatchGoalPurchases()
{
    if (m_GoalsState != GoalsState::Watching)
        return false;
    const auto next = [this](GoalBuyState state)
    {
        m_GoalBuyState = state;
        m_GoalBuyWaited = 0;
    };
    const auto wait = [this](const std::string& waitingFor)
    {
        if (++m_GoalBuyWaited > m_WaitFrames)
            Fail(waitingFor);
        return true;
    };
    switch (m_GoalBuyState)
    {
    case GoalBuyState::Idle:
    {
        // A build office the player did not open (a tap in the park that reached a station's purchase
        // sign) covers the HUD: the player closes it and goes on.
        if (TapDriver::CheckRegistered(OFFICE_CLOSE).Pressable)
        {
            if (m_Driver.TapRegistered(OFFICE_CLOSE))
                Print("closed the build office it had not asked for");
            return true;
        }
        if (m_GoalTexts.empty())
            return false;
        // A price seen before: the player comes back once the header's cash affords it.
        const std::optional<double> cash = AmountOf(TapDriver::TextAt(BALANCE_LABEL));
        if (m_GoalPriceAwaited > 0.0 && (!cash || *cash < m_GoalPriceAwaited))
            return false;
        if (!TapDriver::CheckRegistered(BUILD_BUTTON).Pressable)
            return false;
        if (const TapOutcome tap = m_Driver.TapRegistered(BUILD_BUTTON); !tap)
            return false;
        Print("tapped the HUD's build button for the goals");
        next(GoalBuyState::Opening);
        return true;
    }
    case GoalBuyState::Opening:
        if (TapDriver::CheckRegistered(OFFICE_CLOSE).Pressable && ++m_GoalBuyWaited > LIST_FRAMES)
        {
            next(GoalBuyState::Choosing);
            return true;
        }
        return wait("the build office to show for the goals");
    case GoalBuyState::Choosing:
    {
        // The cheapest bar for sale whose station a goal names.
        const auto goalNaming = [this](const OfficeBar& bar)
        {
            const std::string name = PlainText(TapDriver::TextAt(bar.Path + "/Name"));
            return std::find_if(m_GoalTexts.begin(), m_GoalTexts.end(),
                                [&](const std::string& text) { return Names(text, name); });
        };
        std::vector<OfficeBar> named;
        for (const OfficeBar& bar : OfficeBars::ForSale())
            if (goalNaming(bar) != m_GoalTexts.end())
                named.push_back(bar);
        const std::optional<OfficeBar> cheapest = OfficeBars::Cheapest(named);
        if (!cheapest)
        {
            // No goal names a station for sale: the player waits for the goals to change.
            Print("finds no station for the goals in the build office");
            m_GoalTexts.clear();
            m_GoalPriceAwaited = 0.0;
            m_GoalBought = false;
            next(GoalBuyState::Closing);
            return true;
        }
        m_Buying = *cheapest;
        m_BuyingGoal = *goalNaming(m_Buying);
        const std::optional<double> cash = AmountOf(TapDriver::TextAt(BALANCE_LABEL));
        if (!cash || *cash < cheapest->Price || !TapDriver::CheckRegistered(OfficeBars::BuyButton(m_Buying)).Pressable)
        {
            if (m_GoalPriceAwaited != cheapest->Price)
                Print("saves up for " + m_Buying.StationID + " (" + m_Buying.PriceText + ") for the goal \"" +
                      m_BuyingGoal + "\"");
            m_GoalPriceAwaited = cheapest->Price;
            m_GoalBought = false;
            next(GoalBuyState::Closing);
            return true;
        }
        m_CountBefore = OfficeBars::Count(m_Buying);
        if (const TapOutcome tap = m_Driver.TapRegistered(OfficeBars::BuyButton(m_Buying)); !tap)
        {
            m_Failure = tap.Reason;
            Print("gave up: " + m_Failure);
            return true;
        }
        next(GoalBuyState::Confirming);
        return true;
    }
    case GoalBuyState::Confirming:
        if (OfficeBars::ShowsPurchase(m_Buying, m_CountBefore))
        {
            ++m_Counts[STATIONS_BOUGHT];
            Print("bought " + m_Buying.StationID + " for " + m_Buying.PriceText + " for the goal \"" + m_BuyingGoal + "\"");
            // The goals screen tells what is left once the player looks again.
            m_GoalTexts.clear();
            m_GoalPriceAwaited = 0.0;
            m_GoalBought = true;
            next(GoalBuyState::Closing);
            return true;
        }
        return wait("the bar of " + m_Buying.StationID + " to show its count change or its construction");
    case GoalBuyState::Closing:
        if (!TapDriver::ShownRegistered(OFFICE_CLOSE))
        {
            Print("closed the build office");
            next(m_GoalBought ? GoalBuyState::Presenting : GoalBuyState::Idle);
            return true;
        }
        if (m_GoalBuyWaited % 30 == 0 && TapDriver::CheckRegistered(OFFICE_CLOSE).Pressable)
            (void)m_Driver.TapRegistered(OFFICE_CLOSE);
        return wait("the build office to close");
    case GoalBuyState::Presenting:
        // Closing the office presents the station bought there (one under construction later).
        if (TapDriver::Shown("StationUnlockPresentation"))
        {
            m_GoalBuyWaited = 0;
            m_GoalPresenting = true;
            return true;
        }
        if (m_GoalPresenting)
        {
            Print("watched the unlock presentation of " + m_Buying.StationID);
            m_GoalPresenting = false;
            next(GoalBuyState::Idle);
            return true;
        }
        if (++m_GoalBuyWaited > PRESENTATION_FRAMES)
        {
            next(GoalBuyState::Idle);
            return false;
        }
        return true;
    }
    return false;
}
} // namespace Marquee::Player
