#pragma once

// StoreOfferItems: how the store binds the object it places for one sales offer, whatever kind of
// offer entry its template carries: a bundle's banner (SpecialOfferBundleItem), another offer's grid
// entry (SpecialOfferItem), the older full-width panel (SpecialOfferPanel). The kinds are a table
// (StoreOfferItems.cpp), the more particular before the StoreItem base: each names its
// component and how it takes a plain offer, shows or hides when kept as a bundle, takes an event
// bundle's background theme and is clicked open. A template whose kind the table lacks but which is a
// StoreItem is bound through the base (StoreItem::InitializeSaleOfferID, OnClick) and shown by its
// object's active flag; a template of no known kind is refused by Bind.
//
//   GameObject* copy = Engine::Instantiate(prefab, grid);
//   if (!StoreOfferItems::Bind(*copy, offerId, productId, templateName)) Engine::Destroy(copy);

#include <string>

namespace Engine
{
class GameObject;
}

class StoreOfferItems
{
public:
    StoreOfferItems() = delete;

    // Binds the object to the offer (its product and screen template as the sales-offer manager gives
    // them). False when the object carries no offer entry of a known kind.
    static bool Bind(Engine::GameObject& object, const std::string& offerId, const std::string& productId,
                     const std::string& templateName);
    static void Show(Engine::GameObject& object, bool show);
    // The background of an event's bundle; kinds without one ignore it.
    static void SetEventBackground(Engine::GameObject& object, const std::string& theme);
    // Opens the entry's own purchase screen, as a tap on it does.
    static void Click(Engine::GameObject& object);
};
