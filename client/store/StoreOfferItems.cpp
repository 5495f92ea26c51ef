#include "store/StoreOfferItems.h"

#include "offers/SpecialOfferBundleItem.h"
#include "offers/SpecialOfferItem.h"
#include "offers/SpecialOfferPanel.h"
#include "store/ProductID.h"
#include "store/StoreItem.h"

#include "Engine/GameObject.h"

#include <array>

namespace
{
struct Kind
{
    // The entry of this kind on the object, or null.
    Engine::Component* (*Find)(Engine::GameObject&);
    void (*Bind)(Engine::Component&, const std::string& offerId, const std::string& productId,
                 const std::string& templateName);
    void (*Show)(Engine::Component&, bool);
    void (*SetEventBackground)(Engine::Component&, const std::string&);
    void (*Click)(Engine::Component&);
};

template <class T> Engine::Component* FindOf(Engine::GameObject& object)
{
    return object.GetComponent<T>();
}

void ShowObject(Engine::Component& entry, bool show)
{
    entry.GetGameObject()->SetActive(show);
}

void NoBackground(Engine::Component&, const std::string&) {}

// A bundle offer's banner: bound to the offer, so that its click opens the bundle's buy screen on that
// offer; kept by the store across refreshes and shown or hidden through its own Show.
const Kind kBundleItem{
    &FindOf<SpecialOfferBundleItem>,
    [](Engine::Component& entry, const std::string& offerId, const std::string&, const std::string&)
    { static_cast<SpecialOfferBundleItem&>(entry).InitializeSaleOfferID(offerId); },
    [](Engine::Component& entry, bool show) { static_cast<SpecialOfferBundleItem&>(entry).Show(show); },
    [](Engine::Component& entry, const std::string& theme)
    { static_cast<SpecialOfferBundleItem&>(entry).SetEventBackground(theme); },
    [](Engine::Component& entry) { static_cast<SpecialOfferBundleItem&>(entry).OnClick(); }};

// Any other offer's grid entry: the product with the offer's screen template, which its click opens
// through the offer manager on that offer.
const Kind kOfferItem{
    &FindOf<SpecialOfferItem>,
    [](Engine::Component& entry, const std::string& offerId, const std::string& productId,
       const std::string& templateName)
    { static_cast<SpecialOfferItem&>(entry).Initialize(ProductID(productId), templateName, offerId); },
    &ShowObject, &NoBackground,
    [](Engine::Component& entry) { static_cast<SpecialOfferItem&>(entry).OnClick(); }};

// The offer's full-width panel: it reads the offer itself and has its own buy and info buttons.
const Kind kPanel{&FindOf<SpecialOfferPanel>,
                  [](Engine::Component& entry, const std::string& offerId, const std::string&, const std::string&)
                  { static_cast<SpecialOfferPanel&>(entry).Initialize(offerId); },
                  &ShowObject, &NoBackground,
                  [](Engine::Component& entry) { static_cast<SpecialOfferPanel&>(entry).OnInfoButtonPressed(); }};

// Any other store entry, through its base: bound to the offer, so that its popup shows the offer's
// product with its template.
const Kind kStoreItem{&FindOf<StoreItem>,
                      [](Engine::Component& entry, const std::string& offerId, const std::string&, const std::string&)
                      { static_cast<StoreItem&>(entry).InitializeSaleOfferID(offerId); },
                      &ShowObject, &NoBackground,
                      [](Engine::Component& entry) { static_cast<StoreItem&>(entry).OnClick(); }};

// Kinds are tried in order: the more particular ones before the StoreItem base.
const std::array<const Kind*, 4> kKinds{&kBundleItem, &kOfferItem, &kPanel, &kStoreItem};

std::pair<const Kind*, Engine::Component*> KindOf(Engine::GameObject& object)
{
    for (const Kind* kind : kKinds)
        if (Engine::Component* entry = kind->Find(object))
            return {kind, entry};
    return {nullptr, nullptr};
}
} // namespace

bool StoreOfferItems::Bind(Engine::GameObject& object, const std::string& offerId, const std::string& productId,
          const std::string& templateName)
{
    const auto [kind, entry] = KindOf(object);
    if (kind == nullptr)
        return false;
    kind->Bind(*entry, offerId, productId, templateName);
    return true;
}

void StoreOfferItems::Show(Engine::GameObject& object, bool show)
{
    const auto [kind, entry] = KindOf(object);
    if (kind != nullptr)
        kind->Show(*entry, show);
    else
        object.SetActive(show);
}

void StoreOfferItems::SetEventBackground(Engine::GameObject& object, const std::string& theme)
{
    if (const auto [kind, entry] = KindOf(object); kind != nullptr)
        kind->SetEventBackground(*entry, theme);
}

void StoreOfferItems::Click(Engine::GameObject& object)
{
    if (const auto [kind, entry] = KindOf(object); kind != nullptr)
        kind->Click(*entry);
}
