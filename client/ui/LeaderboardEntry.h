#pragma once

// LeaderboardEntry: one row of an event leaderboard: the place (1 for the first), the player's name
// (the localized user label for the local player), the score and the icon of what the event counts.
// The first three places take the gold, silver and bronze colours on the rank backing; the local
// player's row takes the user backing colour.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <string>

namespace Engine
{
class GameObject;
namespace UI
{
class Image;
class Text;
} // namespace UI
} // namespace Engine

class LeaderboardEntry : public Engine::Behaviour
{
public:
    static constexpr const char* EVENT_THRESHOLD_CUSTOMERS_SERVED = "CustomersServed";
    static constexpr const char* EVENT_THRESHOLD_EARNINGS = "TotalEarnings";

    // Registers the component type "LeaderboardEntry" and its scene fields.
    static void RegisterType();

    void Initialize(std::int64_t rank, const std::string& playerName, std::int64_t score,
                    const std::string& eventThresholdType, bool isUser);

private:
    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::WeakRef<Engine::UI::Text> m_Rank;
    Engine::WeakRef<Engine::UI::Text> m_PlayerName;
    Engine::WeakRef<Engine::UI::Text> m_Score;
    Engine::WeakRef<Engine::UI::Image> m_RankBacking;
    Engine::Color m_DefaultBackingColor = Engine::Color::White();
    Engine::Color m_UserBacking = Engine::Color::White();
    Engine::Color m_GoldPlaceColor = Engine::Color::White();
    Engine::Color m_SilverPlaceColor = Engine::Color::White();
    Engine::Color m_BronzePlaceColor = Engine::Color::White();
    Engine::WeakRef<Engine::GameObject> m_CustomersIcon;
    Engine::WeakRef<Engine::GameObject> m_EarningsIcon;
    std::string m_UserLabelID;
};
