/*
 * Fills one leaderboard row from plain values: colours, rank, name, score and the icon of what is
 * counted. Initialize may run again on the same row with other data, and a widget whose reference
 * is empty is skipped.
 */
#include "ui/LeaderboardEntry.h"

#include "core/BigNumber.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

void LeaderboardEntry::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<LeaderboardEntry>("LeaderboardEntry")
        .Field("m_Backing", &LeaderboardEntry::m_Backing)
        .Field("m_Rank", &LeaderboardEntry::m_Rank)
        .Field("m_PlayerName", &LeaderboardEntry::m_PlayerName)
        .Field("m_Score", &LeaderboardEntry::m_Score)
        .Field("m_RankBacking", &LeaderboardEntry::m_RankBacking)
        .Field("m_DefaultBackingColor", &LeaderboardEntry::m_DefaultBackingColor)
        .Field("m_UserBacking", &LeaderboardEntry::m_UserBacking)
        .Field("m_GoldPlaceColor", &LeaderboardEntry::m_GoldPlaceColor)
        .Field("m_SilverPlaceColor", &LeaderboardEntry::m_SilverPlaceColor)
        .Field("m_BronzePlaceColor", &LeaderboardEntry::m_BronzePlaceColor)
        .Field("m_CustomersIcon", &LeaderboardEntry::m_CustomersIcon)
        .Field("m_EarningsIcon", &LeaderboardEntry::m_EarningsIcon)
        .Field("m_UserLabelID", &LeaderboardEntry::m_UserLabelID);
}

void LeaderboardEntry::Initialize(std::int64_t rank, const std::string& playerName, std::int64_t score,
                                  const std::string& eventThresholdType, bool isUser)
{
    if (Engine::UI::Image* backing = m_Backing.Get())
        backing->SetColor(isUser ? m_UserBacking : m_DefaultBackingColor);
    if (Engine::UI::Text* text = m_Rank.Get())
        text->SetText(std::to_string(rank));
    // The local player's row ignores playerName and shows the localized label instead.
    if (Engine::UI::Text* text = m_PlayerName.Get())
        text->SetText(isUser ? LocalizationManager::Get(m_UserLabelID) : playerName);
    if (Engine::UI::Image* backing = m_RankBacking.Get())
    {
        // rank counts from 1 here, so 1, 2 and 3 are the medal places.
        switch (rank)
        {
        case 1:
            backing->SetColor(m_GoldPlaceColor);
            break;
        case 2:
            backing->SetColor(m_SilverPlaceColor);
            break;
        case 3:
            backing->SetColor(m_BronzePlaceColor);
            break;
        default:
            // Needed when a row is reused: one that showed rank 1 and now shows rank 4 would
            // otherwise stay gold. The local player's row gets this colour here too, as
            // m_UserBacking is applied to m_Backing alone.
            backing->SetColor(m_DefaultBackingColor);
            break;
        }
    }
    if (Engine::UI::Text* text = m_Score.Get())
        text->SetText(BigNumber(static_cast<double>(score)).ToString(false, false, false));
    // Exactly one icon is on for either known type. For another type both icons keep the state
    // they had.
    const bool customers = eventThresholdType == EVENT_THRESHOLD_CUSTOMERS_SERVED;
    if (customers || eventThresholdType == EVENT_THRESHOLD_EARNINGS)
    {
        if (Engine::GameObject* icon = m_CustomersIcon.Get())
            icon->SetActive(customers);
        if (Engine::GameObject* icon = m_EarningsIcon.Get())
            icon->SetActive(!customers);
    }
}
