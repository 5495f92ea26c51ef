#pragma once

// EventCardPictures: the pictures an event card and the event start popup share: the event map's
// picture (tuning "maps".<the node's "tuning">."Image" in the map icon lookup) and the first reward of
// a unique milestone ("GetEventMilestoneRewards"(key, index), element 0, as a catalog item).
//
// A manager reward's portrait is looked up among the event map's managers (MapsTuning::GetMap of the
// event key and the node's "tuning"): both views are shown off the event map, where the current
// map's managers do not hold the event's managers.
//
//   EventCardPictures::Lookups lookups{catalog, collectibles, maps, managers};
//   EventCardPictures::SetMapPicture(lookups, mapImage, node);
//   EventCardPictures::SetRewardPicture(lookups, key, node, milestones, 0, image0, outline0, false);

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
} // namespace Engine::UI
class SpriteAssetLookup;
class SpriteLookup;

class EventCardPictures
{
public:
    struct Lookups
    {
        SpriteAssetLookup* Catalog = nullptr;
        SpriteAssetLookup* Collectibles = nullptr;
        SpriteLookup* Maps = nullptr;
        SpriteLookup* Managers = nullptr;
    };

    EventCardPictures() = delete;

    // Reads of an event node that may be a handle without a node (an unknown event): every key of such
    // a node reads as absent.
    static bool IsObject(const QSDK::JSONNode& node);
    static std::string StringOf(const QSDK::JSONNode& node, const char* key);
    static std::optional<std::int64_t> NumberOf(const QSDK::JSONNode& node, const char* key);

    // The node's "unique_milestones" (integers only; anything else reads as none).
    static std::vector<std::int64_t> UniqueMilestones(const QSDK::JSONNode& eventTuning);
    // Leaves the image as it was when the map or its picture is not found.
    static void SetMapPicture(const Lookups& lookups, Engine::UI::Image* mapImage,
                              const QSDK::JSONNode& eventTuning);
    // Reward picture i: hidden (with its outline) past the milestones' end; shown with the reward's
    // sprite when one is found, else left as it was. The card (strictManagers false) logs the box and
    // boost types it has no picture for; the popup (strictManagers true) warns for a manager found
    // nowhere or without a portrait and hides the picture.
    static void SetRewardPicture(const Lookups& lookups, const std::string& eventKey,
                                 const QSDK::JSONNode& eventTuning,
                                 const std::vector<std::int64_t>& milestones, std::size_t i,
                                 Engine::UI::Image* image, Engine::UI::Image* outline, bool strictManagers);

private:
    static Engine::Sprite* ManagerPortrait(const Lookups& lookups, const std::string& eventKey,
                                           const QSDK::JSONNode& eventTuning, const std::string& managerID,
                                           bool strict, bool& failed);
};
