#include "stations/Theater.h"

#include "boot/GameManager.h"
#include "managers/SimManager.h"
#include "qsdk/JSONNode.h"
#include "simulation/Customer.h"
#include "stations/Line.h"
#include "stations/StationFieldTypes.h"
#include "stations/TicketBooth.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <cmath>

void Theater::Awake()
{
    m_TicketHolders.clear();
    Station::Awake();
    const QSDK::JSONNode theater = GameManager::GetTuning("gameplay").Get("theater");
    if (theater.HasKey("capactiyModifier"))
    {
        const QSDK::JSONNode modifier = theater.Get("capactiyModifier");
        if (modifier.IsNumber() && modifier.GetDouble() >= 0.0)
            m_CapacityMultiplier = static_cast<float>(modifier.GetDouble());
        else
            Engine::Debug::LogError(
                "Tuning gameplay theater capactiyModifier is not a number of 0 or more; " + m_StationID +
                " keeps its multiplier " + std::to_string(m_CapacityMultiplier));
    }
}

EmojiData* Theater::GetMovieEmojiData() const
{
    const SimManager* sim = SimManager::Instance();
    return sim != nullptr ? sim->GetEmojiDataByMovieGenre(static_cast<int>(m_MovieGenre)) : nullptr;
}

int Theater::GetSeatCount() const
{
    return static_cast<int>(std::trunc(static_cast<double>(m_Seats.size()) * m_CapacityMultiplier));
}

int Theater::GetCapacity() const
{
    return GetSeatCount() - GetNumTicketHolders();
}

bool Theater::IsAtCapacity()
{
    return GetCapacity() <= 0;
}

void Theater::PurchaseTicket(Customer* customer)
{
    if (customer != nullptr)
        m_TicketHolders.emplace_back(customer);
}

bool Theater::RemoveTicketHolder(const Customer* customer)
{
    const auto found = std::find_if(m_TicketHolders.begin(), m_TicketHolders.end(),
                                    [customer](const auto& holder) { return holder.Get() == customer; });
    if (found == m_TicketHolders.end())
        return false;
    m_TicketHolders.erase(found);
    return true;
}

int Theater::GetNumTicketHolders() const
{
    return static_cast<int>(m_TicketHolders.size());
}

bool Theater::HoldsTicket(const Customer* customer) const
{
    return customer != nullptr &&
           std::any_of(m_TicketHolders.begin(), m_TicketHolders.end(),
                       [customer](const auto& holder) { return holder.Get() == customer; });
}

Line* Theater::FindSeat(Customer* customer)
{
    std::vector<Line*> available;
    for (const auto& entry : m_Seats)
        if (Line* seat = entry.Get(); seat != nullptr && seat->GetNumOfPeopleInLineAndMovingToLine() == 0)
            available.push_back(seat);
    if (available.empty())
        return nullptr;
    Line* seat =
        available[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(available.size())))];
    seat->AddCustomerToLine(customer, nullptr);
    return seat;
}

const std::vector<Engine::WeakRef<Line>>& Theater::GetCleaningPositions() const
{
    return m_CleaningPositions.empty() ? m_Seats : m_CleaningPositions;
}

void Theater::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    m_Seats.clear();
    m_CleaningPositions.clear();
    std::vector<Line*> lines = GetGameObject()->GetComponentsInChildren<Line>(true);
    if (lines.empty())
        if (Engine::Transform* parent = GetTransform()->GetParent())
            lines = parent->GetGameObject()->GetComponentsInChildren<Line>(true);
    for (Line* line : lines)
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        switch (line->GetLineType())
        {
        case Line::LineType::Seat:
            line->SetMaxPerLine(1);
            m_Seats.emplace_back(line);
            break;
        case Line::LineType::CleaningPosition:
            line->SetMaxPerLine(1);
            m_CleaningPositions.emplace_back(line);
            break;
        default:
            break;
        }
    }
    m_TheaterLine = GetLines().empty() ? nullptr : GetLines().front().Get();
    if (const SimManager* sim = SimManager::Instance())
        if (TicketBooth* booth = sim->GetTicketBooth())
            booth->UpdateTicketText();
}

void Theater::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Theater>("Theater");
    RegisterFields<Theater>(builder);
}

Line* Theater::GetTheaterLine() const
{
    return m_TheaterLine.Get();
}
