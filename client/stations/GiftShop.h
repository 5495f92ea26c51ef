#pragma once

// GiftShop: a shop station. A customer browses from shelf to shelf (browsing spots, one customer
// each) until its browsing time is used up, then pays at the checkout line and leaves. The visits are
// GiftShopBehaviour's (handed over as the customer heads for the shop).
//
// The service time is the SDK's action time itself, cut by the split ratio (tuning "gameplay" ->
// "xmasGiftShop" -> "timerSplitRatio", default 0.95): browsing takes m_ActionTime x ratio, paying
// m_ActionTime x (1 - ratio).

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class Waypoint;

class GiftShop : public Station
{
public:
    // A browsing spot that is not occupied, uniformly at random; null when all are taken. Only looks:
    // the caller marks the spot occupied.
    Waypoint* GetAvailableBrowsingWaypoint() const;
    float GetLineTimer() const { return m_ActionTime * (1.0f - m_actionTimerSplitRatio); }
    float GetTotalBrowsingTime() const { return m_ActionTime * m_actionTimerSplitRatio; }

    // Registers the component type "GiftShop" and its fields for scene and prefab files.
    static void RegisterType();

    // Template-set.
    std::vector<Engine::WeakRef<Waypoint>> m_browsingWaypoints;

protected:
    void Awake() override;

private:
    float m_actionTimerSplitRatio = 0.95f;
};
