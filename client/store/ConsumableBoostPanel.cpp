/*
 * Draws the body of the boost screen and sells its boxes. Initialize takes the running boost and
 * fills three parts in turn: the boost state, the box slots and the rows. After that Update
 * follows the boost's timer, while the refresh event and an opened box rebuild the parts they
 * affect. A purchase goes from a button through the slot's product id to BoostManager, whose
 * answer feeds the reward event, the currency events and analytics. The filled box slots and
 * m_purchaseBoxProducts share their indices, which the buy and info buttons rely on.
 */
#include "store/ConsumableBoostPanel.h"
#include "events/EventRewardInfoType.h"

#include "boot/GameManager.h"
#include "collectibles/GachaScreen.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "economy/BoostManager.h"
#include "economy/ProductionBoost.h"
#include "platform/AnalyticsManager.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/PurchaseButton.h"
#include "ui/BoostBarPooledList.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "economy/BoostBar.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

namespace
{
constexpr const char* LOG_PREFIX = "ConsumableBoostPanel: ";

void SetActive(const Engine::WeakRef<Engine::GameObject>& object, bool active)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(active);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* l = label.Get())
        l->SetText(text);
}

void SetScrolling(const Engine::WeakRef<Engine::UI::ScrollRect>& scroll, bool on)
{
    if (Engine::UI::ScrollRect* view = scroll.Get())
        view->SetEnabled(on);
}

bool IsEarnings()
{
    return BoostManager::ProdBoostType() == BoostManager::EARNINGS_BOOSTS;
}

// Takes the ids out of `ids` best first: highest multiplier, then longest time, then earliest.
template <class Emit> void DrainBestFirst(std::vector<std::string>& ids, const Emit& emit)
{
    // Each pass scans for the best id left, emits it and erases it. Both comparisons are strict,
    // so on a full tie the earlier id wins. For example, x2 for 1 hour, x3 for 30 minutes and x2
    // for 4 hours come out as x3, then x2 for 4 hours, then x2 for 1 hour.
    int added = 0;
    while (!ids.empty())
    {
        auto best = ids.begin();
        BoostInfo bestInfo = BoostManager::GetBoostInfo(*best, "");
        for (auto it = std::next(ids.begin()); it != ids.end(); ++it)
        {
            const BoostInfo info = BoostManager::GetBoostInfo(*it, "");
            if (info.Multiplier > bestInfo.Multiplier ||
                (info.Multiplier == bestInfo.Multiplier && info.Timer > bestInfo.Timer))
            {
                best = it;
                bestInfo = info;
            }
        }
        // The id is emitted before the erase, because afterwards the iterator no longer refers to
        // it.
        emit(*best);
        ids.erase(best);
        // The limit is checked after the erase, so one call emits at most MAX_ROWS ids; when it
        // stops here, the ids not yet emitted stay in the vector.
        if (++added >= ConsumableBoostPanel::MAX_ROWS)
        {
            GameDebug::LogError("Possible Infinite Loop.");
            break;
        }
    }
}
} // namespace

void ConsumableBoostPanel::Initialize(std::shared_ptr<ProductionBoost> boost)
{
    m_CurrentBoost = std::move(boost);
    SetActiveBoostData();
    SetPurchaseBoostData();
    if (Engine::UI::ScrollRect* scroll = m_BoostListScroll.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    // Scrolling is off while the rows are replaced; PopulateBoosts turns it on again as its last
    // step.
    SetScrolling(m_BoostListScroll, false);
    PopulateBoosts();
}

// Shows one of the two states according to m_CurrentBoost. Both containers are switched off first,
// so it can be called again after any change of the boost: Initialize, Update and the refresh
// event all do so. The timer text is not written here but by Update, frame by frame.
void ConsumableBoostPanel::SetActiveBoostData()
{
    SetActive(m_WithBoost, false);
    SetActive(m_NoBoost, false);
    if (m_CurrentBoost != nullptr)
    {
        SetActive(m_WithBoost, true);
        const BoostInfo info = BoostManager::GetBoostInfo(m_CurrentBoost->id(), "");
        SetText(m_BoostTitle, LocalizationManager::Get("ACTIVE_BOOST"));
        SetText(m_BoostMultiplier,
                StringExtension::FormatSafe(LocalizationManager::Get("BOOST_NAME"), info.MultiplierText));
        if (Engine::UI::Image* icon = m_BoostIcon.Get())
            icon->SetSprite(info.Icon);
        return;
    }
    SetText(m_BoostTitle, LocalizationManager::Get("NO_BOOST"));
    SetText(m_NoBoostDesc, LocalizationManager::Get(IsEarnings() ? "ACTIVATE_BOOST_INSTRUCTION"
                                                                 : "ACTIVATE_TIME_BOOST_INSTRUCTION"));
    if (Engine::UI::Image* icon = m_NoBoostIcon.Get())
    {
        // Without a lookup the sprite stays null, and the icon is given that null instead of
        // keeping its earlier sprite.
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get())
            lookup->TryGetValue(IsEarnings() ? "Boost_GREY" : "Speed_Boost_GREY", sprite);
        icon->SetSprite(sprite);
    }
    SetActive(m_NoBoost, true);
}

std::vector<std::string> ConsumableBoostPanel::BoxList()
{
    // Any type other than SPEED_UP_BOOSTS reads the earnings list.
    const char* key =
        BoostManager::ProdBoostType() == BoostManager::SPEED_UP_BOOSTS ? SPEED_UP_BOOST_BOXES : EARNINGS_BOOST_BOXES;
    const QSDK::JSONNode list = GameManager::GetTuning(BOOSTS).Get(key);
    std::vector<std::string> ids;
    if (list == nullptr || !list.IsArray())
        return ids;
    // Entries that are not strings are skipped, so the result can be shorter than the tuning list.
    for (std::int64_t i = 0; i < list.GetChildCount(); ++i)
        if (const QSDK::JSONNode id = list.Get(i); id.IsString())
            ids.push_back(id.GetString());
    return ids;
}

// Fills the slots without gaps: the slot index advances only for an id that has an object in the
// "gacha" tuning. With two ids and two slots, if the first id has no such object, the second lands
// in slot 0 and slot 1 is hidden.
void ConsumableBoostPanel::SetPurchaseBoostData()
{
    m_purchaseBoxProducts.clear();
    const std::vector<std::string> boxes = BoxList();
    const QSDK::JSONNode gacha = GameManager::GetTuning("gacha");
    // No more ids are looked at than there are slots, which keeps the slot index inside
    // m_PurchaseBoxes.
    const std::size_t looked = std::min(boxes.size(), m_PurchaseBoxes.size());
    std::size_t slot = 0;
    for (std::size_t i = 0; i < looked; ++i)
    {
        const std::string& id = boxes[i];
        const QSDK::JSONNode box = gacha != nullptr ? gacha.Get(id) : QSDK::JSONNode();
        if (box == nullptr || !box.IsObject())
            continue;
        PurchaseBox& target = m_PurchaseBoxes[slot++];
        // A box without a catalog item still takes its slot, with an empty name, a null sprite and
        // no description after the count.
        const std::shared_ptr<CatalogItem> item = Catalog::GetItem(id);
        SetText(target.m_BoxName, item != nullptr ? item->Name() : std::string());
        if (Engine::UI::Image* image = target.m_BoxImage.Get())
        {
            Engine::World::Sprite* sprite = nullptr;
            if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get(); lookup != nullptr && item != nullptr)
                lookup->TryGetValue(item->Icon(), sprite);
            image->SetSprite(sprite);
        }
        if (PurchaseButton* price = target.m_BoxPrice.Get())
            if (const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(id)))
                price->Initialize(product->CurrentCost(), std::nullopt, "", "");
        // One id is added for each slot filled, so index n here is the box shown in slot n. Adding
        // an id without filling a slot would make a button buy a different box than the one it
        // stands under.
        m_purchaseBoxProducts.push_back(id);
        // A missing or non-numeric pass count is shown as 0.
        const QSDK::JSONNode passes = box.Get("numProbabilityPasses");
        const std::string count = StringExtension::FormatSafe(
            LocalizationManager::Get("BOOST_COUNT"), passes != nullptr && passes.IsNumber() ? passes.GetLong() : 0);
        const std::string colored = StringExtension::FormatSafe("<color=#{0}>{1}</color>", "F3F300", count);
        SetText(target.m_BoxDescription, "<size=40>" + colored + "</size><br>" +
                                             (item != nullptr ? item->Description() : std::string()));
        SetActive(target.m_Container, true);
    }
    // The slot index now equals the number of boxes filled. The remaining containers are hidden,
    // so that a box from an earlier fill does not stay visible.
    for (; slot < m_PurchaseBoxes.size(); ++slot)
        SetActive(m_PurchaseBoxes[slot].m_Container, false);
}

void ConsumableBoostPanel::PurchaseGachaBox_0()
{
    if (!m_purchaseBoxProducts.empty())
        PurchaseBoostBox(m_purchaseBoxProducts[0]);
}

void ConsumableBoostPanel::PurchaseGachaBox_1()
{
    if (m_purchaseBoxProducts.size() > 1)
        PurchaseBoostBox(m_purchaseBoxProducts[1]);
}

// Checks the sale state and the price locally before asking BoostManager. Nothing is raised or
// rebuilt unless the answer holds a boolean true under "success". A box that is not for sale and a
// purchase that was not made are logged, while one the player cannot afford returns silently.
void ConsumableBoostPanel::PurchaseBoostBox(const std::string& productID)
{
    const std::shared_ptr<CatalogProduct> product = Catalog::GetProduct(ProductID(productID));
    if (product == nullptr || !product->Active())
    {
        GameDebug::LogWarning(LOG_PREFIX + std::string("the box \"") + productID + "\" is not for sale");
        return;
    }
    // The cost is read once, before the purchase, so analytics reports the same cost that passed
    // the check.
    const Cost cost = product->CurrentCost();
    if (!cost.CanAfford())
        return;
    const QSDK::JSONNode answer = BoostManager::PurchaseBoost(productID);
    const QSDK::JSONNode success = answer != nullptr ? answer.Get("success") : QSDK::JSONNode();
    if (success == nullptr || !success.IsBool() || !success.GetBool())
    {
        GameDebug::Log(LOG_PREFIX + std::string("the purchase of the box \"") + productID + "\" was not made");
        return;
    }
    const QSDK::JSONNode gachaId = answer.Get("GachaId");
    EventManager::Raise(GameEvents::GachaPurchasedEvent(gachaId != nullptr && gachaId.IsString() ? gachaId.GetString()
                                                                                                 : std::string(),
                                                        answer.Get("RewardData"), "boost", false));
    Currency::RaiseCurrencyEvents(answer.Get("CurrencyData").Get("Currencies"));

    // One listener at a time: a second purchase before the box opened replaces the first.
    StopListeningForBoxOpened();
    // The register is reached in steps through the screen id object and its screen. A null at any
    // step leaves the registry null and leads to the immediate rebuild below.
    ScreenIDObject* screenID = m_GachaScreen.Get();
    ScreenBase* screen = screenID != nullptr ? screenID->ScreenReference() : nullptr;
    UIRegister* registry = screen != nullptr ? screen->UIRegister() : nullptr;
    if (registry != nullptr)
    {
        // The callback is shared with the register and may outlive the panel, so it holds a weak
        // reference and does nothing once the panel is gone.
        Engine::WeakRef<ConsumableBoostPanel> self(this);
        m_BoxOpenedCallback = std::make_shared<const std::function<void(Engine::Transform*)>>(
            [self](Engine::Transform*)
            {
                if (ConsumableBoostPanel* panel = self.Get())
                    panel->OnBoxOpened();
            });
        // The register is remembered together with the callback, so that the removal goes to the
        // register that was given the callback, even if the screen id object refers to another
        // screen by then.
        m_BoxOpenedRegister = Engine::WeakRef<UIRegister>(registry);
        registry->AddEvent(GachaScreen::BOX_OPENS, m_BoxOpenedCallback);
    }
    else
        PopulateBoosts();
    AnalyticsManager::OnPurchaseEventBoostBox(cost.IsPremium(), productID, answer.Get("RewardData"), cost,
                                              answer.Get("PiggyBankData"));
}

// May be called at any time: without a callback it returns at once, and when the register is
// already gone it only clears the members. RemoveEvent gets the same shared callback that AddEvent
// got, which is why the callback is kept in a member.
void ConsumableBoostPanel::StopListeningForBoxOpened()
{
    if (m_BoxOpenedCallback == nullptr)
        return;
    if (UIRegister* registry = m_BoxOpenedRegister.Get())
        registry->RemoveEvent(GachaScreen::BOX_OPENS, m_BoxOpenedCallback);
    m_BoxOpenedCallback.reset();
    m_BoxOpenedRegister = {};
}

// The listener is removed before the rebuild, so one purchase leads to one rebuild even if the
// screen plays the event again.
void ConsumableBoostPanel::OnBoxOpened()
{
    StopListeningForBoxOpened();
    PopulateBoosts();
}

// The slot's product id travels to the popup in its init info. A slot beyond the boxes on offer
// pushes no popup, but the click is still reported.
void ConsumableBoostPanel::PushBoxInfo(std::size_t slot)
{
    if (slot < m_purchaseBoxProducts.size())
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->PushNewPopup(m_BoostBoxInfoScreen.Get(), ScreenInitInfo{m_purchaseBoxProducts[slot]});
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

// "Best" means slot 0 and "normal" slot 1; which boxes those are depends on the order of the ids
// in tuning.
void ConsumableBoostPanel::OnInfoBoxBestPressed()
{
    PushBoxInfo(0);
}

void ConsumableBoostPanel::OnInfoBoxNormalPressed()
{
    PushBoxInfo(1);
}

void ConsumableBoostPanel::OnInfoPressed()
{
    if (m_CurrentBoost == nullptr)
        return;
    EventManager::Raise(
        GameEvents::ProdBoostInfoEvent(m_CurrentBoost->id(), EventRewardInfoType::GachaBoostInfo, nullptr));
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

// Rebuilds the rows in two groups. The boost ids are the keys of the tuning section for the
// current boost type. An id whose catalog product is active goes to the sale group; any other id
// is kept only if the player owns at least one. Without a list object the groups are still worked
// out, but no row is added.
void ConsumableBoostPanel::PopulateBoosts()
{
    BoostBarPooledList* list = m_BoostList.Get();
    if (list != nullptr)
        list->Clear();
    const QSDK::JSONNode section = GameManager::GetTuning(BOOSTS).Get(BoostManager::ProdBoostType());
    const std::vector<std::string> ids =
        section != nullptr && section.IsObject() ? section.GetKeys() : std::vector<std::string>();
    const QSDK::JSONNode products = Catalog::ProductsData();
    // These vectors are static and so shared by all panels. They are emptied first because a drain
    // stopped at MAX_ROWS leaves ids behind.
    s_PurchaseBoostIds.clear();
    s_NoPurchaseBoostIds.clear();
    bool refresh = true;
    for (const std::string& id : ids)
    {
        const QSDK::JSONNode active = products != nullptr ? products.Get({id, "Active"}) : QSDK::JSONNode();
        if (active != nullptr && active.IsBool() && active.GetBool())
            s_PurchaseBoostIds.push_back(id);
        else
        {
            // Only the first count lookup of a rebuild passes true for refresh; the later ones
            // pass false. Ids for sale are not counted, so the flag is used up by the first id not
            // for sale, not by the first id.
            const int owned = BoostManager::GetBoostCount(id, true, refresh);
            refresh = false;
            if (owned > 0)
                s_NoPurchaseBoostIds.push_back(id);
        }
    }
    // The sale group is drained first, which puts its rows above the owned ones. The limit of
    // MAX_ROWS applies to each group separately.
    DrainBestFirst(s_PurchaseBoostIds,
                   [list](const std::string& id)
                   {
                       if (list != nullptr)
                           list->Add(id, true, -1.0f);
                   });
    DrainBestFirst(s_NoPurchaseBoostIds,
                   [list](const std::string& id)
                   {
                       if (list != nullptr)
                           list->Add(id, false, -1.0f);
                   });
    if (list != nullptr)
        list->ResetList();
    SetScrolling(m_BoostListScroll, true);
}

void ConsumableBoostPanel::Update()
{
    if (m_CurrentBoost == nullptr)
        return;
    // The boost is dropped before the state is redrawn, since SetActiveBoostData chooses the state
    // by that pointer. From the next frame on, Update returns at its first check.
    if (m_CurrentBoost->timer().Elapsed())
    {
        m_CurrentBoost.reset();
        SetActiveBoostData();
        return;
    }
    SetText(m_BoostTimer, StringExtension::FormatSafe("<sprite name=\"{0}\">{1}", "Clock",
                                                      m_CurrentBoost->timer().ToString()));
}

// The old handle is removed before a new one is stored, so the panel never holds two refresh
// listeners.
void ConsumableBoostPanel::OnEnable()
{
    EventManager::RemoveListener(m_BoostRefreshedHandle);
    m_BoostRefreshedHandle = EventManager::AddListener(this, &ConsumableBoostPanel::OnActiveBoostRefresh);
}

void ConsumableBoostPanel::OnDisable()
{
    EventManager::RemoveListener(m_BoostRefreshedHandle);
}

// The box listener is stopped here and not in OnDisable, so a box opened while the panel is
// disabled still rebuilds the rows.
void ConsumableBoostPanel::OnDestroy()
{
    EventManager::RemoveListener(m_BoostRefreshedHandle);
    StopListeningForBoxOpened();
}

// Reads the boost again and redraws the state and the rows. The box slots are left as Initialize
// filled them.
void ConsumableBoostPanel::OnActiveBoostRefresh(const GameEvents::ActiveBoostRefreshEvent&)
{
    const auto active = BoostManager::ActiveProdBoosts();
    m_CurrentBoost = BoostManager::IsProdBoostActive() && !active.empty() ? active.front() : nullptr;
    SetActiveBoostData();
    PopulateBoosts();
}

// PurchaseBox is registered as a struct of its own because the component's field m_PurchaseBoxes
// is a vector of it.
void ConsumableBoostPanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<PurchaseBox>("ConsumableBoostPanel.PurchaseBox")
        .Field("m_Container", &PurchaseBox::m_Container)
        .Field("m_BoxName", &PurchaseBox::m_BoxName)
        .Field("m_BoxPrice", &PurchaseBox::m_BoxPrice)
        .Field("m_BoxImage", &PurchaseBox::m_BoxImage)
        .Field("m_BoxDescription", &PurchaseBox::m_BoxDescription);
    Engine::ComponentRegistry::RegisterComponent<ConsumableBoostPanel>("ConsumableBoostPanel")
        .Field("m_CatalogAssetLookup", &ConsumableBoostPanel::m_CatalogAssetLookup)
        .Field("m_GachaScreen", &ConsumableBoostPanel::m_GachaScreen)
        .Field("m_BoostBoxInfoScreen", &ConsumableBoostPanel::m_BoostBoxInfoScreen)
        .Field("m_NoBoost", &ConsumableBoostPanel::m_NoBoost)
        .Field("m_NoBoostDesc", &ConsumableBoostPanel::m_NoBoostDesc)
        .Field("m_NoBoostIcon", &ConsumableBoostPanel::m_NoBoostIcon)
        .Field("m_WithBoost", &ConsumableBoostPanel::m_WithBoost)
        .Field("m_BoostIcon", &ConsumableBoostPanel::m_BoostIcon)
        .Field("m_BoostMultiplier", &ConsumableBoostPanel::m_BoostMultiplier)
        .Field("m_BoostTitle", &ConsumableBoostPanel::m_BoostTitle)
        .Field("m_BoostTimer", &ConsumableBoostPanel::m_BoostTimer)
        .Field("m_PurchaseBoxes", &ConsumableBoostPanel::m_PurchaseBoxes)
        .Field("m_BoostListScroll", &ConsumableBoostPanel::m_BoostListScroll)
        .Field("m_BoostList", &ConsumableBoostPanel::m_BoostList);
    using Registry = Engine::UI::EventMethodRegistry;
    // The event methods are registered under these strings, so renaming a C++ method does not
    // change the name it is found by.
    Registry::Register<ConsumableBoostPanel>("PurchaseGachaBox_0", &ConsumableBoostPanel::PurchaseGachaBox_0);
    Registry::Register<ConsumableBoostPanel>("PurchaseGachaBox_1", &ConsumableBoostPanel::PurchaseGachaBox_1);
    Registry::Register<ConsumableBoostPanel>("OnInfoBoxBestPressed", &ConsumableBoostPanel::OnInfoBoxBestPressed);
    Registry::Register<ConsumableBoostPanel>("OnInfoBoxNormalPressed",
                                             &ConsumableBoostPanel::OnInfoBoxNormalPressed);
    Registry::Register<ConsumableBoostPanel>("OnInfoPressed", &ConsumableBoostPanel::OnInfoPressed);
}
