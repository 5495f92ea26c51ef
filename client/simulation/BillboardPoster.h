#pragma once

// BillboardPoster: a billboard of the map that customers may stop at. A customer looking at it stays
// for the billboard's look time; the billboard's tick counts each looker's time down and, at 0 or
// below, calls that customer's OnStateComplete and drops it.

#include "core/Updateable.h"

#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class EmojiData;
class Waypoint;

class BillboardPoster : public Updateable
{
public:
    // Where a customer stands to look at the billboard.
    Waypoint* GetLookAtWaypoint() const;
    // Appends the customer with the billboard's look time (a customer already looking starts again).
    void AddNewCustomerLookingAtBillboard(Customer* customer);
    // The emoji of players who own posters, or the one of players who own none.
    EmojiData* GetEmojiData() const;
    int GetNumberOfCustomersLooking() const { return static_cast<int>(m_LookingCustomers.size()); }

    void OnUpdate() override;

    // Registers the component type "BillboardPoster" and its fields for scene files.
    static void RegisterType();

    Engine::WeakRef<Waypoint> m_LookAtWaypoint;
    // Seconds a customer looks.
    float m_lookAtTimer = 3.0f;
    Engine::WeakRef<EmojiData> m_OwnedPostersEmoji;
    Engine::WeakRef<EmojiData> m_NoPostersEmoji;

protected:
    void Awake() override;

private:
    struct Looker
    {
        Engine::WeakRef<Customer> m_Customer;
        float m_TimeLeft = 0.0f;
    };
    std::vector<Looker> m_LookingCustomers;
};
