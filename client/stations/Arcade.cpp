/*
 * Hands customers to one-person machine and prize counter lines, and keeps a decorative bull
 * moving. Each level refresh rebuilds two lists of weak line references, and the two Find methods
 * choose from them. Choosing also reserves: the customer is appended to the line before it is
 * returned, so whoever asked must take the customer out again to free the place. The static
 * scratch lists are cleared at the start of each choice and carry nothing over to the next.
 */
#include "stations/Arcade.h"

#include "boot/GameManager.h"
#include "simulation/Customer.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/Line.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"

#include <exception>

std::vector<Line*> Arcade::s_AvailablePrizeLines;
std::vector<Line*> Arcade::s_AvailableMachines;

void Arcade::Awake()
{
    Station::Awake();
    // The current field value is also the fallback, so the scene's prize time stands when tuning
    // has none or there is no game manager.
    if (GameManager::Instance() != nullptr)
        m_PrizeTimer = AttractionTuning::ReadSeconds("arcade", "prizeTimer", m_PrizeTimer);
    const Engine::GameObject* bull = m_MechanicalBull.Get();
    // The loop starts only for a bull that is active at this moment.
    if (bull != nullptr && bull->GetActiveInHierarchy())
    {
        m_MechanicalBullRunning = true;
        StartCoroutine(MechanicalBullLoop());
    }
}

Engine::Coroutine Arcade::MechanicalBullLoop()
{
    co_await Engine::WaitForSeconds{MECHANICAL_BULL_FIRST_PLAY};
    // Plays fall at about 1 s, 16 s, 31 s and so on. The loop has no exit of its own; the bull is
    // looked up again at each play, so a missing one is skipped.
    for (;;)
    {
        PlayMechanicalBullAnim();
        co_await Engine::WaitForSeconds{MECHANICAL_BULL_INTERVAL};
    }
}

void Arcade::PlayMechanicalBullAnim()
{
    const Engine::GameObject* bull = m_MechanicalBull.Get();
    if (Engine::Animator* animator =
            bull != nullptr ? bull->GetComponentInChildren<Engine::Animator>() : nullptr)
        animator->SetTrigger("Play");
}

void Arcade::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    // Both lists are emptied after the base refresh and filled from scratch, so repeated refreshes
    // add no line twice and lines that are no longer active drop out.
    m_PrizeLines.clear();
    m_Machines.clear();
    for (Line* line : GetGameObject()->GetComponentsInChildren<Line>(false))
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        switch (line->GetLineType())
        {
        case Line::LineType::PrizeCounter:
            line->SetMaxPerLine(1);
            m_PrizeLines.emplace_back(line);
            break;
        case Line::LineType::ArcadeMachine:
        case Line::LineType::DanceMachine:
            line->SetMaxPerLine(1);
            m_Machines.emplace_back(line);
            break;
        default:
            break;
        }
    }
    Engine::Audio::AudioEventEmitter* emitter = m_AudioEmitter.Get();
    if (emitter == nullptr || !IsUnlocked())
        return;
    try
    {
        // Refreshes come repeatedly, so a sound that is already playing is left alone. A failure
        // to start it is only logged, since the levels are already up to date by now.
        if (!emitter->IsPlaying())
            emitter->Play();
    }
    catch (const std::exception&)
    {
        Engine::Debug::LogWarning("Failed to play audio event");
    }
}

Line* Arcade::Findmachine(Customer* customer)
{
    s_AvailableMachines.clear();
    for (const auto& entry : m_Machines)
    {
        Line* machine = entry.Get();
        if (machine == nullptr || machine->GetNumPeopleInLine() > 0)
            continue;
        // The first free dance machine ends the search, even if free arcade machines were
        // collected before it. With free arcade machines A and B and a free dance machine D, the
        // result is D; without D it is A or B at random.
        if (machine->GetLineType() == Line::LineType::DanceMachine)
        {
            machine->AddCustomerToLine(customer, nullptr);
            return machine;
        }
        s_AvailableMachines.push_back(machine);
    }
    if (s_AvailableMachines.empty())
        return nullptr;
    Line* chosen = s_AvailableMachines[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(s_AvailableMachines.size())))];
    chosen->AddCustomerToLine(customer, nullptr);
    return chosen;
}

Line* Arcade::FindPrizeLinePosition(Customer* customer)
{
    s_AvailablePrizeLines.clear();
    // Every live counter is kept as well as the free ones, so that a customer still gets a counter
    // when all are busy. With A busy and B and C free the draw is between B and C; with all three
    // busy it is among all three.
    std::vector<Line*> all;
    for (const auto& entry : m_PrizeLines)
    {
        if (Line* counter = entry.Get())
        {
            all.push_back(counter);
            if (counter->GetNumPeopleInLine() == 0)
                s_AvailablePrizeLines.push_back(counter);
        }
    }
    if (all.empty())
    {
        Engine::Debug::LogError(GetName() + ": the arcade has no prize counter");
        return nullptr;
    }
    const std::vector<Line*>& pool = s_AvailablePrizeLines.empty() ? all : s_AvailablePrizeLines;
    Line* chosen = pool[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))];
    chosen->AddCustomerToLine(customer, nullptr);
    return chosen;
}

void Arcade::StationCompletePresentation()
{
    // Gathers the customers into one list for the base overload that takes it. Lines that have
    // gone and entries without a customer are skipped.
    std::vector<Customer*> customers;
    for (const auto* lines : {&m_PrizeLines, &m_Machines})
        for (const auto& line : *lines)
            if (const Line* found = line.Get())
                for (const Line::CustomerAction& entry : found->GetCustomers())
                    if (Customer* customer = entry.GetCustomer())
                        customers.push_back(customer);
    for (Customer* customer : GetPeopleInLines())
        customers.push_back(customer);
    Station::StationCompletePresentation(std::move(customers));
}

void Arcade::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Arcade>("Arcade");
    Station::RegisterFields<Arcade>(builder);
    // The quoted names are the keys for scene and prefab files, so renaming one cuts off the
    // values stored under it.
    builder.Field("m_PrizeTimer", &Arcade::m_PrizeTimer)
        .Field("m_AudioEmitter", &Arcade::m_AudioEmitter)
        .Field("m_MechanicalBull", &Arcade::m_MechanicalBull);
}
