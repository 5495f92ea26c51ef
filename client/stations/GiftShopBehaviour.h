#pragma once

// GiftShopBehaviour: a customer's visit of the gift shop, taken over as the customer heads for the
// shop. It browses: walks to a free browsing spot, lingers 2 to 3.5 s (at most the browsing time left),
// moves on to another free spot, and so on until its browsing time (counted from its first arrival at
// a spot, walks included) is used up; then it joins the shortest checkout line, pays there for the
// checkout time, leaves the line (the others stay where they stand), is booked once and handed back.
// With no free spot it goes straight to the checkout; a shop without a line lets it go unbooked.

#include "stations/StationBehaviour.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>

class GiftShop;
class Line;
class Waypoint;

class GiftShopBehaviour final : public StationBehaviour
{
public:
    enum class EGiftShopState : int
    {
        Browsing = 0,
        BrowsingTimeExpired = 1,
        MoveToLine = 2,
        InLine = 3,
    };

    void Init(Station* giftShop, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    void OnUpdate() override;
    // To the shop's shortest line, to pay.
    void FindLineAndMoveTo();

    EGiftShopState GetState() const { return m_state; }
    float GetBrowsingTime() const { return m_browsingTime; }
    float GetBrowsingTimer() const { return m_browsingTimer; }
    Waypoint* GetCurrentWaypoint() const;
    Line* GetLine() const;

    // Registers the component type "GiftShopBehaviour" for prefab files.
    static void RegisterType();

private:
    Engine::Coroutine WaitAtWaypoint(std::uint32_t visit);
    bool TakeSpot();
    void ReleaseSpot();

    Engine::WeakRef<GiftShop> m_giftShop;
    EGiftShopState m_state = EGiftShopState::Browsing;
    float m_browsingTime = 10.0f;
    float m_browsingTimer = 0.0f;
    bool m_browsingStarted = false;
    Engine::WeakRef<Waypoint> m_currentWaypoint;
    Engine::WeakRef<Line> m_line;
};
