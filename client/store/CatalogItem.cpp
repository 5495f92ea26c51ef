#include "store/CatalogItem.h"

#include <stdexcept>

std::vector<std::string> CatalogItem::Items() const
{
    if (!m_Items)
        throw std::logic_error("catalog item \"" + m_ItemId + "\" has no list of reward items");
    return *m_Items;
}
