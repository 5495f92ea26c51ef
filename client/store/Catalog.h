#pragma once

// Catalog: the store's items, read from tuning "catalog" on every lookup (nothing is cached).

#include <memory>
#include <string>

class CatalogItem;

class Catalog
{
public:
    Catalog() = delete;

    // An empty step of the boot order.
    static void Initialise() {}
    // A new record of tuning "catalog" -> "Items" -> id (an id tuning lacks gives a record without
    // a reward list).
    static std::shared_ptr<CatalogItem> GetItem(const std::string& itemId);
};
