/*
 * Shares a karaoke's customers between its microphones and its dance floor. UpdateLevels builds
 * the microphone list and the dancer limit that the other methods read, so it has to run before
 * anybody can sing or dance. FindMicrophone and Dance enter the customer in the place they return,
 * and KaraokeBehaviour takes the customer out again when the action ends. The music follows the
 * microphones alone; dancers neither start it nor keep it going.
 */
#include "stations/Karaoke.h"

#include "simulation/Customer.h"
#include "stations/Crowd.h"
#include "stations/Line.h"
#include "stations/StationFieldTypes.h"
#include "stations/StationRandom.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include <algorithm>
#include <exception>
#include <string>

void Karaoke::UpdateLevels(const std::string& upgradedUpgrade)
{
    Station::UpdateLevels(upgradedUpgrade);
    // Emptied before the scan, so a repeated call neither lists a microphone twice nor keeps one
    // that has been switched off.
    m_Microphones.clear();
    Engine::Transform* parent = GetTransform()->GetParent();
    Engine::GameObject* root = parent != nullptr ? parent->GetGameObject() : GetGameObject();
    Crowd* master = m_DanceCrowdMaster.Get();
    for (Line* line : root->GetComponentsInChildren<Line>(false))
    {
        if (!line->GetGameObject()->GetActiveInHierarchy())
            continue;
        // Lines of another station under the same parent are that station's.
        const Station* owner = line->GetComponentInParent<Station>(true);
        // A line with no station above it passes this test and counts as the karaoke's own.
        if (owner != nullptr && owner != this)
            continue;
        if (line->GetLineType() == Line::LineType::Microphone)
        {
            line->SetMaxPerLine(1);
            m_Microphones.push_back(line);
        }
        else if (line->GetLineType() == Line::LineType::DanceFloor && line != master && master != nullptr)
        {
            // The active floor lends its areas and position to the master crowd, the one Dance
            // fills. With several active floors, the position of the last one visited stays.
            if (const auto* floor = dynamic_cast<const Crowd*>(line))
                master->SetCrowdAreas(floor->GetCrowdAreas());
            master->GetTransform()->SetPosition(line->GetTransform()->GetPosition());
        }
    }
    // With 10 active customers and 3 microphones, 7 may dance. With 2 and 3 the difference is -1,
    // the clamp makes it 0 and Dance turns everybody away.
    m_MaxDancers = std::max(0, m_MaxActive - static_cast<int>(m_Microphones.size()));
}

Line* Karaoke::FindMicrophone(Customer* customer)
{
    std::vector<Line*> free;
    for (Line* mic : m_Microphones)
        if (mic->GetNumPeopleInLine() == 0)
            free.push_back(mic);
    Line* mic = StationRandom::Pick(free);
    if (mic != nullptr)
        mic->AddCustomerToLine(customer, {});
    return mic;
}

Crowd* Karaoke::Dance(Customer* customer)
{
    Crowd* floor = m_DanceCrowdMaster.Get();
    // Customers still on their way count as well; otherwise several could set off for the same
    // last place.
    if (floor == nullptr || !floor->GetGameObject()->GetActiveInHierarchy() ||
        floor->GetNumOfPeopleInLineAndMovingToLine() >= m_MaxDancers)
        return nullptr;
    floor->AddCustomerToLine(customer, {});
    return floor;
}

void Karaoke::PlayAudio()
{
    Engine::Audio::AudioEventEmitter* music = m_AudioEmitter.Get();
    if (music == nullptr)
        return;
    try
    {
        if (!music->IsPlaying())
            music->Play();
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogWarning(std::string("Failed to play audio event: ") + failure.what());
    }
}

void Karaoke::StopAudio()
{
    Engine::Audio::AudioEventEmitter* music = m_AudioEmitter.Get();
    if (music == nullptr)
        return;
    // A singer who has finished must leave the microphone's line before this call, or that singer
    // still counts and the music plays on.
    for (const Line* mic : m_Microphones)
        if (mic->GetNumPeopleInLine() > 0)
            return;
    try
    {
        music->Stop();
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogWarning(std::string("Failed to play audio event: ") + failure.what());
    }
}

void Karaoke::StationCompletePresentation()
{
    // Singers, dancers and queue are copied into a list of their own, so the base class does not
    // depend on the lines staying unchanged while it works.
    std::vector<Customer*> customers;
    for (const Line* mic : m_Microphones)
        for (const Line::CustomerAction& entry : mic->GetCustomers())
            if (Customer* customer = entry.GetCustomer())
                customers.push_back(customer);
    if (const Crowd* floor = m_DanceCrowdMaster.Get())
        for (const Line::CustomerAction& entry : floor->GetCustomers())
            if (Customer* customer = entry.GetCustomer())
                customers.push_back(customer);
    for (Customer* customer : GetPeopleInLines())
        customers.push_back(customer);
    Station::StationCompletePresentation(std::move(customers));
}

Crowd* Karaoke::GetDanceFloor() const
{
    return m_DanceCrowdMaster.Get();
}

void Karaoke::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Karaoke>("Karaoke");
    Station::RegisterFields<Karaoke>(builder);
    builder.Field("m_AudioEmitter", &Karaoke::m_AudioEmitter)
        .Field("m_DanceCrowdMaster", &Karaoke::m_DanceCrowdMaster)
        .Field("m_DanceCrowdSettings", &Karaoke::m_DanceCrowdSettings);
}
