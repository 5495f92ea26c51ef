#include "simulation/BillboardPoster.h"

#include "core/Updater.h"
#include "simulation/Customer.h"
#include "simulation/EmojiData.h"
#include "simulation/SimManager.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"

void BillboardPoster::Awake()
{
    Updater::Instance()->RegisterForUpdate(this);
}

Waypoint* BillboardPoster::GetLookAtWaypoint() const
{
    return m_LookAtWaypoint.Get();
}

void BillboardPoster::AddNewCustomerLookingAtBillboard(Customer* customer)
{
    if (customer == nullptr)
        return;
    std::erase_if(m_LookingCustomers, [customer](const Looker& looker) { return looker.m_Customer.Get() == customer; });
    m_LookingCustomers.push_back({customer, m_lookAtTimer});
}

EmojiData* BillboardPoster::GetEmojiData() const
{
    const auto& owns = SimManager::GetServices().OwnsPosters;
    return owns && owns() ? m_OwnedPostersEmoji.Get() : m_NoPostersEmoji.Get();
}

void BillboardPoster::OnUpdate()
{
    if (m_LookingCustomers.empty())
        return;
    const float delta = Engine::Time::GetDeltaTime();
    // Those whose time ran out are taken out first: their OnStateComplete may start another look.
    std::vector<Engine::WeakRef<Customer>> done;
    for (auto looker = m_LookingCustomers.begin(); looker != m_LookingCustomers.end();)
    {
        Customer* customer = looker->m_Customer.Get();
        if (customer == nullptr || !customer->GetGameObject()->GetActiveInHierarchy())
        {
            looker = m_LookingCustomers.erase(looker);
            continue;
        }
        looker->m_TimeLeft -= delta;
        if (looker->m_TimeLeft <= 0.0f)
        {
            done.push_back(looker->m_Customer);
            looker = m_LookingCustomers.erase(looker);
            continue;
        }
        ++looker;
    }
    for (const auto& entry : done)
        if (Customer* customer = entry.Get())
            customer->OnStateComplete();
}

void BillboardPoster::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BillboardPoster>("BillboardPoster")
        .Field("m_LookAtWaypoint", &BillboardPoster::m_LookAtWaypoint)
        .Field("m_lookAtTimer", &BillboardPoster::m_lookAtTimer)
        .Field("m_OwnedPostersEmoji", &BillboardPoster::m_OwnedPostersEmoji)
        .Field("m_NoPostersEmoji", &BillboardPoster::m_NoPostersEmoji);
}
