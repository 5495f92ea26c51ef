/*
 * Turns an event's tuning node into pictures on the caller's images: the map picture, and the
 * sprite for a milestone's first reward. The JSON readers reduce missing or mistyped data to empty
 * results, so the picture methods test one value instead of several failures. SetRewardPicture
 * goes from milestone to catalog item to sprite, with ManagerPortrait as a detour for manager
 * rewards, and assigns a sprite only once one is found. No state is kept between calls; lookups,
 * node and milestones come from the caller.
 */
#include "events/EventCardPictures.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"

namespace
{
// Gives nullptr alike for a null lookup, an empty key and an unknown key, so callers can chain
// lookups and test the result once.
Engine::Sprite* FindAsset(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty() && lookup->ContainsKey(key))
        lookup->TryGetValue(key, sprite);
    return sprite;
}

// Switches the image's whole game object, not just the picture, so its children go with it; a null
// image is skipped.
void SetShown(Engine::UI::Image* image, bool shown)
{
    if (image != nullptr)
        image->GetGameObject()->SetActive(shown);
}
} // namespace

bool EventCardPictures::IsObject(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && node.IsObject();
}

// An empty result can mean no object, no such key, a value of another kind or a string that is
// really empty; callers treat these alike.
std::string EventCardPictures::StringOf(const QSDK::JSONNode& node, const char* key)
{
    if (!IsObject(node))
        return {};
    const QSDK::JSONNode value = node.Get(key);
    return value.IsValid() && value.IsString() ? value.GetString() : std::string();
}

// Unlike StringOf, keeps absent apart from present: a stored 0 comes back as 0, a missing or
// non-numeric value as nullopt.
std::optional<std::int64_t> EventCardPictures::NumberOf(const QSDK::JSONNode& node, const char* key)
{
    if (!IsObject(node))
        return std::nullopt;
    const QSDK::JSONNode value = node.Get(key);
    if (!value.IsValid() || !value.IsNumber())
        return std::nullopt;
    return value.GetLong();
}

std::vector<std::int64_t> EventCardPictures::UniqueMilestones(const QSDK::JSONNode& eventTuning)
{
    std::vector<std::int64_t> milestones;
    if (!IsObject(eventTuning))
        return milestones;
    const QSDK::JSONNode list = eventTuning.Get("unique_milestones");
    if (!list.IsValid() || !list.IsArray())
        return milestones;
    // Entries that are not numbers are skipped and the rest close up: [10, "x", 30] gives {10,
    // 30}, so reward picture 1 then belongs to 30. Indexes used later refer to this filtered list,
    // not to the JSON array.
    for (int i = 0; i < list.GetChildCount(); ++i)
        if (const QSDK::JSONNode entry = list.Get(i); entry.IsNumber())
            milestones.push_back(entry.GetLong());
    return milestones;
}

void EventCardPictures::SetMapPicture(const Lookups& lookups, Engine::UI::Image* mapImage,
                                      const QSDK::JSONNode& eventTuning)
{
    const std::string tuningKey = StringOf(eventTuning, "tuning");
    if (tuningKey.empty() || mapImage == nullptr || lookups.Maps == nullptr)
        return;
    // The node's "tuning" names a row of the "maps" tuning, and that row's "Image" is the key into
    // the map icon lookup.
    const QSDK::JSONNode map = GameManager::GetTuning("maps").Get(tuningKey);
    if (!IsObject(map))
        return;
    Engine::WeakRef<Engine::Sprite> picture;
    if (lookups.Maps->TryGetValue(StringOf(map, "Image"), picture) && picture.Get() != nullptr)
        mapImage->SetSprite(picture.Get());
}

// Returns the portrait or nullptr. The flag failed is only ever raised, and only when strict is
// set, so the caller must start it at false; without strict a miss is silent and the caller may
// try another picture.
Engine::Sprite* EventCardPictures::ManagerPortrait(const Lookups& lookups, const std::string& eventKey,
                                                   const QSDK::JSONNode& eventTuning,
                                                   const std::string& managerID, bool strict, bool& failed)
{
    const std::string tuningKey = StringOf(eventTuning, "tuning");
    const QSDK::JSONNode mapTuning = GameManager::GetTuning("maps").Get(tuningKey);
    const MapsTuning::Manager* manager = nullptr;
    // Both checks come before GetMap because the scene name passed to it is read from the map's
    // tuning row; without that row the manager counts as not found.
    if (!tuningKey.empty() && IsObject(mapTuning))
        if (std::shared_ptr<MapsTuning::Map> map =
                MapsTuning::GetMap(eventKey, tuningKey, StringOf(mapTuning, "Scene")))
            manager = map->GetManager(managerID);
    if (manager == nullptr)
    {
        if (strict)
        {
            GameDebug::LogWarning("EventStartPopup: the manager \"" + managerID +
                                  "\" is not on the map of the event " + eventKey +
                                  "; its reward picture is hidden");
            failed = true;
        }
        return nullptr;
    }
    Engine::WeakRef<Engine::Sprite> portrait;
    if (lookups.Managers != nullptr && lookups.Managers->TryGetValue(manager->PortraitID(), portrait) &&
        portrait.Get() != nullptr)
        return portrait.Get();
    if (strict)
    {
        GameDebug::LogWarning("EventStartPopup: no portrait \"" + manager->PortraitID() +
                              "\" for the manager \"" + managerID + "\"; its reward picture is hidden");
        failed = true;
    }
    return nullptr;
}

void EventCardPictures::SetRewardPicture(const Lookups& lookups, const std::string& eventKey,
                                         const QSDK::JSONNode& eventTuning,
                                         const std::vector<std::int64_t>& milestones, std::size_t i,
                                         Engine::UI::Image* image, Engine::UI::Image* outline,
                                         bool strictManagers)
{
    // An event with one milestone still gets asked for picture 1: i = 1 is not below size 1, so
    // both the picture and its outline are hidden.
    if (i >= milestones.size())
    {
        SetShown(image, false);
        SetShown(outline, false);
        return;
    }
    const QSDK::JSONNode rewards =
        QSDK::Plugin::CallQSDKFunction("GetEventMilestoneRewards", eventKey, milestones[i]).GetJSONNode();
    // Only element 0 is used, and it must be a string. An unusable answer leaves both images
    // untouched, which differs from the hiding done for an index past the end.
    if (rewards == nullptr || !rewards.IsValid() || !rewards.IsArray() || rewards.GetChildCount() == 0 ||
        !rewards.Get(0).IsString())
        return;
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(rewards.Get(0).GetString());
    if (item == nullptr)
        return;
    Engine::Sprite* sprite = nullptr;
    const std::string type = item->Type();
    if (type == "Manager")
    {
        const std::vector<std::string> managers = item->Items();
        bool failed = false;
        // A manager item with no contents skips the portrait search and leaves failed at false, so
        // it goes on to the catalog icon even in strict mode.
        if (!managers.empty())
            sprite =
                ManagerPortrait(lookups, eventKey, eventTuning, managers.front(), strictManagers, failed);
        // Returning here keeps the catalog icon below from standing in for a missing portrait in
        // strict mode. Without strict, failed stays false and that icon is the fallback.
        if (failed)
        {
            SetShown(image, false);
            SetShown(outline, false);
            return;
        }
    }
    else if (type == CatalogItem::TYPE_COLLECTIBLE)
    {
        // The item's icon key is tried first, then its own id, within the collectible lookup.
        sprite = FindAsset(lookups.Collectibles, item->Icon());
        if (sprite == nullptr)
            sprite = FindAsset(lookups.Collectibles, item->ItemID());
    }
    else if ((type == "Boost" || type == CatalogItem::TYPE_GACHA) && !strictManagers)
        GameDebug::LogError("Value not supported: " + type);
    // Common fallback for every type that has no sprite yet, including types with no branch above.
    if (sprite == nullptr)
        sprite = FindAsset(lookups.Catalog, item->Icon());
    if (sprite == nullptr)
        return;
    // The outline gets the same sprite as the picture, so the two shapes match; either image may
    // be null.
    for (Engine::UI::Image* shown : {image, outline})
        if (shown != nullptr)
        {
            shown->SetSprite(sprite);
            SetShown(shown, true);
        }
}
