#pragma once

#include <cstdint>

// What the player holds of an item, as the script's inventory manager answers it.
class IInventoryItem
{
public:
    virtual ~IInventoryItem() = default;

    virtual bool HasItem() const = 0;
    virtual std::int64_t Quantity() const = 0;
};
