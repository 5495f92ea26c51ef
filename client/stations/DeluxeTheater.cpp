/*
 * Adds seat service to a theater's film. The tick spots the start of a film and lists the occupied
 * seats; callers then draw seats at random, and each draw removes one from the list and matches it
 * to the closest cleaning position. The lists hold weak references and are rebuilt per film, so a
 * draw must cope with a seat that has gone or emptied since.
 */
#include "stations/DeluxeTheater.h"

#include "simulation/Customer.h"
#include "stations/Line.h"
#include "stations/SpecialTheaterCleaner.h"
#include "stations/StationFieldTypes.h"
#include "world/WorldRadialFill.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <limits>

void DeluxeTheater::OnUpdate()
{
    Theater::OnUpdate();
    if (GetTheaterState() != TheaterState::MoviePlaying)
    {
        // Any phase but MoviePlaying re-arms the flag, so the next film lists its seats again;
        // within a film the flag prevents a second listing that would offer served seats anew.
        m_servingCustomers = false;
        return;
    }
    if (m_servingCustomers)
        return;
    m_servingCustomers = true;
    UpdateOccupiedSeatsInTheater();
}

void DeluxeTheater::UpdateOccupiedSeatsInTheater()
{
    m_seatsToServe.clear();
    m_seatsServed.clear();
    for (const auto& entry : GetSeats())
        if (const Line* seat = entry.Get(); seat != nullptr && seat->GetNumPeopleInLine() > 0)
            m_seatsToServe.push_back(entry);
}

Line* DeluxeTheater::GetOccupiedSeatToServe(Engine::Vector3& position)
{
    position = Engine::Vector3::Zero();
    if (m_seatsToServe.empty())
        return nullptr;
    const auto index =
        static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_seatsToServe.size())));
    Line* seat = m_seatsToServe[index].Get();
    // Removed before the checks below, so a seat that fails them is not drawn again. With 3 seats
    // listed, one call leaves 2 whatever it returns.
    m_seatsToServe.erase(m_seatsToServe.begin() + static_cast<std::ptrdiff_t>(index));
    Line* serving = seat != nullptr ? FindServingPositionFromSeat(seat) : nullptr;
    const Customer* customer = seat != nullptr ? seat->GetFrontCustomer() : nullptr;
    if (serving == nullptr || customer == nullptr)
        return nullptr;
    m_seatsServed.emplace_back(seat);
    position = customer->GetTransform()->GetPosition();
    return serving;
}

Line* DeluxeTheater::FindServingPositionFromSeat(const Line* seat) const
{
    if (seat == nullptr)
        return nullptr;
    const Engine::Vector3 at = seat->GetTransform()->GetPosition();
    Line* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& entry : m_CleaningPositions)
    {
        Line* position = entry.Get();
        if (position == nullptr)
            continue;
        const float distance = Engine::Vector3::Distance(position->GetTransform()->GetPosition(), at);
        // The strict comparison keeps the earlier entry on a tie: distances 4, 2, 2 select the
        // second.
        if (distance < best)
        {
            best = distance;
            nearest = position;
        }
    }
    return nearest;
}

void DeluxeTheater::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DeluxeTheater>("DeluxeTheater");
    Theater::RegisterFields<DeluxeTheater>(builder);
}
