/*
 * Sells theater tickets, keeps the free-ticket sign in step with the theaters and hands out
 * escalators in rotation. A completed action timer picks a theater, records the sale there and on
 * the customer, refreshes the sign, then books the sale and passes the booked totals on to the map
 * and the HUD. UpdateLevels refreshes sign and escalator speed once the base class has applied the
 * levels. The rotation counter and the speed live in the booth, so its riders share them.
 */
#include "stations/TicketBooth.h"

#include "boot/GameManager.h"
#include "core/EventManager.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/Customer.h"
#include "simulation/CustomerType.h"
#include "simulation/SimManager.h"
#include "stations/StationFieldTypes.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"
#include "tuning/MapsTuning.h"
#include "tuning/TuningValue.h"
#include "tuning/maps/Map.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/World/Material.h"
#include "Engine/World/TextMesh.h"

#include <cstdint>
#include <string>

namespace
{
// Escalator speeds riders can use (tuning "gameplay"."EscalatorSpeeds"), units per second; a speed
// outside them is logged and the slowest bundled speed used.
constexpr TuningValue::Range ESCALATOR_SPEED{0.5, 20.0, TuningValue::OutOfRange::UseFallback};
constexpr double DEFAULT_ESCALATOR_SPEED = 2.0;
} // namespace

// Theater and customer are checked before this method changes anything, so the first return of 0
// leaves no half-made sale. Past PurchaseTicket the ticket counts as sold whatever the booking
// answers.
double TicketBooth::OnActionTimerComplete(Customer* customer, bool isBusCustomer)
{
    SimManager* sim = SimManager::Instance();
    Theater* theater = sim != nullptr ? sim->GetRandomFreeTheater() : nullptr;
    if (theater == nullptr || customer == nullptr)
        return 0.0;
    theater->PurchaseTicket(customer);
    customer->SetTheater(theater);
    UpdateTicketText();
    // A customer placed after a load already paid for its ticket before the save.
    if (customer->IsRepopulating)
        return 1.0;

    const bool special = customer->GetCustomerType() != CustomerType::Normal;
    const QSDK::JSONNode answer =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStationTransaction"), QSDK::Param(m_StationID),
                                       QSDK::Param(static_cast<std::int64_t>(m_StationIndex)),
                                       QSDK::Param(isBusCustomer), QSDK::Param(special),
                                       QSDK::Param(std::int64_t{1}))
            .GetJSONNode();
    if (answer == nullptr)
    {
        // The ticket stays sold: the customer holds it and walks on to its theater unpaid.
        Engine::Debug::LogError("CommandStationTransaction for " + m_StationID + " " +
                                std::to_string(m_StationIndex) + " gave no answer; the ticket is not booked");
        return 0.0;
    }
    // Served total and balance are applied independently: an answer that lacks one still updates
    // the other. The payout is the delta, not the balance.
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        map != nullptr && answer.HasKey("total_customers_served"))
        map->SetCustomersServed(static_cast<int>(answer.Get("total_customers_served").GetLong()));
    const double payout = answer.Get("Currencies_Delta").Get("Regular").GetDouble();
    // A balance the answer does not carry is unknown: the HUD keeps what it shows.
    if (const QSDK::JSONNode balance = answer.Get("Currencies").Get("Regular"); balance.IsNumber())
        EventManager::Raise(GameEvents::CurrencyUpdated(balance.GetDouble()));
    return payout;
}

void TicketBooth::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    UpdateTicketText();
    UpdateEscalatorSpeed();
}

// Sums GetCapacity over the theaters; a station that is no Theater is skipped by the cast.
// Capacities 3, 0 and 2 show 5 and idle the sign; 0 and 0 show 0 and start the pulse.
void TicketBooth::UpdateTicketText()
{
    Engine::World::TextMesh* label = m_TicketText.Get();
    const SimManager* sim = SimManager::Instance();
    if (label == nullptr || sim == nullptr)
        return;
    int free = 0;
    for (Station* station : sim->GetTheaters())
        if (const auto* theater = dynamic_cast<const Theater*>(station))
            free += theater->GetCapacity();
    label->SetText(std::to_string(free));
    PlayWarningAnim(free == 0);
    m_TicketCountEvent.SetCount(free);
    EventManager::Raise(m_TicketCountEvent);
}

void TicketBooth::PlayWarningAnim(bool play)
{
    Engine::Animator* animator = m_TicketTextAnim.Get();
    if (animator == nullptr)
        return;
    // The opposite trigger is cleared first, so that an earlier request still pending cannot play
    // after the new one.
    animator->ResetTrigger(play ? "Idle" : "Pulse");
    animator->SetTrigger(play ? "Pulse" : "Idle");
}

void TicketBooth::UpdateEscalatorSpeed()
{
    // Level 0 stands when there is no game manager, no "Escalators" entry or a value that is not a
    // number, so a booth without the upgrade gets the first speed of the list.
    int level = 0;
    if (const GameManager* manager = GameManager::Instance())
    {
        const QSDK::JSONNode instance =
            manager->GetTeamDoc().Get({MapsTuning::CurrentMapDataID(), "Stations", m_StationID, 0});
        if (instance.HasKey("Escalators"))
        {
            const QSDK::JSONNode value = instance.Get("Escalators");
            if (value.IsNumber())
                level = static_cast<int>(value.GetLong());
            else
                Engine::Debug::LogError(m_StationID +
                                        ": the escalator level is not a number; level 0 is used");
        }
    }
    const TuningValue speeds("gameplay", {"EscalatorSpeeds"});
    const int count = speeds.Node().IsArray() ? static_cast<int>(speeds.Node().GetChildCount()) : 0;
    if (count == 0)
    {
        // Without a list the current speed stays, and so does the material's. Before a first
        // successful call that speed is 0, which the escalator behaviour replaces with its own
        // default.
        speeds.Report("not a list of speeds", "escalator speed " + TuningValue::Format(m_EscalatorSpeed));
        return;
    }
    if (level < 0 || level >= count)
    {
        Engine::Debug::LogError("Tuning gameplay EscalatorSpeeds has no entry for escalator level " +
                                std::to_string(level) + "; the nearest entry is used");
        // Clamped to the ends of the list: with 3 speeds, level 5 becomes 2 and level -1 becomes
        // 0, so the lookup below names an existing entry.
        level = level < 0 ? 0 : count - 1;
    }
    m_EscalatorSpeed = static_cast<float>(
        TuningValue("gameplay", {"EscalatorSpeeds", level}).Number(DEFAULT_ESCALATOR_SPEED, ESCALATOR_SPEED));
    if (Engine::World::Material* material = m_escalatorMaterial.Get())
        material->SetFloat("_ScrollSpeed", m_EscalatorSpeed - 0.5f);
}

// Position in the turn and escalator index are different numbers: the position selects the entry
// waypoint, the value stored there selects the lower and upper waypoints. With
// m_UpEscalatorIndexes {0, 2} the calls give entry 0 with index 0, entry 1 with index 2, then
// entry 0 again. A dead waypoint reference gives null with a valid index, so callers must test
// both.
Waypoint* TicketBooth::GetNextEscalatorData(int& index)
{
    index = -1;
    const int count = static_cast<int>(m_UpEscalatorIndexes.size());
    if (count == 0)
        return nullptr;
    if (m_CurrentUpEscalatorIndex < 0 || m_CurrentUpEscalatorIndex >= count)
        m_CurrentUpEscalatorIndex = 0;
    const auto current = static_cast<std::size_t>(m_CurrentUpEscalatorIndex);
    // Advanced before the entry is checked, so an entry without a waypoint costs one call and does
    // not block the turn.
    m_CurrentUpEscalatorIndex = m_CurrentUpEscalatorIndex + 1 == count ? 0 : m_CurrentUpEscalatorIndex + 1;
    if (current >= m_EscalatorBaseWaypoints.size())
    {
        Engine::Debug::LogError(m_StationID + ": up-escalator entry " + std::to_string(current) +
                                " has no entry waypoint");
        return nullptr;
    }
    index = m_UpEscalatorIndexes[current];
    return m_EscalatorBaseWaypoints[current].Get();
}

void TicketBooth::RegisterType()
{
    // The turn counter and the speed are not registered, so files cannot set them.
    auto builder = Engine::ComponentRegistry::RegisterComponent<TicketBooth>("TicketBooth");
    Station::RegisterFields<TicketBooth>(builder);
    builder.Field("m_TicketText", &TicketBooth::m_TicketText)
        .Field("m_TicketTextAnim", &TicketBooth::m_TicketTextAnim)
        .Field("m_LowerEscalatorWaypoints", &TicketBooth::m_LowerEscalatorWaypoints)
        .Field("m_UpperEscalatorWaypoints", &TicketBooth::m_UpperEscalatorWaypoints)
        .Field("m_EscalatorBaseWaypoints", &TicketBooth::m_EscalatorBaseWaypoints)
        .Field("m_UpEscalatorIndexes", &TicketBooth::m_UpEscalatorIndexes)
        .Field("m_escalatorMaterial", &TicketBooth::m_escalatorMaterial);
}
