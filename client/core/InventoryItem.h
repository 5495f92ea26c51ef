#pragma once

#include "core/IInventoryItem.h"
#include "core/ITypeNameDescription.h"
#include "core/TypeNameDescription.h"

#include <cstdint>
#include <string>

// An item of the tuning root "inventory": its description, its limit and duration, and what the
// player holds of it (asked of the script on every question).
class InventoryItem final : public IInventoryItem, public ITypeNameDescription
{
public:
    InventoryItem(std::string inventoryId, TypeNameDescription typeNameDescription, std::int64_t limit,
                  std::int64_t duration);

    bool HasItem() const override;
    std::int64_t Quantity() const override;

    std::string Type() const override { return m_TypeNameDescription.Type(); }
    std::string NameID() const override { return m_TypeNameDescription.NameID(); }
    std::string Name() const override { return m_TypeNameDescription.Name(); }
    std::string DescriptionID() const override { return m_TypeNameDescription.DescriptionID(); }
    std::string Description() const override { return m_TypeNameDescription.Description(); }

    std::int64_t Limit() const { return m_Limit; }
    void SetLimit(std::int64_t limit) { m_Limit = limit; }
    std::int64_t Duration() const { return m_Duration; }
    void SetDuration(std::int64_t duration) { m_Duration = duration; }
    const std::string& InventoryID() const { return m_InventoryID; }

private:
    TypeNameDescription m_TypeNameDescription;
    std::int64_t m_Limit = 1;
    std::int64_t m_Duration = 0;
    std::string m_InventoryID;
};
