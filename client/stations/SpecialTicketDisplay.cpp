/*
 * Sells one ticket at a time to the customer at the head of a line and keeps the counter in step
 * with the room left in the special theaters. AddPersonToLine queues a customer in a least loaded
 * line. OnActionTimerComplete then draws a theater, hands over the ticket, refreshes the counter,
 * and only after that books the sale and passes the answer's figures to the map and to listeners.
 * Start hooks the counter up to station updates, and OnDestroy takes that listener away again.
 */
#include "stations/SpecialTicketDisplay.h"

#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "core/Updater.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/CustomerType.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/World/TextMesh.h"

#include <limits>
#include <string>

void SpecialTicketDisplay::Start()
{
    Updater::Instance()->RegisterForUpdate(this);
    UpdateTicketText();
    // The handle is kept because OnDestroy needs it to remove the listener; a listener left behind
    // would call into a destroyed display.
    m_Handles.push_back(EventManager::AddListener(this, &SpecialTicketDisplay::OnUpdateStation));
}

void SpecialTicketDisplay::OnDestroy()
{
    Updateable::OnDestroy();
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
}

void SpecialTicketDisplay::OnUpdateStation(const GameEvents::UpdateStationEvent&)
{
    UpdateTicketText();
}

// ---- counter -------------------------------------------------------------------------------------

void SpecialTicketDisplay::UpdateTicketText()
{
    Engine::World::TextMesh* label = m_TicketText.Get();
    const SimManager* sim = SimManager::Instance();
    if (label == nullptr || sim == nullptr)
        return;
    // The counter is summed anew each time instead of being counted down: theaters with 3 and 0
    // places show "3" and idle, 0 and 0 show "0" and pulse.
    int free = 0;
    for (Station* station : sim->GetSpecialTheaters())
        if (const auto* theater = dynamic_cast<const Theater*>(station))
            free += theater->GetCapacity();
    label->SetText(std::to_string(free));
    PlayWarningAnim(free == 0);
}

void SpecialTicketDisplay::PlayWarningAnim(bool play)
{
    Engine::Animator* animator = m_TicketTextAnim.Get();
    if (animator == nullptr)
        return;
    // The opposite trigger is cleared first, so that one still pending cannot fire after the new
    // one and leave the wrong animation running.
    animator->ResetTrigger(play ? "Idle" : "Pulse");
    animator->SetTrigger(play ? "Pulse" : "Idle");
}

// ---- lines -----------------------------------------------------------------------------------------

Line* SpecialTicketDisplay::GetShortestLine()
{
    // Two passes are needed, as the minimum is known only after each line has been seen. With
    // loads 2, 1 and 1 the smallest is 1, the second and third lines are collected, and the draw
    // picks index 0 or 1 of those two.
    m_ShortestLines.clear();
    int smallest = std::numeric_limits<int>::max();
    for (const auto& entry : m_Lines)
        if (const Line* line = entry.Get())
            smallest = std::min(smallest, line->GetNumOfPeopleInLineAndMovingToLine());
    for (const auto& entry : m_Lines)
        if (Line* line = entry.Get(); line != nullptr && line->GetNumOfPeopleInLineAndMovingToLine() == smallest)
            m_ShortestLines.push_back(line);
    // This must come before the draw, which would otherwise index an empty list. It also covers a
    // list whose lines have all been destroyed.
    if (m_ShortestLines.empty())
        return nullptr;
    Line* chosen =
        m_ShortestLines[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_ShortestLines.size())))];
    // The list holds raw pointers, so it is emptied at once and none can outlast its line.
    m_ShortestLines.clear();
    return chosen;
}

Line* SpecialTicketDisplay::GetRandomLine()
{
    if (m_Lines.empty())
        return nullptr;
    // Destroyed lines are not filtered out here as they are in GetShortestLine, so the result can
    // be null even when the list has entries.
    return m_Lines[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_Lines.size())))].Get();
}

Line* SpecialTicketDisplay::AddPersonToLine(Customer* customer, std::function<void()> onArrive)
{
    Line* line = GetShortestLine();
    // Without a line the callback is dropped and never called, so the caller has to check the
    // result for null.
    if (line != nullptr)
        line->AddCustomerToLine(customer, std::move(onArrive));
    return line;
}

Waypoint* SpecialTicketDisplay::GetWaypoint() const
{
    return m_WayPoint.Get();
}

// ---- selling -----------------------------------------------------------------------------------------

bool SpecialTicketDisplay::OnActionTimerComplete(Customer* customer)
{
    SimManager* sim = SimManager::Instance();
    Theater* theater = sim != nullptr ? sim->GetRandomFreeSpecialTheater() : nullptr;
    if (customer == nullptr)
        return false;
    // Full theaters and a missing simulation manager both end here; the turned-away count needs
    // the manager, the rejection effect plays either way.
    if (theater == nullptr)
    {
        if (sim != nullptr)
            sim->AddToTurnedAway(TURNED_AWAY_ID);
        PlayRejectionEffects();
        return false;
    }
    // The ticket is handed over before the booking call, so the customer has its theater whatever
    // the answer is. The counter is refreshed afterwards because it reads the theaters' capacity.
    theater->PurchaseTicket(customer);
    customer->SetTheater(theater);
    UpdateTicketText();
    // A customer placed after a load paid for its ticket before the save.
    if (customer->IsRepopulating)
        return true;

    // Every type other than Normal is booked as special.
    const bool special = customer->GetCustomerType() != CustomerType::Normal;
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStationTransaction"), QSDK::Param(STATION_ID),
                                       QSDK::Param(std::int64_t{0}), QSDK::Param(customer->GetIsBusCustomer()),
                                       QSDK::Param(special), QSDK::Param(std::int64_t{1}))
            .GetJSONNode();
    if (answer == nullptr)
    {
        // The ticket stays sold: the customer walks on to its theater unpaid.
        Engine::Debug::LogError(std::string("CommandStationTransaction for ") + STATION_ID +
                                " 0 gave no answer; the special ticket is not booked");
        return true;
    }
    // Each counter is optional: one missing from the answer leaves the map's value as it was, and
    // without a current map both are skipped.
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
    {
        // The script counts the sale as a served customer too: the map shows both counters as booked.
        if (answer.HasKey("total_customers_served"))
            map->SetCustomersServed(static_cast<int>(answer.Get("total_customers_served").GetLong()));
        if (answer.HasKey("total_special_customers_served"))
            map->SetSpecialCustomersServed(static_cast<int>(answer.Get("total_special_customers_served").GetLong()));
    }
    // The sale earned money: the HUD shows the balance the answer carries (it keeps its own without one).
    if (const QSDK::JSONNode balance = answer.Get("Currencies").Get("Regular"); balance.IsNumber())
        EventManager::Raise(GameEvents::CurrencyUpdated(balance.GetDouble()));
    // Raised for each answered booking, even one without counters or balance, but not for a
    // repopulated customer or when no answer came.
    EventManager::Raise(GameEvents::ServiceBookedEvent(STATION_ID, 1));
    return true;
}

void SpecialTicketDisplay::PlayRejectionEffects()
{
    // The animator and the particles are independent, so a booth with only one of them still shows
    // that one.
    if (Engine::Animator* animator = m_TicketBoothAnimator.Get())
        animator->Play(REJECTION_STATE);
    if (Engine::ParticleSystem* particles = m_rejectionParticles.Get())
        particles->Play();
}

void SpecialTicketDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<SpecialTicketDisplay>("SpecialTicketDisplay")
        .Field("m_TicketText", &SpecialTicketDisplay::m_TicketText)
        .Field("m_TicketTextAnim", &SpecialTicketDisplay::m_TicketTextAnim)
        .Field("m_Lines", &SpecialTicketDisplay::m_Lines)
        .Field("m_TicketBoothAnimator", &SpecialTicketDisplay::m_TicketBoothAnimator)
        .Field("m_rejectionParticles", &SpecialTicketDisplay::m_rejectionParticles)
        .Field("m_WayPoint", &SpecialTicketDisplay::m_WayPoint);
}
