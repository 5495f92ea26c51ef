/*
 * Runs a shop visit as a state machine moved on by OnStateComplete, which is reached when a walk
 * ends and when the checkout timer ends. Each arrival at a spot starts the coroutine
 * WaitAtWaypoint, which picks the next spot or sends the customer to pay. OnUpdate runs the
 * browsing clock alongside and only marks the time as expired; the arrival or the coroutine then
 * acts on it.
 */
#include "stations/GiftShopBehaviour.h"

#include "simulation/Customer.h"
#include "stations/GiftShop.h"
#include "stations/Line.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

// Clears what an earlier visit left behind before anything can fail, so the early hand-back holds
// no spot or line.
void GiftShopBehaviour::Init(Station* giftShop, Customer* customer,
                             Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(giftShop, customer, behaviourType);
    m_giftShop = dynamic_cast<GiftShop*>(giftShop);
    m_state = EGiftShopState::Browsing;
    m_browsingTimer = 0.0f;
    m_browsingStarted = false;
    m_currentWaypoint = nullptr;
    m_line = nullptr;
    GiftShop* shop = m_giftShop.Get();
    if (shop == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError("GiftShopBehaviour was handed a customer for a station that is no gift shop");
        HandBack();
        return;
    }
    m_browsingTime = shop->GetTotalBrowsingTime();
    if (!TakeSpot())
        FindLineAndMoveTo();
}

// The spot is marked occupied before the walk starts, so no other customer picks it in the
// meantime. Callers must have checked that the shop exists.
bool GiftShopBehaviour::TakeSpot()
{
    Waypoint* spot = m_giftShop.Get()->GetAvailableBrowsingWaypoint();
    if (spot == nullptr)
        return false;
    m_currentWaypoint = spot;
    spot->SetIsOccupied(true);
    WalkTo(spot);
    return true;
}

void GiftShopBehaviour::ReleaseSpot()
{
    if (Waypoint* spot = m_currentWaypoint.Get())
        spot->SetIsOccupied(false);
    m_currentWaypoint = nullptr;
}

void GiftShopBehaviour::OnUpdate()
{
    if (!IsInControl())
        return;
    m_browsingTimer += Engine::Time::GetDeltaTime();
    if (m_browsingTimer >= m_browsingTime)
    {
        // A customer already heading for the checkout or paying keeps its state; overwriting it
        // would send it to look for a line a second time.
        if (m_state != EGiftShopState::MoveToLine && m_state != EGiftShopState::InLine)
            m_state = EGiftShopState::BrowsingTimeExpired;
        DeregisterUpdate();
    }
}

// A remainder under 3.5 s is waited out in full and ends the browsing: with 10 s in total and 7 s
// used, the customer stays 3 s and goes to pay. With 5 s left it stays 2 to 3.5 s and moves on.
Engine::Coroutine GiftShopBehaviour::WaitAtWaypoint(std::uint32_t visit)
{
    const float remaining = m_browsingTime - m_browsingTimer;
    const bool last = remaining < 3.5f;
    co_await Engine::WaitForSeconds{last ? remaining : Engine::Random::Range(2.0f, 3.5f)};
    // The visit may have ended during the wait; the visit number keeps an old coroutine from
    // steering a newer visit.
    if (!IsInControl() || GetVisitCount() != visit || m_giftShop.Get() == nullptr)
        co_return;
    if (m_state != EGiftShopState::Browsing && m_state != EGiftShopState::BrowsingTimeExpired)
        co_return;
    // Released before the next pick, so the spot just left can be drawn again; in a shop with a
    // single spot the customer stays there instead of going to pay early.
    ReleaseSpot();
    if (last || !TakeSpot())
        FindLineAndMoveTo();
}

void GiftShopBehaviour::FindLineAndMoveTo()
{
    m_state = EGiftShopState::MoveToLine;
    GiftShop* shop = m_giftShop.Get();
    Line* line = shop != nullptr ? shop->GetShortestLine() : nullptr;
    if (line == nullptr)
    {
        Engine::Debug::LogWarning(std::string("GiftShopBehaviour: ") +
                                  (shop != nullptr ? shop->StationID() : std::string("no shop")) +
                                  " has no checkout line; the customer leaves unbooked");
        HandBack();
        return;
    }
    m_line = line;
    line->AddCustomerToLine(GetCustomer(), {});
    WalkTo(line->GetNextLinePosition());
}

void GiftShopBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    GiftShop* shop = m_giftShop.Get();
    if (customer == nullptr || shop == nullptr)
        return;
    switch (m_state)
    {
    case EGiftShopState::Browsing:
        // Later arrivals skip this, so the clock is registered once and runs on through the walks.
        if (!m_browsingStarted)
        {
            m_browsingStarted = true;
            RegisterUpdate();
        }
        if (const Waypoint* spot = m_currentWaypoint.Get())
            customer->GetTransform()->SetRotation(spot->GetTransform()->GetRotation());
        StartCoroutine(WaitAtWaypoint(GetVisitCount()));
        return;
    // The time ran out on the way to a spot: the reserved spot is given up on arrival, without
    // lingering.
    case EGiftShopState::BrowsingTimeExpired:
        ReleaseSpot();
        FindLineAndMoveTo();
        return;
    case EGiftShopState::MoveToLine:
        StartActionTimer(shop->GetLineTimer(), shop->HasManagerAssigned(), true, 0.0f);
        if (const Line* line = m_line.Get())
            customer->GetTransform()->SetRotation(line->GetTransform()->GetRotation());
        // Set so that the next completion, the end of the checkout timer, is taken as paid.
        m_state = EGiftShopState::InLine;
        return;
    case EGiftShopState::InLine:
        if (Line* line = m_line.Get())
            line->RemoveFromLine(customer);
        m_line = nullptr;
        BookService();
        HandBack();
        return;
    }
}

Waypoint* GiftShopBehaviour::GetCurrentWaypoint() const
{
    return m_currentWaypoint.Get();
}

Line* GiftShopBehaviour::GetLine() const
{
    return m_line.Get();
}

void GiftShopBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GiftShopBehaviour>("GiftShopBehaviour");
}
