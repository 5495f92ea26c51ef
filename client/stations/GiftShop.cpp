/*
 * Splits the shop's service time into browsing and paying and finds free shelves for
 * GiftShopBehaviour.
 */
#include "stations/GiftShop.h"

#include "stations/StationFieldTypes.h"
#include "stations/StationRandom.h"
#include "stations/StationTimerSplit.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"

void GiftShop::Awake()
{
    Station::Awake();
    // Falls back to 0.95: an action time of 20 s then means 19 s of browsing and 1 s of paying.
    m_actionTimerSplitRatio = StationTimerSplit::Read("xmasGiftShop", 0.95f);
}

Waypoint* GiftShop::GetAvailableBrowsingWaypoint() const
{
    // Empty references are skipped like occupied spots.
    std::vector<Waypoint*> available;
    for (const auto& entry : m_browsingWaypoints)
        if (Waypoint* waypoint = entry.Get(); waypoint != nullptr && !waypoint->IsOccupied())
            available.push_back(waypoint);
    return StationRandom::Pick(available);
}

void GiftShop::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<GiftShop>("GiftShop");
    Station::RegisterFields<GiftShop>(builder);
    builder.Field("m_browsingWaypoints", &GiftShop::m_browsingWaypoints);
}
