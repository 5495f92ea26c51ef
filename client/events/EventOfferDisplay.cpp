/*
 * Shows one sales offer with its product, rewards and remaining time, and runs its purchase.
 * OnPush takes the offer id and the catalog product, fills the labels, colours and reward rows
 * from the product and the offer's tuning, and starts a countdown if the offer has time left.
 * Update redraws that countdown and closes the screen when it runs out. OnBuy starts the purchase,
 * and its callback leads to OnPurchaseComplete, which records the sale and raises the events for
 * presentation and store refresh. OnPopOut clears the rows and the timer.
 */
#include "events/EventOfferDisplay.h"

#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/ServerTimer.h"
#include "core/StringExtension.h"
#include "events/EventRewardPanel.h"
#include "events/EventsManager.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/VerticalList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <any>
#include <cstdlib>

namespace
{
// Sent with both the display and the purchase analytics, so the two carry the same screen name.
constexpr const char* SCREEN_NAME = "EventOfferDisplay";
// A purchase of one of these assistants alone is announced by the assistant's own screens.
constexpr const char* UNPRESENTED_PREFIXES[] = {"Event_Banker", "Event_Ad_Pass", "Event_Market_Guru"};

// A label that is missing is passed over, so the callers need no checks of their own.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// A header argument as written: a text as itself, a number or anything else as its JSON.
std::string ValueText(const QSDK::JSONNode& value)
{
    return value == nullptr ? std::string() : value.IsString() ? value.GetString() : value.WriteJson(false);
}

// One channel of "r g b": a plain decimal number from 0 to 255.
std::optional<float> Channel(const std::string& text)
{
    // The character check comes first because strtod alone would also take signs, exponents,
    // hexadecimal, inf and nan.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check catches what the character check lets through: "1.2.3" stops at the second
    // point and "." converts nothing. A text of "128" passes and becomes 128 / 255, about 0.502.
    if (end != text.c_str() + text.size() || !(value >= 0.0 && value <= 255.0))
        return std::nullopt;
    return static_cast<float>(value / 255.0);
}
} // namespace

// Takes exactly three channels parted by single blanks and returns an opaque colour, or nothing if
// any part does not fit, so a caller does not get a half-read colour.
std::optional<Engine::Color> EventOfferDisplay::ParseColor(const QSDK::JSONNode& value)
{
    if (value == nullptr || !value.IsString())
        return std::nullopt;
    const std::string text = value.GetString();
    float channels[3] = {};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t blank = text.find(' ', start);
        const bool last = i == 2;
        // A blank must follow the first two channels and must not follow the third. "255 128 0"
        // passes, while "255 128" and "255 128 0 1" fail here. A doubled blank gets past this test
        // but yields an empty channel, which Channel refuses.
        if (last != (blank == std::string::npos))
            return std::nullopt;
        const std::optional<float> channel = Channel(text.substr(start, last ? std::string::npos : blank - start));
        if (!channel)
            return std::nullopt;
        channels[i] = *channel;
        // After the third channel blank is npos and this sum wraps to 0, which has no effect
        // because the loop ends there.
        start = blank + 1;
    }
    return Engine::Color(channels[0], channels[1], channels[2], 1.0f);
}

// Accepts either an object with a "Grants" array or the array itself, and in it either plain ids
// or objects with an "ItemID". Entries that give no id are skipped; order and duplicates are kept.
// A null or unfitting input gives an empty list.
std::vector<std::string> EventOfferDisplay::GrantedIDs(const QSDK::JSONNode& grants)
{
    std::vector<std::string> ids;
    if (grants == nullptr)
        return ids;
    const QSDK::JSONNode list = grants.IsObject() ? grants.Get("Grants") : grants;
    if (list == nullptr || !list.IsArray())
        return ids;
    for (std::int64_t i = 0; i < list.GetChildCount(); ++i)
    {
        const QSDK::JSONNode grant = list.Get(i);
        const QSDK::JSONNode id = grant != nullptr && grant.IsObject() ? grant.Get("ItemID") : grant;
        if (id != nullptr && id.IsString() && !id.GetString().empty())
            ids.push_back(id.GetString());
    }
    return ids;
}

// A single text is looked up as it is. In an array the first entry is the id of a format text and
// the rest are its arguments. An empty result means the tuning value has neither form, which
// OnPush reports.
std::optional<std::string> EventOfferDisplay::HeaderText(const QSDK::JSONNode& header)
{
    if (header == nullptr)
        return std::nullopt;
    if (header.IsString())
        return LocalizationManager::Get(header.GetString());
    if (!header.IsArray() || header.GetChildCount() == 0)
        return std::nullopt;
    // The index is spelled as a 64-bit integer because a plain 0 could also convert to a null text
    // pointer and make the call ambiguous.
    std::string text = LocalizationManager::Get(ValueText(header.Get(std::int64_t{0})));
    // The arguments go in one at a time, each into the text that the previous call returned.
    for (std::int64_t i = 1; i < header.GetChildCount(); ++i)
        text = StringExtension::FormatSafe(text, ValueText(header.Get(i)));
    return text;
}

// An absent key falls back silently, since the colour is optional; a value that is there but
// cannot be read is logged before the same fallback is used.
Engine::Color EventOfferDisplay::OfferColor(const QSDK::JSONNode& offer, const char* key,
                                            Engine::Color fallback) const
{
    if (offer == nullptr || !offer.IsObject() || !offer.HasKey(key))
        return fallback;
    const QSDK::JSONNode value = offer.Get(key);
    if (const std::optional<Engine::Color> color = ParseColor(value))
        return *color;
    GameDebug::LogWarning(std::string("EventOfferDisplay: tuning \"sales_offers\" Offers ") + m_SAOID + " " + key +
                          " is " + value.WriteJson(false) +
                          ", not three numbers from 0 to 255 (\"r g b\"); the default colour is used");
    return fallback;
}

// Expects the offer id at index 0 and the product at index 1. State from an earlier showing is
// cleared before the product check, so even a push without a product leaves no old timer or rows
// behind.
void EventOfferDisplay::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_SAOID = screenInitInfo.empty() ? std::string() : ScreenInitInfoReader::Text(screenInitInfo[0]);
    const auto* product = screenInitInfo.size() > 1
                              ? ScreenInitInfoReader::As<std::shared_ptr<CatalogProduct>>(screenInitInfo[1])
                              : nullptr;
    m_Product = product != nullptr ? *product : nullptr;
    m_OfferTimer.reset();
    m_TimerShown.clear();
    m_Purchasing = false;
    DestroyRows();
    // Without a product the method ends before the display is reported to analytics, and OnBuy
    // refuses on the same null check.
    if (m_Product == nullptr)
    {
        GameDebug::LogError("EventOfferDisplay: pushed without a catalog product for the offer \"" + m_SAOID +
                            "\"; it shows nothing to buy");
        return;
    }
    SetText(m_NameLabel, m_Product->Name());
    SetText(m_PriceLabel, m_Product->ToString());

    const QSDK::JSONNode offer = GameDocuments::GetTuning("sales_offers").Get({"Offers", m_SAOID.c_str()});
    if (Engine::UI::Image* backing = m_Backing.Get())
        backing->SetColor(OfferColor(offer, "bg_color", DEFAULT_BACKING));
    const Engine::Color panel = OfferColor(offer, "panel_color", DEFAULT_PANEL);

    if (EventRewardPanel* prefab = m_RewardPrefab.Get(); prefab != nullptr && m_RewardList.Get() != nullptr)
    {
        // Only the first row is told that it is the first; the rows follow the order that
        // ParseRewards gives.
        bool first = true;
        for (const auto& [key, info] : SalesOffersManager::ParseRewards(*m_Product))
        {
            EventRewardPanel* row = Engine::Instantiate(prefab, m_RewardList.Get());
            row->GetGameObject()->SetName(key);
            row->GetGameObject()->SetActive(true);
            row->SetData(key, info, panel, first);
            first = false;
        }
        // The layout runs once, after the last row has been added.
        if (auto* layout = m_RewardList->GetGameObject()->GetComponent<VerticalList>())
            layout->Reposition();
    }

    // Clears the text and shows the backing again, because an earlier offer may have left a
    // countdown or hidden the backing.
    SetText(m_TimerText, std::string());
    if (Engine::GameObject* backing = m_TimerBacking.Get())
        backing->SetActive(true);
    // There are three cases: time left starts a countdown, whose text Update fills in; no time
    // left but a HeaderText in the tuning shows that text in the same label; with neither, the
    // backing is hidden.
    const std::int64_t seconds = SalesOffersManager::GetOfferTimeRemaining(m_SAOID);
    if (seconds > 0)
        m_OfferTimer = std::make_unique<ServerTimer>(seconds);
    else if (offer != nullptr && offer.IsObject() && offer.HasKey("HeaderText"))
    {
        const std::optional<std::string> text = HeaderText(offer.Get("HeaderText"));
        if (!text)
            GameDebug::LogWarning("EventOfferDisplay: tuning \"sales_offers\" Offers " + m_SAOID +
                                  " HeaderText is " + offer.Get("HeaderText").WriteJson(false) +
                                  ", neither a text id nor [format id, argument, ...]; no header is shown");
        SetText(m_TimerText, text.value_or(std::string()));
    }
    else if (Engine::GameObject* backing = m_TimerBacking.Get())
        backing->SetActive(false);

    AnalyticsManager::OnSAODisplay(m_SAOID, EventsManager::IsInEvents() ? EventsManager::GetActiveMapDataKey() : "",
                                   SCREEN_NAME);
}

// Without a timer there is nothing to do, so an offer that shows a header or nothing in the
// timer's place is not closed from here.
void EventOfferDisplay::Update()
{
    if (m_OfferTimer == nullptr || !IsPushed())
        return;
    if (m_OfferTimer->Elapsed())
    {
        // The offer ran out: closed as soon as the layer takes the pop (not while it animates).
        if (CanClose())
        {
            // Dropping the timer first makes later frames return at the top, so Close is requested
            // once. Until CanClose agrees, the elapsed timer stays and the test is repeated each
            // frame.
            m_OfferTimer.reset();
            Close();
        }
        return;
    }
    const std::string text = m_OfferTimer->ToStringModified(false);
    if (text != m_TimerShown)
    {
        m_TimerShown = text;
        SetText(m_TimerText, text);
    }
}

// Further presses are ignored until the purchase has reported back.
void EventOfferDisplay::OnBuy()
{
    if (m_Product == nullptr || m_Purchasing)
        return;
    // The flag is set before the call, so that a callback arriving at once can clear it and is not
    // overwritten afterwards.
    m_Purchasing = true;
    // The callback may come after the screen has been destroyed, so it holds a weak reference and
    // not this.
    const Engine::WeakRef<EventOfferDisplay> self = this;
    Catalog::Purchase(m_Product,
                      [self](bool success, const QSDK::JSONNode& grants)
                      {
                          if (EventOfferDisplay* screen = self.Get())
                              screen->OnPurchaseComplete(success, grants);
                      });
}

// The flag is cleared before the result is looked at, so a failed purchase can be tried again.
// Everything after the check applies to a success only.
void EventOfferDisplay::OnPurchaseComplete(bool success, const QSDK::JSONNode& grants)
{
    m_Purchasing = false;
    if (!success || m_Product == nullptr)
        return;
    SalesOffersManager::SetOfferPurchased(m_SAOID);
    // PiggyBankData can be present only when the grants are an object; for a bare array an empty
    // node is passed.
    AnalyticsManager::OnSAOPurchase(m_SAOID, m_Product->ProductID().Bare(), EventsManager::GetActiveMapDataKey(),
                                    SCREEN_NAME,
                                    grants != nullptr && grants.IsObject() ? grants.Get("PiggyBankData")
                                                                           : QSDK::JSONNode());
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    const std::vector<std::string> ids = GrantedIDs(grants);
    // Granted ids are presented together, except for a lone id that begins with one of the listed
    // prefixes. Two ids are presented even if one of them has such a prefix. When no ids came
    // back, a product whose catalog item is a Station is presented by that item's own id.
    if (!ids.empty())
    {
        bool presented = true;
        if (ids.size() == 1)
            for (const char* prefix : UNPRESENTED_PREFIXES)
                if (ids[0].starts_with(prefix))
                    presented = false;
        if (presented)
            EventManager::Raise(GameEvents::GachaPresentationEvent(ids, false, false, "", ""));
    }
    else if (m_Product->CatalogItem() != nullptr && m_Product->CatalogItem()->Type() == "Station")
        EventManager::Raise(GameEvents::GachaPresentationEvent(
            std::vector<std::string>{m_Product->CatalogItem()->ItemID()}, false, false, "", ""));
    EventManager::Raise(GameEvents::StoreRefreshEvent());
}

// Removes every child of the reward list, so nothing permanent may be placed under it. Counting
// down keeps the remaining indices valid whether or not a child leaves the list at once.
void EventOfferDisplay::DestroyRows()
{
    Engine::Transform* list = m_RewardList.Get();
    if (list == nullptr)
        return;
    for (int i = list->GetChildCount() - 1; i >= 0; --i)
    {
        Engine::GameObject* row = list->GetChild(i)->GetGameObject();
        // Destroy need not remove the row immediately, so it is hidden first; OnPush may fill the
        // list again straight after.
        row->SetActive(false);
        Engine::Destroy(row);
    }
}

// Without the timer Update returns at its first check. The product is left in place, so a purchase
// that reports back after the pop can still be completed.
void EventOfferDisplay::OnPopOut()
{
    ScreenBase::OnPopOut();
    DestroyRows();
    m_OfferTimer.reset();
}

void EventOfferDisplay::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventOfferDisplay>("EventOfferDisplay"))
        .Field("m_Backing", &EventOfferDisplay::m_Backing)
        .Field("m_NameLabel", &EventOfferDisplay::m_NameLabel)
        .Field("m_TimerText", &EventOfferDisplay::m_TimerText)
        .Field("m_PriceLabel", &EventOfferDisplay::m_PriceLabel)
        .Field("m_TimerBacking", &EventOfferDisplay::m_TimerBacking)
        .Field("m_RewardList", &EventOfferDisplay::m_RewardList)
        .Field("m_RewardPrefab", &EventOfferDisplay::m_RewardPrefab);
    // Both handlers are registered by name, which lets UI events refer to them as text.
    Engine::UI::EventMethodRegistry::Register<EventOfferDisplay>("OnBuy", &EventOfferDisplay::OnBuy);
    Engine::UI::EventMethodRegistry::Register<EventOfferDisplay>("Close", &EventOfferDisplay::Close);
}
