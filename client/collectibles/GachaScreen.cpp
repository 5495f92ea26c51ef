/*
 * Presents the rewards of a gacha box or of another grant as a row of cards that the player taps
 * through one at a time. Two events, listened to from Awake, are packed into one positional
 * argument list and pushed as a popup. OnPush unpacks that list, resets the state of the previous
 * opening, starts the box animation and builds every card up front, hidden. The box animation's
 * last event then shows the first card and unlocks tapping, and tapCount walks m_RewardItems until
 * the tap after the last card closes the screen. Work that must wait for the rewards to have been
 * seen, such as refreshing currency, focusing unlocked stations and re-reading customer counts, is
 * noted in members while building and done in OnPopOut.
 */
#include "collectibles/GachaScreen.h"

#include "collectibles/GachaRewardDisplay.h"
#include "core/Cost.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/GameEvents/StationEvents.h"
#include "events/EventsManager.h"
#include "hud/StationUnlockPresentation.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "stations/Station.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "tuning/MapsTuning.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/TransformRegistryObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/MapStationIconsLookup.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UIEvent.h"

#include <map>

namespace
{
// An id that starts with this is treated as a manager before its catalog type is looked at, so
// "Manager_A" needs no catalog item to get a card.
constexpr const char* MANAGER_PREFIX = "Manager_";
constexpr const char* CLOSE_DAILY_REWARD = "CloseDailyReward";
constexpr const char* GET_CUSTOMERS_SERVED = "GetCustomersServed";
constexpr const char* GET_SPECIAL_CUSTOMERS_SERVED = "GetSpecialCustomersServed";
constexpr const char* REGULAR = "Regular";

// Reads one slot of the push arguments. The any_cast matches the exact type, so a slot holding a
// string literal or a JSON node reads as empty text, just like a missing slot. This is why the
// senders wrap their flags in std::string.
std::string TextAt(const ScreenInitInfo& info, std::size_t index)
{
    if (index < info.size())
        if (const auto* text = std::any_cast<std::string>(&info[index]))
            return *text;
    return std::string();
}

// Gives null for a missing lookup, an empty key or an unknown key alike, so callers can try one
// key after another until a sprite turns up.
Engine::Sprite* Find(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty())
        lookup->TryGetValue(key, sprite);
    return sprite;
}

// A handle with a node (a default handle has none, and asking it anything throws).
bool Valid(const QSDK::JSONNode& node)
{
    // The null comparison has to come first, because it is what keeps IsValid from being called on
    // a default handle.
    return node != nullptr && node.IsValid();
}

// The child under the key, or none (a missing key is no error here).
QSDK::JSONNode ChildOf(const QSDK::JSONNode& node, std::string_view key)
{
    // A parent that is absent or not an object also yields a default handle, so nested calls such
    // as products, then product, then "Cost" need no checks in between.
    return Valid(node) && node.IsObject() && node.HasKey(key) ? node.Get(key) : QSDK::JSONNode();
}

// Takes string values only: a number under the key reads as empty text and is not converted,
// unlike the entries of JSONToStringList.
std::string StringOf(const QSDK::JSONNode& item, std::string_view key)
{
    const QSDK::JSONNode node = ChildOf(item, key);
    return Valid(node) && node.IsString() ? node.GetString() : std::string();
}
} // namespace

void GachaScreen::Awake()
{
    ScreenBase::Awake();
    // Unscaled time lets the box play even while game time is stopped. That matters because
    // tapping stays locked until the animation's last event arrives.
    if (Engine::Animator* box = m_BoxAnimator.Get())
        box->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    // Dropping the old handle first keeps a second Awake from leaving two listeners, which would
    // push the same rewards twice. The lambdas capture this, so OnDestroy has to remove both
    // handles.
    m_PresentationHandle.Remove();
    m_PresentationHandle = EventManager::AddListener<GameEvents::GachaPresentationEvent>(
        EventManager::EventDelegate<GameEvents::GachaPresentationEvent>(
            [this](const GameEvents::GachaPresentationEvent& e) { OnGachaPresentation(e); }));
    m_PurchasedHandle.Remove();
    m_PurchasedHandle = EventManager::AddListener<GameEvents::GachaPurchasedEvent>(
        EventManager::EventDelegate<GameEvents::GachaPurchasedEvent>(
            [this](const GameEvents::GachaPurchasedEvent& e) { OnGachaPurchased(e); }));
}

// Anything that is not an array gives an empty list. Entries are converted to text, so a numeric
// id is kept as its digits.
std::vector<std::string> GachaScreen::JSONToStringList(const QSDK::JSONNode& array)
{
    std::vector<std::string> list;
    const std::int64_t count = Valid(array) && array.IsArray() ? array.GetChildCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
        list.push_back(array.Get(i).ConvertToString());
    return list;
}

void GachaScreen::OnGachaPresentation(const GameEvents::GachaPresentationEvent& e)
{
    // The JSON rewards win when the event carries them; the plain list is used only without them.
    const std::vector<std::string> rewards =
        Valid(e.m_rewards) ? JSONToStringList(e.m_rewards) : e.m_rewardsList;
    // The slots are positional and OnPush reads them by index: 0 the reward ids, 1 "0" for a
    // presentation without a bought box, 2 the daily flag, 3 the catalog product, 4 the act.
    // Change the order here, in OnGachaPurchased and in OnPush together.
    PushWith({rewards, std::string("0"), std::string(e.m_isDailyReward ? "1" : "0"), e.m_catalogProductId,
              e.m_actID},
             e.m_hasDelay);
}

void GachaScreen::OnGachaPurchased(const GameEvents::GachaPurchasedEvent& e)
{
    // The same five slots with other contents: slot 0 is the box id, slot 1 is "1", and slot 3
    // holds the rewards as a JSON node. OnPush does not read slot 4 for a box, so its cards get an
    // empty title.
    PushWith({e.m_GachaID, std::string("1"), std::string("0"), e.m_rewardData, e.type}, e.m_hasDelay);
}

void GachaScreen::PushWith(const ScreenInitInfo& info, bool hasDelay)
{
    ScreenIDObject* id = ScreenID();
    ScreenManager* screens = ScreenManager::Instance();
    if (id == nullptr || screens == nullptr)
    {
        // The popup is dropped here and not queued for later, so the log line is the only trace of
        // it.
        GameDebug::LogWarning("GachaScreen: no screen id or screen manager; the rewards are not presented");
        return;
    }
    if (hasDelay)
        screens->PushEventRewardPopupWithWait(id, info);
    else
        screens->PushEventRewardPopup(id, info);
}

// Adds one hidden card to the end of m_RewardItems, whose order is the order in which taps show
// the cards. Null means that nothing was added, so callers must test the result before filling the
// card or counting it.
GachaRewardDisplay* GachaScreen::MakeCard()
{
    Engine::GameObject* container = m_RewardsContainer.Get();
    Engine::GameObject* prefab = m_RewardPrefab.Get();
    if (container == nullptr || prefab == nullptr)
        return nullptr;
    Engine::GameObject* object = Engine::Instantiate(prefab, container->GetTransform());
    object->SetName("Card" + std::to_string(m_RewardItems.size()));
    // Cards are all built before the box has opened, so each one has to stay hidden until ShowCard
    // reaches it.
    object->SetActive(false);
    GachaRewardDisplay* card = object->GetComponent<GachaRewardDisplay>();
    if (card == nullptr)
    {
        // A template without the card component is useless here; the copy is destroyed so that it
        // does not linger in the container.
        Engine::Destroy(object);
        return nullptr;
    }
    m_RewardItems.emplace_back(card);
    return card;
}

void GachaScreen::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The same screen object serves many openings, and OnPopOut does not clear all of these. A
    // stale m_HasManagerReward, for example, would raise a milestone check for an opening without
    // a manager.
    m_HasManagerReward = false;
    m_UpdateCustomersServed = false;
    m_IsSpecialCustomer = false;
    m_ActID.clear();
    m_UnlockedStationFocusQueue.clear();
    MapStationIconsLookup* icons = m_MapStationIconsLookup.Get();
    m_StationLookup = icons != nullptr ? icons->GetLookup() : nullptr;
    // Taps are ignored until OnBoxAnimationEnded sets this, so the player cannot tap through cards
    // while the box is still moving.
    m_CanTap = false;
    tapCount = 0;
    ClearCards();
    m_RewardIDs.clear();
    // Pairs with the test in OnPopOut, which does its closing work once for each push.
    m_Opened = true;
    // Undoes the colour that a legendary manager of an earlier opening may have left on the
    // backing.
    if (Engine::UI::Image* backing = m_Backing.Get())
        backing->SetColor(m_DefaultBackingColor);
    const QSDK::JSONNode items = Catalog::ItemsData();

    // Only an exact "0" means a presentation; a missing slot is handled as a bought box.
    const bool presentation = TextAt(screenInitInfo, 1) == "0";
    const std::string daily = TextAt(screenInitInfo, 2);
    // A missing flag counts as not daily. The flag changes how inventory items are presented and
    // whether offers are triggered on closing.
    m_IsDailyReward = !daily.empty() && daily != "0";
    m_ShowsBox = !presentation;
    std::string catalogProductID;
    Engine::UI::Image* box = m_GachaBox.Get();
    if (presentation)
    {
        if (!screenInitInfo.empty())
            if (const auto* ids = std::any_cast<std::vector<std::string>>(&screenInitInfo[0]))
                m_RewardIDs = *ids;
        if (box != nullptr)
            box->SetSprite(m_GachaBoxDefaulImg.Get());
        catalogProductID = TextAt(screenInitInfo, 3);
        m_ActID = TextAt(screenInitInfo, 4);
    }
    else
    {
        // The box picture is looked up by the catalog item's "Icon" and then by the box id itself.
        // If both miss, the image is given a null sprite, so the picture of the previous box does
        // not stay.
        const std::string boxID = TextAt(screenInitInfo, 0);
        SpriteAssetLookup* catalog = m_CatalogAssetLookup.Get();
        Engine::Sprite* sprite = Find(catalog, StringOf(ChildOf(items, boxID), "Icon"));
        if (sprite == nullptr)
            sprite = Find(catalog, boxID);
        if (box != nullptr)
            box->SetSprite(sprite);
        // The slot must hold a JSON node. With any other type the id list stays empty and the box
        // opens without cards.
        if (screenInitInfo.size() > 3)
            if (const auto* data = std::any_cast<QSDK::JSONNode>(&screenInitInfo[3]))
                m_RewardIDs = JSONToStringList(*data);
    }

    // This comes before the cards are built because BuildCards switches the control off again when
    // it meets a manager.
    if (Engine::GameObject* tap = m_TapAnywhere.Get())
        tap->SetActive(true);
    // Playing from time 0 restarts the box on a reused screen. It also happens before the early
    // returns below, since the animation's end event is what unlocks tapping, and with it closing,
    // even for an opening without cards.
    if (Engine::Animator* animator = m_BoxAnimator.Get())
        animator->Play(BOX_STATE, 0, 0.0f);
    if (m_RewardIDs.empty())
        return;
    // Checked once here so that there is one warning instead of a silent null from MakeCard for
    // each reward. Returning also skips the manager and station events that BuildCards raises.
    if (m_RewardsContainer.Get() == nullptr || m_RewardPrefab.Get() == nullptr)
    {
        GameDebug::LogWarning(
            "GachaScreen: no rewards container or card template; the rewards show no cards");
        return;
    }
    try
    {
        BuildCards(items, presentation, catalogProductID);
    }
    catch (const std::exception& e)
    {
        // A malformed catalog item stops the cards built so far from gaining more; the box still opens.
        GameDebug::LogWarning(std::string("GachaScreen: the rewards could not all be read: ") + e.what());
    }
}

// Turns m_RewardIDs into cards in list order. Managers are recognised by prefix, everything else
// by the catalog item's "Type". Boosts and collectibles get a card per occurrence, while
// currencies, served customers, stations and unlisted types share one card per id. It also raises
// the game events that go with a reward. It may throw on malformed JSON, which OnPush catches; the
// cards made up to then remain.
void GachaScreen::BuildCards(const QSDK::JSONNode& items, bool presentation,
                             const std::string& catalogProductID)
{
    const auto itemOf = [&items](const std::string& id) { return ChildOf(items, id); };

    // First pass: the copies of each collectible, and their total.
    std::map<std::string, std::int32_t> copiesLeft;
    // Counted ahead because the first collectible card already shows the total. For the ids A, A,
    // B, all of type "Collectible", this gives A 2, B 1 and a total of 3.
    std::int32_t total = 0;
    for (const std::string& id : m_RewardIDs)
        if (StringOf(itemOf(id), "Type") == "Collectible")
        {
            ++total;
            ++copiesLeft[id];
        }

    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    const std::size_t n = m_RewardIDs.size();
    std::int32_t c = 0;
    // The card already made for an id, held weakly. An id never filed and a card since destroyed
    // both come back as null from existing, and the caller then makes a new card.
    std::map<std::string, Engine::WeakRef<GachaRewardDisplay>> filed;
    const auto existing = [&filed](const std::string& id) -> GachaRewardDisplay*
    {
        const auto found = filed.find(id);
        return found != filed.end() ? found->second.Get() : nullptr;
    };
    std::vector<std::string> presented;
    for (std::size_t position = 1; position <= n; ++position)
    {
        const std::string& id = m_RewardIDs[position - 1];
        const QSDK::JSONNode item = itemOf(id);
        if (id.rfind(MANAGER_PREFIX, 0) == 0)
        {
            // "Manager_A" becomes "A". In a presentation, the first entry of the catalog item's
            // "Items" array replaces that name when there is one.
            std::string managerID = id.substr(std::char_traits<char>::length(MANAGER_PREFIX));
            if (presentation && Valid(item))
            {
                const QSDK::JSONNode listed = ChildOf(item, "Items");
                if (Valid(listed) && listed.IsArray() && listed.GetChildCount() > 0)
                    managerID = listed.Get(static_cast<std::int64_t>(0)).ConvertToString();
            }
            // The manager must belong to the current map. Otherwise the reward is left out
            // altogether: no card, no event and no place in the final m_RewardIDs.
            MapsTuning::Manager* manager = map != nullptr ? map->GetManager(managerID) : nullptr;
            if (manager == nullptr)
            {
                GameDebug::LogWarning("GachaScreen: the reward \"" + id + "\" names no manager \"" +
                                      managerID + "\" of the current map; it is left out");
                continue;
            }
            if (Engine::GameObject* tap = m_TapAnywhere.Get())
                tap->SetActive(false);
            // Remembered for OnPopOut, which asks for a milestone check once the player has seen
            // the card.
            m_HasManagerReward = true;
            if (existing(id) == nullptr)
                if (GachaRewardDisplay* card = MakeCard())
                {
                    // The card's own close control leads back to OnTapped, so a manager card moves
                    // the sequence on in the same way as a tap on any other card.
                    card->InitializeManagerReward(managerID, m_ActID, [this] { OnTapped(); });
                    filed[managerID] = card;
                }
            // Raised even if no card could be made, so listeners hear of the manager regardless of
            // what the screen shows.
            EventManager::Raise(GameEvents::ManagerAvailabilityChanged(MapsTuning::CurrentMapTuningID(),
                                                                       managerID, std::string(), -1, true));
            const std::string rarity =
                manager->Rarity() != nullptr ? manager->Rarity()->RarityID() : std::string();
            // One legendary manager recolours the backing for the whole opening, from before the
            // box has opened; OnPush restores the default.
            if (rarity == MapsTuning::ManagerRarity::LEGENDARY)
            {
                Engine::WeakRef<Rarity> look;
                RarityLookup* lookup = m_RarityLookup.Get();
                if (lookup != nullptr && lookup->TryGetValue(rarity, look) && look.Get() != nullptr)
                {
                    if (Engine::UI::Image* backing = m_Backing.Get())
                        backing->SetColor(look.Get()->Color());
                }
                else
                {
                    GameDebug::LogWarning("GachaScreen: no rarity \"" + rarity +
                                          "\" in the rarity lookup; the "
                                          "backing keeps its colour");
                }
            }
            presented.push_back(id);
            continue;
        }
        const std::string type = StringOf(item, "Type");
        if (!Valid(item) || type.empty())
        {
            GameDebug::LogWarning("GachaScreen: the reward \"" + id +
                                  "\" is not a catalog item with a type; it gets no card");
            continue;
        }
        presented.push_back(id);
        if (type == "Boost")
        {
            // The counter is the place in the full reward list, not among the boosts: the third of
            // five rewards reads "3/5". A presentation has no box to count through, so its text is
            // empty.
            if (GachaRewardDisplay* card = MakeCard())
                card->InitializeBoostReward(
                    id, presentation ? std::string() : std::to_string(position) + "/" + std::to_string(n),
                    [this] { OnTapped(); }, m_ActID);
            continue;
        }
        // An inventory item outside a daily reward is presented as any other reward.
        if (type == "Inventory" && m_IsDailyReward)
        {
            // In a daily reward an inventory item stands for a catalog product, found through the
            // item's "Name". If that product is not a collectible, no card is made.
            const std::shared_ptr<CatalogProduct> product =
                Catalog::GetProductWithNameID(StringOf(item, "Name"));
            if (product == nullptr || product->Type() != "Collectible")
                continue;
            const std::string collectible = product->ItemID();
            if (GachaRewardDisplay* card = MakeCard())
            {
                card->InitializeCollectibleReward(collectible, 1, "");
                ++c;
                // The event goes out once per collectible in an opening, however many copies there
                // are; later copies find the id already filed.
                if (filed.find(collectible) == filed.end())
                {
                    filed[collectible] = card;
                    EventManager::Raise(GameEvents::CollectibleLevelChanged());
                }
            }
            continue;
        }
        if (type == "Collectible")
        {
            if (GachaRewardDisplay* card = MakeCard())
            {
                card->InitializeCollectibleReward(id, 1, "");
                // The copies left include this card, and the index starts at 1. For A, A, B the
                // cards read 2 left at 1 of 3, 1 left at 2 of 3, and 1 left at 3 of 3. The
                // counters move after the call, and only if a card was made, so they keep step
                // with the cards.
                card->SetCollectibleRewardQnty(copiesLeft[id], c + 1, total);
                ++c;
                --copiesLeft[id];
                if (filed.find(id) == filed.end())
                {
                    filed[id] = card;
                    EventManager::Raise(GameEvents::CollectibleLevelChanged());
                }
            }
            continue;
        }
        // From here on a repeated id reuses its card, so the player taps once for it instead of
        // once per copy.
        GachaRewardDisplay* card = existing(id);
        const bool isNew = card == nullptr;
        if (isNew)
        {
            card = MakeCard();
            if (card == nullptr)
                continue;
            filed[id] = card;
        }
        const QSDK::JSONNode rewardItems = ChildOf(item, "Items");
        const std::vector<std::string> keys =
            Valid(rewardItems) && rewardItems.IsObject() ? rewardItems.GetKeys() : std::vector<std::string>();
        // Just the first key of "Items" is used: it names what is granted and, for a currency,
        // leads to the amount.
        const std::string rewardKey = keys.empty() ? std::string() : keys.front();
        if (type == "Currency")
        {
            const auto amount =
                static_cast<std::int32_t>(rewardKey.empty() ? 0 : rewardItems.Get(rewardKey).ConvertToLong());
            if (!isNew)
            {
                card->AddQuantityOtherReward(rewardKey, amount);
                continue;
            }
            // Three keys are tried in turn: the item's "Icon", its id, then the currency key. An
            // item without art of its own can thus fall back to the currency's general icon.
            SpriteAssetLookup* catalog = m_CatalogAssetLookup.Get();
            Engine::Sprite* icon = Find(catalog, StringOf(item, "Icon"));
            if (icon == nullptr)
                icon = Find(catalog, id);
            if (icon == nullptr)
                icon = Find(catalog, rewardKey);
            card->InitializeOtherReward(id, icon, StringOf(item, "Name"), amount, rewardKey, m_ActID);
        }
        else if (type == "CustomersServed")
        {
            // The amount is read under this fixed key, whereas the card's reward key remains the
            // first key of "Items".
            const QSDK::JSONNode served = ChildOf(rewardItems, "CustomersServed");
            const auto amount = static_cast<std::int32_t>(Valid(served) ? served.ConvertToLong() : 0);
            // A repeated served reward adds to its card, as a currency does.
            if (!isNew)
                card->AddQuantityOtherReward(rewardKey, amount);
            else
                card->InitializeOtherReward(id, Find(m_CatalogAssetLookup.Get(), StringOf(item, "Icon")),
                                            StringOf(item, "Name"), amount, rewardKey, m_ActID);
            // The count is not touched yet; OnPopOut reads the new value from the plugin after the
            // screen has gone.
            m_UpdateCustomersServed = true;
            const QSDK::JSONNode special = ChildOf(item, "IsSpecialCustomer");
            m_IsSpecialCustomer = Valid(special) && special.ConvertToBool();
        }
        else if (type == "Station" && isNew)
        {
            const std::string stationID = StringOf(item, "ItemID");
            // During an event the icon key gains the map's tuning id, so station S on map M is
            // looked up as "S_M". If that misses, the catalog is tried by reward id and then the
            // plain station id.
            std::string iconKey = stationID;
            if (EventsManager::IsInEvents())
                if (const std::string eventKey = stationID + "_" + MapsTuning::CurrentMapTuningID();
                    !eventKey.empty())
                    iconKey = eventKey;
            Engine::Sprite* icon = Find(m_StationLookup, iconKey);
            if (icon == nullptr)
                icon = Find(m_CatalogAssetLookup.Get(), id);
            if (icon == nullptr)
                icon = Find(m_StationLookup, stationID);
            card->InitializeOtherReward(id, icon, StringOf(item, "Name"), 1, stationID, m_ActID);
            const MapsTuning::Station* station = map != nullptr ? map->GetStation(stationID) : nullptr;
            // The index is zero-based: a station with a count of 3 gives 2. A station that the map
            // does not know gives 0.
            const auto index = static_cast<std::int32_t>(station != nullptr ? station->GetCount() - 1 : 0);
            // The unlock is reported as costing nothing unless the presentation names a catalog
            // product that has a "Cost".
            std::shared_ptr<const Cost> cost = std::make_shared<Cost>(REGULAR, 0.0);
            if (presentation && !catalogProductID.empty())
            {
                const QSDK::JSONNode products = Catalog::ProductsData();
                const QSDK::JSONNode productCost = ChildOf(ChildOf(products, catalogProductID), "Cost");
                if (Valid(productCost))
                    cost = std::make_shared<Cost>(productCost);
            }
            // A station of another map keeps its card but goes no further: no update event and no
            // place in the focus queue, since the station is not on the map being played. An item
            // without a "Map" counts as belonging to this one.
            const std::string stationMap = StringOf(item, "Map");
            if (!stationMap.empty() && stationMap != MapsTuning::CurrentMapDataID())
                continue;
            EventManager::Raise(GameEvents::UpdateStationEvent(stationID, index, std::string(), cost,
                                                               QSDK::JSONNode(), false),
                                stationID);
            OnBuyStation(stationID, index);
        }
        else if (type != "Station")
        {
            // Catches every type not handled above, including inventory items outside a daily
            // reward. A repeated id fills the same card again, so it still takes a single tap.
            card->InitializeUnlistedReward(id, StringOf(item, "Name"), m_ActID);
        }
    }
    // This has to wait until the loop is done, because id refers into the old list. Left-out
    // rewards are gone from the new list and repeats remain, so its size can differ from the
    // number of cards. After an exception the full list stays.
    m_RewardIDs = std::move(presented);
}

// Queues a station on the map to be focused after the screen closes. If the registry, the
// transform or the component is missing, it is skipped quietly and only the focus is lost.
void GachaScreen::OnBuyStation(const std::string& stationID, std::int32_t stationIndex)
{
    TransformRegistryObject* registry = m_UIRegistry.Get();
    if (registry == nullptr)
        return;
    TransformRegistryObject::Path path{AnimationKey("Station"), AnimationKey(stationID)};
    // The first station has no index in its path: index 0 looks up "Station", then the id, while
    // index 2 adds a last step "2".
    if (stationIndex > 0)
        path.emplace_back(std::to_string(stationIndex));
    Engine::Transform* transform = registry->GetObject(path);
    if (transform == nullptr)
        return;
    if (Station* station = transform->GetGameObject()->GetComponent<Station>())
        m_UnlockedStationFocusQueue.emplace_back(station);
}

void GachaScreen::OnBoxAnimationStarted()
{
    // The leading :: is needed, as the member function UIRegister() hides the class of the same
    // name inside this class.
    if (::UIRegister* audio = UIRegister())
        audio->PlayEvent(BOX_APPEAR);
}

void GachaScreen::OnBoxLanded()
{
    if (::UIRegister* audio = UIRegister())
        audio->PlayEvent(BOX_LANDS);
}

void GachaScreen::OnBoxOpened()
{
    if (::UIRegister* audio = UIRegister())
        audio->PlayEvent(BOX_OPENS);
    // Raised whether or not there is an audio register, so listeners do not depend on sound being
    // set up.
    EventManager::Raise(GameEvents::GachaBoxOpenedEvent());
}

void GachaScreen::ShowCard(GachaRewardDisplay& card)
{
    // A manager card is closed through its own control; any other card by a tap anywhere, also after a
    // manager card of the same opening.
    if (Engine::GameObject* tap = m_TapAnywhere.Get())
        tap->SetActive(card.GetKind() != GachaRewardDisplay::Kind::Manager);
    card.ShowUI(UIRegister());
}

// Runs from the last event of the box animation and hands control to the player. Without a first
// card tapCount stays 0, and the next tap goes on from there.
void GachaScreen::OnBoxAnimationEnded()
{
    m_CanTap = true;
    if (!m_RewardItems.empty())
        if (GachaRewardDisplay* first = m_RewardItems.front().Get())
        {
            ShowCard(*first);
            tapCount = 1;
        }
}

// Moves on by one card. tapCount is both the number of cards shown and the index of the next one.
// With three cards it is 1 after the box; two taps show the second and third and make it 3, and
// the third tap hides the last card and closes. With no cards, 0 >= 0 closes on the first tap.
void GachaScreen::OnTapped()
{
    if (!m_CanTap)
        return;
    if (tapCount > 0 && static_cast<std::size_t>(tapCount) <= m_RewardItems.size())
        if (GachaRewardDisplay* shown = m_RewardItems[static_cast<std::size_t>(tapCount - 1)].Get())
            shown->GetGameObject()->SetActive(false);
    if (static_cast<std::size_t>(tapCount) >= m_RewardItems.size())
    {
        // tapCount is left as it is, so if Close refuses because the screen is still moving, the
        // next tap arrives here again.
        Close();
        return;
    }
    if (::UIRegister* audio = UIRegister())
        audio->PlayEvent(BOX_OPENS);
    if (GachaRewardDisplay* next = m_RewardItems[static_cast<std::size_t>(tapCount)].Get())
        ShowCard(*next);
    ++tapCount;
}

void GachaScreen::OnAndroidBack()
{
    // Back acts as a tap: it shows the next card instead of skipping the rest, and does nothing
    // while the box is still opening. It also moves past a manager card, for which the
    // tap-anywhere control is off.
    OnTapped();
}

void GachaScreen::Close()
{
    // A screen still moving refuses to close: the next tap tries again.
    if (!IsPushed() || IsTransitioning())
        return;
    // Taps after the last card are not another close.
    m_CanTap = false;
    // m_ActID is set only by a presentation that names an act, so a bought box closes without this
    // event.
    if (!m_ActID.empty())
        EventManager::Raise(GameEvents::ActCompletePresentationEndedEvent());
    ScreenBase::Close();
}

std::size_t GachaScreen::CardCount() const
{
    return Cards().size();
}

// Leaves out cards that have been destroyed, so the result can be shorter than m_RewardItems,
// whose size OnTapped goes by.
std::vector<GachaRewardDisplay*> GachaScreen::Cards() const
{
    std::vector<GachaRewardDisplay*> cards;
    for (const auto& card : m_RewardItems)
        if (GachaRewardDisplay* c = card.Get())
            cards.push_back(c);
    return cards;
}

void GachaScreen::ClearCards()
{
    m_RewardItems.clear();
    if (Engine::GameObject* container = m_RewardsContainer.Get())
    {
        Engine::Transform* transform = container->GetTransform();
        // Counting down keeps the remaining indexes right if a child leaves the container.
        // Everything under the container goes, not just the cards in m_RewardItems, so nothing
        // permanent should be placed there.
        for (int i = transform->GetChildCount() - 1; i >= 0; --i)
        {
            Engine::GameObject* child = transform->GetChild(i)->GetGameObject();
            child->SetActive(false);
            Engine::Destroy(child);
        }
    }
}

void GachaScreen::OnPopOut()
{
    ScreenBase::OnPopOut();
    if (!m_Opened)
        return;
    // Cleared before the events below, so a second OnPopOut without a new push stops at the test
    // above.
    m_Opened = false;
    ClearCards();
    // Order matters from here on: the updates are disabled, then the currency events go out, and
    // only afterwards are updates enabled again. Each path must either enable them or hand over to
    // the station presentation.
    EventManager::Raise(GameEvents::CurrencyCustomersDisableUpdates());
    EventManager::Raise(GameEvents::CurrencyDisableUpdates());
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    EventManager::Raise(GameEvents::MilestoneRewardPresentationEndedEvent());
    EventManager::Raise(GameEvents::ChallengeClaimedEvent());
    if (m_IsDailyReward)
        SalesOffersManager::TriggerAndDisplayOffers(CLOSE_DAILY_REWARD, nullptr, nullptr);
    if (m_UnlockedStationFocusQueue.empty())
    {
        EventManager::Raise(GameEvents::CurrencyCustomersEnableUpdates());
        EventManager::Raise(GameEvents::CurrencyEnableUpdates());
    }
    else if (ScreenIDObject* presentation = m_StationUnlockPresentation.Get())
    {
        // The queue is copied and the member emptied before Show, so this screen holds no stations
        // while the presentation runs. Updates are not enabled on this path.
        StationFocusQueue queue = m_UnlockedStationFocusQueue;
        m_UnlockedStationFocusQueue.clear();
        presentation->Show({queue});
    }
    else
    {
        GameDebug::LogWarning(
            "GachaScreen: no station-unlock presentation; the currency views are enabled now");
        EventManager::Raise(GameEvents::CurrencyCustomersEnableUpdates());
        EventManager::Raise(GameEvents::CurrencyEnableUpdates());
    }
    if (m_HasManagerReward)
        EventManager::Raise(GameEvents::CheckMilestoneProgressEvent());
    if (m_UpdateCustomersServed)
    {
        m_UpdateCustomersServed = false;
        const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        if (m_IsSpecialCustomer)
        {
            // The plugin is asked for the count as it stands now, and its answer replaces the
            // map's number instead of being added to it. The call is made even without a map; the
            // result is then dropped.
            const auto served =
                QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_SPECIAL_CUSTOMERS_SERVED)).GetLong();
            if (map != nullptr)
                map->SetSpecialCustomersServed(static_cast<int>(served));
        }
        else
        {
            const auto served = QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_CUSTOMERS_SERVED)).GetLong();
            if (map != nullptr)
                map->SetCustomersServed(static_cast<int>(served));
        }
    }
}

void GachaScreen::OnDestroy()
{
    // The listeners hold a plain pointer to this screen, so an event raised after its destruction
    // would otherwise call into freed memory.
    m_PresentationHandle.Remove();
    m_PurchasedHandle.Remove();
    m_RewardItems.clear();
    ScreenBase::OnDestroy();
}

void GachaScreen::RegisterType()
{
    // Fields and methods are registered under these strings, not under their C++ names. Renaming a
    // member is harmless, but changing a string breaks whatever refers to it.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<GachaScreen>("GachaScreen"))
        .Field("m_UIRegistry", &GachaScreen::m_UIRegistry)
        .Field("m_StationUnlockPresentation", &GachaScreen::m_StationUnlockPresentation)
        .Field("m_CatalogAssetLookup", &GachaScreen::m_CatalogAssetLookup)
        .Field("m_CollectableAssetLookup", &GachaScreen::m_CollectableAssetLookup)
        .Field("m_MapStationIconsLookup", &GachaScreen::m_MapStationIconsLookup)
        .Field("m_RarityLookup", &GachaScreen::m_RarityLookup)
        .Field("m_GachaBox", &GachaScreen::m_GachaBox)
        .Field("m_GachaBoxDefaulImg", &GachaScreen::m_GachaBoxDefaulImg)
        .Field("m_RewardsContainer", &GachaScreen::m_RewardsContainer)
        .Field("m_RewardPrefab", &GachaScreen::m_RewardPrefab)
        .Field("m_Backing", &GachaScreen::m_Backing)
        .Field("m_DefaultBackingColor", &GachaScreen::m_DefaultBackingColor)
        .Field("m_TapAnywhere", &GachaScreen::m_TapAnywhere)
        .Field("m_BoxAnimator", &GachaScreen::m_BoxAnimator);
    Engine::UI::EventMethodRegistry::Register<GachaScreen>("OnTapped", &GachaScreen::OnTapped);
    // These four are called by name from the animation. OnBoxAnimationEnded is the vital one: if
    // its event does not arrive, taps and the back button stay ignored.
    Engine::AnimationEventRegistry::Register<GachaScreen>("OnBoxAnimationStarted",
                                                          &GachaScreen::OnBoxAnimationStarted);
    Engine::AnimationEventRegistry::Register<GachaScreen>("OnBoxLanded", &GachaScreen::OnBoxLanded);
    Engine::AnimationEventRegistry::Register<GachaScreen>("OnBoxOpened", &GachaScreen::OnBoxOpened);
    Engine::AnimationEventRegistry::Register<GachaScreen>("OnBoxAnimationEnded",
                                                          &GachaScreen::OnBoxAnimationEnded);
}
