#pragma once

// GameEvents records: The store and the platform purchase and offerwall services.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"
#include "core/GameEvents/ForwardDeclarations.h"

namespace GameEvents
{
// Asks the store screen to close.
struct CloseStoreEvent final : EventManager::BaseEvent
{
};

// Asks the store to open at a section.
struct GoToStoreLink final : EventManager::BaseEvent
{
    GoToStoreLink() = default;
    explicit GoToStoreLink(Store::EStoreSection storeSection) : storeSection(storeSection) {}

    Store::EStoreSection storeSection{};
};

// The platform store finished initialising.
struct IAPSystemInitialized final : EventManager::BaseEvent
{
};

// The store finished scrolling to the section of a store link.
struct StoreLinkAdjusted final : EventManager::BaseEvent
{
};

// The store content must be refreshed.
struct StoreRefreshEvent final : EventManager::BaseEvent
{
};

// The offerwall service connected.
struct TapjoyConnected final : EventManager::BaseEvent
{
};
} // namespace GameEvents
