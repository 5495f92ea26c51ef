/*
 * Presents a live event with its rewards, grand prize and countdown. A show record stores the key
 * and close callback and pushes the screen; OnPush rebuilds it from tuning, with tiles for unique
 * items and earlier milestones and the last milestone's reward as the grand prize. After a close,
 * OnPopOut either runs the callback or, following an information tap, opens the prize's
 * information screen, which pushes the presentation again when it closes. The key and callback
 * must survive that detour, whereas the prize fields are reset on each push.
 */
#include "events/EventStartedDisplay.h"

#include "events/EventUniqueItem.h"
#include "events/EventsManager.h"
#include "events/MilestoneReward.h"

#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/StringExtension.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "managers/ManagerPreferences.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocToText.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/MapLoader.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cstdint>
#include <map>
#include <vector>

// Needed by name only, to give a type to the null pointer that OnPopOut hands to the collectible
// card.
class CollectibleItem;

namespace
{
constexpr const char* MANAGER_PREFIX = "Manager_";

// The check made before reading members by key: a null, invalid or non-object node gives false, so
// the readers below can return an empty result instead.
bool IsObject(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && node.IsObject();
}

// A missing key and a value of another type both give "", so a number under the key is not turned
// into text.
std::string StringOf(const QSDK::JSONNode& node, const char* key)
{
    if (!IsObject(node))
        return {};
    const QSDK::JSONNode value = node.Get(key);
    return value.IsValid() && value.IsString() ? value.GetString() : std::string();
}

// Anything but an array gives an empty node, which callers compare with nullptr before they ask
// for its child count.
QSDK::JSONNode ArrayOf(const QSDK::JSONNode& node, const char* key)
{
    if (!IsObject(node))
        return {};
    QSDK::JSONNode value = node.Get(key);
    return value.IsValid() && value.IsArray() ? value : QSDK::JSONNode();
}

// Compares first so that the countdown, refreshed from Update, touches the label only when its
// text differs.
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get(); shown != nullptr && shown->GetText() != text)
        shown->SetText(text);
}

// Switches the component's whole game object, not the component alone, so everything below that
// object appears or disappears with it.
template <class T> void SetShown(const Engine::WeakRef<T>& component, bool shown)
{
    if (T* target = component.Get())
        target->GetGameObject()->SetActive(shown);
}

// Null stands for no lookup, an empty key or an unknown key alike; callers decide what to show
// then.
Engine::Sprite* FromAssets(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty() && lookup->ContainsKey(key))
        lookup->TryGetValue(key, sprite);
    return sprite;
}

Engine::Sprite* FromSprites(SpriteLookup* lookup, const std::string& key)
{
    Engine::WeakRef<Engine::Sprite> sprite;
    if (lookup != nullptr && !key.empty() && lookup->TryGetValue(key, sprite))
        return sprite.Get();
    return nullptr;
}

// A null sprite is set as well, which removes the picture of an earlier event, and the object is
// activated in either case.
void SetPicture(Engine::UI::Image* image, Engine::Sprite* sprite)
{
    if (image == nullptr)
        return;
    image->SetSprite(sprite);
    image->GetGameObject()->SetActive(true);
}

// The catalog entry's first "Items" element as a text, else the id itself.
std::string ShownManagerID(const QSDK::JSONNode& catalogItems, const std::string& rewardID)
{
    // An id without a catalog entry stands for itself. With an entry whose "Items" is ["A1",
    // "B2"], the reward "Manager_X" is shown as "A1"; if the first element is not a string, the id
    // is used again.
    if (!IsObject(catalogItems) || !catalogItems.HasKey(rewardID))
        return rewardID;
    const QSDK::JSONNode first = catalogItems.Get(rewardID).Get({"Items", 0});
    return first.IsValid() && first.IsString() ? first.GetString() : rewardID;
}

// The first key of a currency's "Items" object and its amount (read as a 32-bit whole number).
bool CurrencyOf(const QSDK::JSONNode& entry, std::string& currency, std::int32_t& amount)
{
    // For "Items": {"gems": 2400} this gives "gems" and 2400. Further keys are ignored, and an
    // amount that is not a number becomes 0 while the call still succeeds; only a missing or empty
    // object returns false.
    const QSDK::JSONNode contents = IsObject(entry) ? entry.Get("Items") : QSDK::JSONNode();
    if (!IsObject(contents) || contents.GetKeys().empty())
        return false;
    currency = contents.GetKeys().front();
    const QSDK::JSONNode value = contents.Get(currency);
    amount = value.IsNumber() ? static_cast<std::int32_t>(value.GetLong()) : 0;
    return true;
}
} // namespace

void EventStartedDisplay::OnShowEventStartedPresentation(const GameEvents::ShowEventStartedPresentation& e)
{
    // While the screen is up a further record is ignored, so the key and callback of the shown
    // event are not replaced halfway through.
    if (IsPushed() || GetGameObject()->GetActiveSelf())
        return;
    m_EventKey = e.m_eventKey;
    m_CloseCallback = e.m_closeCallback;
    PushAgain();
}

void EventStartedDisplay::OnCheckForEventStarted(const GameEvents::CheckForEventStarted&)
{
    EventsManager::ShowEventToJoin();
}

// Pushes with the stored key and no parameters, so it serves both the first show and the return
// from an information screen. OnPush reads everything it needs from m_EventKey, which must be set
// by then.
void EventStartedDisplay::PushAgain()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (screens == nullptr || ScreenID() == nullptr)
    {
        GameDebug::LogWarning("EventStartedDisplay: no popup layer to show the event " + m_EventKey + " on");
        return;
    }
    screens->PushPopup(ScreenID(), {});
}

// Looks on the event's own map first and falls back to the current map. A map counts only if it
// has this manager, so a result that is not null can be asked for the manager again without
// another check. It reads m_EventMapTuning, which OnPush sets before any tile is made.
std::shared_ptr<MapsTuning::Map> EventStartedDisplay::ManagerMap(const std::string& managerID) const
{
    const QSDK::JSONNode mapTuning = GameManager::GetTuning("maps").Get(m_EventMapTuning);
    if (!m_EventMapTuning.empty() && IsObject(mapTuning))
        if (std::shared_ptr<MapsTuning::Map> map =
                MapsTuning::GetMap(m_EventKey, m_EventMapTuning, StringOf(mapTuning, "Scene"));
            map != nullptr && map->GetManager(managerID) != nullptr)
            return map;
    const std::shared_ptr<MapsTuning::Map>& current = MapsTuning::CurrentMap();
    if (current != nullptr && current->GetManager(managerID) != nullptr)
        return current;
    return nullptr;
}

// Null unless SetGrandPrize found the manager during this push, because OnPush clears the id and
// the map first. The map is held by a shared pointer in m_ManagerMap; do not keep the returned
// pointer beyond a change of that field.
const MapsTuning::Manager* EventStartedDisplay::GrandPrizeManager() const
{
    return m_ManagerMap != nullptr && !m_ManagerID.empty() ? m_ManagerMap->GetManager(m_ManagerID) : nullptr;
}

void EventStartedDisplay::ClearRewardsList()
{
    Engine::Transform* list = m_RewardsList.Get();
    if (list == nullptr)
        return;
    // The loop ends only because DestroyImmediate lowers the child count at once; a destruction
    // put off to the end of the frame would keep it running. Taking the last child first leaves
    // the other indexes as they are.
    while (list->GetChildCount() > 0)
        Engine::DestroyImmediate(list->GetChild(list->GetChildCount() - 1)->GetGameObject());
    // Returns the strip to its parent's width. ResizeRewardsList only widens it, so without this a
    // short list would keep the width of a longer one shown earlier.
    Engine::UI::RectTransform* strip = Engine::UI::RectTransform::Of(list->GetGameObject());
    Engine::UI::RectTransform* parent = strip != nullptr ? strip->GetParentRectTransform() : nullptr;
    if (strip != nullptr && parent != nullptr)
        strip->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, parent->GetWidth());
}

void EventStartedDisplay::OnPush(const ScreenInitInfo&)
{
    // Cleared so that an earlier information tap cannot send the next close to the information
    // screen.
    m_displayRewardInfo = false;
    m_TimerStr = LocalizationManager::Get("ENDS_IN");
    const QSDK::JSONNode node = EventsManager::GetEventTuningNode(m_EventKey);
    const QSDK::JSONNode catalogItems = GameManager::GetTuning("catalog").Get("Items");
    // Must be set before the loops below, since ManagerMap uses it to find the event's map.
    m_EventMapTuning = StringOf(node, "tuning");
    m_ManagerID.clear();
    m_ManagerMap = nullptr;
    // A grand prize of an earlier push must not answer the information button of this one.
    m_CollectibleId.clear();
    m_IsCollectiblePoster = false;
    // A resize still waiting from an earlier push is stopped, so that at most one runs on the
    // rebuilt list.
    if (m_ResizeRoutine.IsRunning())
        StopCoroutine(m_ResizeRoutine);
    ClearRewardsList();
    Engine::Transform* list = m_RewardsList.Get();

    const QSDK::JSONNode uniqueItems = ArrayOf(node, "unique_items");
    // This choice reaches further than the heading: when the event lists unique items, the
    // milestone loop adds tiles for managers only, and other rewards get none.
    const bool hasUniqueItems = uniqueItems != nullptr && uniqueItems.GetChildCount() > 0;
    LocToText* title = m_RewardsTitle.Get();
    LocToText* desc = m_RewardsDesc.Get();
    if (title != nullptr)
        title->SetTextById(hasUniqueItems ? UniqueItemsTitleKey : RewardsTitleKey);
    if (desc != nullptr)
        desc->SetTextById(hasUniqueItems ? UniqueItemsDescKey : RewardsDescKey);
    if (hasUniqueItems)
    {
        const QSDK::JSONNode entries = GameManager::GetTuning("game").Get("EventUniqueItems");
        for (int i = 0; i < uniqueItems.GetChildCount(); ++i)
        {
            const QSDK::JSONNode key = uniqueItems.Get(i);
            // An entry that is not a string or has no tuning is logged and skipped, and the rest
            // of the list is still shown.
            if (!key.IsString() || !IsObject(entries) || !entries.HasKey(key.GetString()))
            {
                GameDebug::LogWarning("EventStartedDisplay: the unique item " + key.WriteJson(false) +
                                      " of the event " + m_EventKey +
                                      " is not in tuning \"game\" EventUniqueItems; it is not shown");
                continue;
            }
            Engine::GameObject* prefab = m_UniqueItemPrefab.Get();
            // Without the template or the list no later item could be made either, so the loop
            // ends here instead of skipping one item.
            if (prefab == nullptr || list == nullptr)
                break;
            Engine::GameObject* made = Engine::Instantiate(prefab, list);
            made->SetName(key.GetString());
            made->SetActive(true);
            if (auto* tile = made->GetComponent<EventUniqueItem>())
                tile->SetItem(key.GetString(), entries.Get(key.GetString()));
        }
    }

    const std::string boostType = StringOf(node, "event_boost_type");
    // One tile for each reward id, so that repeats can raise a quantity. The map lives for one
    // push, and its value is null when the template has no MilestoneReward component, which is why
    // a found entry is still checked before use.
    std::map<std::string, MilestoneReward*> tiles;
    // Returns null both when nothing could be made and when the new object lacks the component. In
    // the second case the id is recorded all the same, so a repeat does not make another object.
    const auto makeTile = [&](const std::string& rewardID) -> MilestoneReward*
    {
        Engine::GameObject* prefab = m_RewardPrefab.Get();
        if (prefab == nullptr || list == nullptr)
            return nullptr;
        Engine::GameObject* made = Engine::Instantiate(prefab, list);
        made->SetName(rewardID);
        made->SetActive(true);
        MilestoneReward* tile = made->GetComponent<MilestoneReward>();
        tiles[rewardID] = tile;
        return tile;
    };
    const QSDK::JSONNode milestones = ArrayOf(node, "milestones");
    const int count = milestones != nullptr ? milestones.GetChildCount() : 0;
    // The index of the milestone that supplies the grand prize. With 5 milestones it is 4, so
    // milestones 0 to 3 make tiles; with none it is -1 and the loop does not run.
    const int last = count - 1;
    for (int m = 0; m < count; ++m)
    {
        const QSDK::JSONNode rewards = QSDK::Plugin::CallQSDKFunction("GetEventMilestoneRewards", m_EventKey,
                                                                      static_cast<std::int64_t>(m))
                                           .GetJSONNode();
        // A milestone without a list is skipped. If it is the last one, no grand prize is set,
        // both prize ids stay empty and the information button does nothing.
        if (rewards == nullptr || !rewards.IsValid() || !rewards.IsArray())
        {
            GameDebug::LogWarning("EventStartedDisplay: no reward list for milestone " + std::to_string(m) +
                                  " of the event " + m_EventKey);
            continue;
        }
        for (int i = 0; i < rewards.GetChildCount(); ++i)
        {
            const QSDK::JSONNode entry = rewards.Get(i);
            if (!entry.IsString())
                continue;
            const std::string r = entry.GetString();
            const bool isManager = r.starts_with(MANAGER_PREFIX);
            std::string shown = r;
            // Looked up before any tile is made for this entry, so it tells whether an earlier
            // entry had the same id.
            const auto found = tiles.find(r);
            MilestoneReward* tile = found != tiles.end() ? found->second : nullptr;
            if (isManager)
            {
                shown = ShownManagerID(catalogItems, r);
                // A manager gets one tile however often it is listed; repeats add no quantity. The
                // tile receives its map before Initialize and is looked up by the shown id, but is
                // stored and initialized under the reward id.
                if (m != last && found == tiles.end())
                    if (MilestoneReward* made = makeTile(r))
                    {
                        made->SetManagerMap(ManagerMap(shown));
                        made->Initialize(r, Catalog::GetItem(r), boostType, "");
                    }
            }
            else if (!hasUniqueItems && IsObject(catalogItems) && catalogItems.HasKey(r) &&
                     catalogItems.Get(r).HasKey("Type"))
            {
                const QSDK::JSONNode catalogEntry = catalogItems.Get(r);
                const std::string type = StringOf(catalogEntry, "Type");
                const std::shared_ptr<CatalogItem> item = Catalog::GetItem(r);
                if (type == "Boost" || type == CatalogItem::TYPE_COLLECTIBLE)
                {
                    // The first appearance makes the tile and each later one adds 1. An id in
                    // milestones 0 and 2 therefore gives one tile with 1 added to it. In the last
                    // milestone a known id still adds to its tile, but a new id makes none.
                    if (found != tiles.end())
                    {
                        if (tile != nullptr)
                            tile->AddQuantityOtherReward(r, 1);
                    }
                    else if (m != last)
                        if (MilestoneReward* made = makeTile(r))
                            made->Initialize(r, item, type == "Boost" ? boostType : std::string(), "");
                }
                else if (type == CatalogItem::TYPE_CURRENCY)
                {
                    std::string currency;
                    std::int32_t amount = 0;
                    // Read ahead of the tile checks because both paths need it: a new tile is
                    // initialized with the currency's name, and a repeat adds the amount. If the
                    // id "gems_2400" holds 2400 gems, its second appearance adds 2400 to the tile
                    // kept under "gems_2400".
                    if (!CurrencyOf(catalogEntry, currency, amount))
                        GameDebug::LogWarning("EventStartedDisplay: the currency reward \"" + r +
                                              "\" has no amounts; it makes no tile");
                    else if (found != tiles.end())
                    {
                        if (tile != nullptr)
                            tile->AddQuantityOtherReward(currency, amount);
                    }
                    else if (m != last)
                        if (MilestoneReward* made = makeTile(r))
                            made->Initialize(currency, item, "", "");
                }
            }
            // Runs for each text entry of the last milestone, so with several rewards there the
            // final one remains as the grand prize.
            if (m == last)
                SetGrandPrize(r, shown, isManager);
        }
    }

    // Started after all tiles are in place, because the width is taken from the last child.
    if (list != nullptr && list->GetChildCount() > 0)
        m_ResizeRoutine = StartCoroutine(ResizeRewardsList());
    // Done after the loop, when the grand prize is settled; inside it, an entry that is replaced
    // later could fill the preferences.
    if (const MapsTuning::Manager* manager = GrandPrizeManager())
        if (ManagerPreferences* preferences = m_ManagerPreferences.Get())
            preferences->Initialize(manager->Prefs(), manager, nullptr);
    SetText(m_EventName, LocalizationManager::Get(StringOf(node, "title")));
    SetText(m_ButtonText,
            LocalizationManager::Get(TutorialManager::Instance().IsTutorialComplete("Tutorial_EventStarted")
                                         ? "ENTER_CAMEL"
                                         : "CONTINUE"));
    // Sets the countdown now, so the first frame does not show the time left of an earlier event.
    Update();
}

// Fills the prize area either for a manager or for a collectible, and clears the fields of the
// other kind, since OnInfoButtonTapped and OnPopOut decide by which id is filled. For a manager
// shownID is the id from the catalog entry; for other rewards it equals rewardID.
void EventStartedDisplay::SetGrandPrize(const std::string& rewardID, const std::string& shownID,
                                        bool isManager)
{
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(rewardID);
    SetText(m_GrandPrizeName, item->Name());
    if (isManager)
    {
        m_ManagerID.clear();
        m_ManagerMap = ManagerMap(shownID);
        m_CollectibleId.clear();
        m_IsCollectiblePoster = false;
        SetText(m_AvailabilityInfoText, LocalizationManager::Get("MYTHIC_MANAGER"));
        SetText(m_TopBannerText, LocalizationManager::Get("UNLOCK_MYTHIC_MANAGER"));
        const MapsTuning::Manager* manager =
            m_ManagerMap != nullptr ? m_ManagerMap->GetManager(shownID) : nullptr;
        // Here both ids stay empty, so the information button has nothing to open, and the catalog
        // picture takes the place of the portrait and preferences.
        if (manager == nullptr)
        {
            GameDebug::LogWarning("EventStartedDisplay: the grand prize manager \"" + shownID +
                                  "\" of the event " + m_EventKey +
                                  " is on neither the event map nor the current map; its catalog " +
                                  "picture is shown");
            SetShown(m_ManagerPreferences, false);
            SetShown(m_PegPersonPortrait, false);
            SetPicture(m_CollectibleImage.Get(), FromAssets(m_CatalogAssetLookup.Get(), item->Icon()));
            return;
        }
        // Stored only once the manager is known to be on m_ManagerMap, which is what
        // GrandPrizeManager relies on.
        m_ManagerID = shownID;
        SetShown(m_ManagerPreferences, true);
        SetShown(m_CollectibleImage, false);
        if (Engine::Sprite* portrait = FromSprites(m_ManagerIcons.Get(), manager->PortraitID()))
            SetPicture(m_PegPersonPortrait.Get(), portrait);
        return;
    }
    m_ManagerID.clear();
    m_ManagerMap = nullptr;
    m_CollectibleId = shownID;
    m_IsCollectiblePoster = false;
    // Posters are recognised by collectible type. Other collectibles take their two labels from
    // the category in the "collectibles" tuning.
    if (CollectiblesManager::GetCollectibleType(shownID) == "posters")
    {
        m_IsCollectiblePoster = true;
        SetText(m_AvailabilityInfoText, LocalizationManager::Get("MYTHIC_POSTER"));
        SetText(m_TopBannerText, LocalizationManager::Get("UNLOCK_MYTHIC_POSTER"));
    }
    else
    {
        const std::string category = StringOf(
            GameManager::GetTuning("collectibles").Get({"global_upgrades", "Items", shownID.c_str()}),
            "catagory");
        if (category == "Cars")
        {
            SetText(m_AvailabilityInfoText, LocalizationManager::Get("SPECIAL_CAR"));
            SetText(m_TopBannerText, LocalizationManager::Get("UNLOCK_SPECIAL_CAR"));
        }
        else if (category == "Customers")
        {
            SetText(m_AvailabilityInfoText, LocalizationManager::Get("RARE_CUSTOMER"));
            SetText(m_TopBannerText, LocalizationManager::Get("UNLOCK_RARE_CUSTOMER"));
        }
    }
    SetShown(m_ManagerPreferences, false);
    SetShown(m_PegPersonPortrait, false);
    Engine::UI::Image* image = m_CollectibleImage.Get();
    if (image == nullptr)
        return;
    image->GetGameObject()->SetActive(true);
    if (Engine::Sprite* sprite = FromAssets(m_CollectiblesIconsAssets.Get(), shownID))
        image->SetSprite(sprite);
}

Engine::Coroutine EventStartedDisplay::ResizeRewardsList()
{
    // Waits a frame so that the new tiles' positions and widths are not read in the same step that
    // made them. The list may have gone or been emptied meanwhile, hence the fresh lookup and
    // check afterwards.
    co_await Engine::NextFrame{};
    Engine::Transform* list = m_RewardsList.Get();
    if (list == nullptr || list->GetChildCount() == 0)
        co_return;
    Engine::UI::RectTransform* strip = Engine::UI::RectTransform::Of(list->GetGameObject());
    Engine::UI::RectTransform* lastChild =
        Engine::UI::RectTransform::Of(list->GetChild(list->GetChildCount() - 1)->GetGameObject());
    if (strip == nullptr || lastChild == nullptr)
        co_return;
    // The position is taken as the tile's middle, so half the width is added. A last tile at x 900
    // that is 200 wide ends at 1000: a strip of 800 grows to 1000, and one of 1200 stays as it is.
    const float rightEdge = lastChild->GetAnchoredPosition().x + lastChild->GetWidth() / 2.0f;
    if (strip->GetWidth() < rightEdge)
        strip->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Horizontal, rightEdge);
}

void EventStartedDisplay::Update()
{
    // Nothing to count down before the first push has set the key and the format text.
    if (m_EventKey.empty() || m_TimerStr.empty())
        return;
    const std::int64_t seconds = EventsManager::TimeUntilEnd(m_EventKey);
    SetText(m_EventTimerText,
            StringExtension::FormatSafe(m_TimerStr, TimerUtils::TimeSpanToStringModified(
                                                        TimeSpan::FromWholeSeconds(seconds), false)));
}

void EventStartedDisplay::EnterButtonPressed()
{
    const bool leaderboard = EventsManager::IsInEventLeaderboard(m_EventKey);
    const char* tutorial = leaderboard ? "Tutorial_MidWeekEventStarted" : "Tutorial_EventStarted";
    const char* tutorialA = leaderboard ? "Tutorial_MidWeekEventStarted_A" : "Tutorial_EventStarted_A";
    const TutorialManager& tutorials = TutorialManager::Instance();
    // Either variant of the tutorial is enough to go on. With neither complete, the button just
    // closes and the callback is kept, so OnPopOut runs it instead of the map being switched here.
    if (!tutorials.IsTutorialComplete(tutorial) && !tutorials.IsTutorialComplete(tutorialA))
    {
        Close();
        return;
    }
    // Dropped before Close, because entering the event replaces what the callback would have done.
    // The key is copied next, so that code run by Close cannot change the destination.
    m_CloseCallback = nullptr;
    const std::string eventKey = m_EventKey;
    Close();
    if (MapLoader* loader = MapLoader::Instance())
        loader->SwitchToEvent(eventKey);
}

void EventStartedDisplay::OnInfoButtonTapped()
{
    if (m_ManagerID.empty() && m_CollectibleId.empty())
        return;
    // Must be set before Close, as OnPopOut reads it to choose between the information screen and
    // the callback.
    m_displayRewardInfo = true;
    Close();
}

void EventStartedDisplay::OnClose()
{
    // Raised on each close, including the one that makes room for an information screen.
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    ScreenBase::OnClose();
}

void EventStartedDisplay::OnPopOut()
{
    ScreenBase::OnPopOut();
    if (!m_displayRewardInfo)
    {
        // Moved out and cleared before the call, so a callback that starts a new presentation can
        // store another one without losing it. On the information path below it is left alone and
        // runs after a later ordinary close.
        std::function<void()> callback = std::move(m_CloseCallback);
        m_CloseCallback = nullptr;
        if (callback)
            callback();
        return;
    }
    m_displayRewardInfo = false;
    // The information screen holds this callback while the presentation is closed, and the display
    // may be destroyed by then; a weak reference turns that case into no action.
    Engine::WeakRef<EventStartedDisplay> self(this);
    const std::function<void()> pushAgain = [self]
    {
        if (EventStartedDisplay* display = self.Get())
            display->PushAgain();
    };
    if (!m_ManagerID.empty())
    {
        const std::shared_ptr<MapsTuning::Map>& current = MapsTuning::CurrentMap();
        ScreenIDObject* info = m_ManagerInfo.Get();
        if (info == nullptr || current == nullptr || current->GetManager(m_ManagerID) == nullptr)
        {
            // The information screen shows the current map's managers only.
            GameDebug::LogWarning("EventStartedDisplay: the manager \"" + m_ManagerID +
                                  "\" is not on the current map; the presentation comes back");
            // Nothing else would bring the presentation back, since its callback has not run and
            // no information screen is there to call pushAgain.
            pushAgain();
            return;
        }
        // The values go in as pairs of name and value; pushAgain under "RewardCloseCallback" is
        // what leads back here.
        info->Show({std::string("ManagerID"), m_ManagerID, std::string("RewardReceived"), false,
                    std::string("EventReward"), true, std::string("RewardCloseCallback"), pushAgain});
        return;
    }
    // These values have no names, so their order carries the meaning and must match what the card
    // reads. Without a card the presentation returns at once.
    if (ScreenIDObject* card = m_CollectibleInfoDisplay.Get())
        card->Show({m_CollectibleId, static_cast<CollectibleItem*>(nullptr), std::string("0"),
                    m_IsCollectiblePoster, true, pushAgain});
    else
        pushAgain();
}

void EventStartedDisplay::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<EventStartedDisplay>("EventStartedDisplay"))
        .Field("m_ManagerIcons", &EventStartedDisplay::m_ManagerIcons)
        .Field("m_CollectiblesIconsAssets", &EventStartedDisplay::m_CollectiblesIconsAssets)
        .Field("m_CatalogAssetLookup", &EventStartedDisplay::m_CatalogAssetLookup)
        .Field("m_ManagerInfo", &EventStartedDisplay::m_ManagerInfo)
        .Field("m_CollectibleInfoDisplay", &EventStartedDisplay::m_CollectibleInfoDisplay)
        .Field("m_EventName", &EventStartedDisplay::m_EventName)
        .Field("m_TopBannerText", &EventStartedDisplay::m_TopBannerText)
        .Field("m_AvailabilityInfoText", &EventStartedDisplay::m_AvailabilityInfoText)
        .Field("m_ButtonText", &EventStartedDisplay::m_ButtonText)
        .Field("m_EventTimerText", &EventStartedDisplay::m_EventTimerText)
        .Field("m_GrandPrizeName", &EventStartedDisplay::m_GrandPrizeName)
        .Field("m_PegPersonPortrait", &EventStartedDisplay::m_PegPersonPortrait)
        .Field("m_CollectibleImage", &EventStartedDisplay::m_CollectibleImage)
        .Field("m_ManagerPreferences", &EventStartedDisplay::m_ManagerPreferences)
        .Field("m_RewardsTitle", &EventStartedDisplay::m_RewardsTitle)
        .Field("m_RewardsDesc", &EventStartedDisplay::m_RewardsDesc)
        .Field("m_RewardsList", &EventStartedDisplay::m_RewardsList)
        .Field("m_RewardPrefab", &EventStartedDisplay::m_RewardPrefab)
        .Field("m_UniqueItemPrefab", &EventStartedDisplay::m_UniqueItemPrefab);
    // Registered by name next to the fields. A string changed here no longer matches users of the
    // old name, even though the code still compiles.
    Engine::UI::EventMethodRegistry::Register<EventStartedDisplay>("EnterButtonPressed",
                                                                   &EventStartedDisplay::EnterButtonPressed);
    Engine::UI::EventMethodRegistry::Register<EventStartedDisplay>("OnInfoButtonTapped",
                                                                   &EventStartedDisplay::OnInfoButtonTapped);
    Engine::UI::EventMethodRegistry::Register<EventStartedDisplay>("Close", &EventStartedDisplay::Close);
}
