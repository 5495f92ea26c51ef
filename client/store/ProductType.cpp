/*
 * Compares exact names in turn, so an empty text yields Consumable.
 */
#include "store/ProductType.h"

ProductType ProductType::FromString(std::string_view text)
{
    if (text == "NonConsumable")
        return NonConsumable;
    if (text == "Subscription")
        return Subscription;
    return Consumable;
}
