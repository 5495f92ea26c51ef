#pragma once

// EventUniqueItem: the tile of one of an event's unique items in the started-event presentation: its
// picture, loaded on demand, its caption and its premium banner. The item's entry comes from tuning
// "game"."EventUniqueItems".<key>: "DisplayNameLocKey" (the caption's text id), "IsPremium" (bool,
// optional) and "Asset" (optional: the picture's asset key in place of the lookup's).
//
//   tile->SetItem("ev_trophy", GameManager::GetTuning("game").Get({"EventUniqueItems", "ev_trophy"}));
//
// The picture loads across frames while the loading indicator shows; a new SetItem stops the load
// still running. Without asset bundles (no asset manager), for a key with no asset, or when the load
// fails, the indicator is hidden and no picture is shown.

#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class Image;
} // namespace Engine::UI
class LocToText;
class SpriteAssetLookup;

class EventUniqueItem final : public Engine::Behaviour
{
public:
    static constexpr const char* IS_PREMIUM = "IsPremium";
    static constexpr const char* ASSET = "Asset";
    static constexpr const char* BUNDLE = "Bundle";

    void SetItem(const std::string& itemKey, const QSDK::JSONNode& itemTuning);

    const std::string& ItemKey() const { return m_ItemKey; }
    // Whether a picture load is still running.
    bool IsLoading() const { return m_LoadRoutine.IsRunning(); }

    // Registers the component type "EventUniqueItem" and its fields.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_UniqueItemLookup;
    Engine::WeakRef<Engine::UI::Image> m_Image;
    Engine::WeakRef<Engine::GameObject> m_Loading;
    Engine::WeakRef<LocToText> m_LocalizedText;
    Engine::WeakRef<Engine::GameObject> m_PremiumBanner;

private:
    Engine::Coroutine LoadItem(std::string itemKey, QSDK::JSONNode itemTuning);
    // Hides the indicator and shows the sprite, or no picture without one.
    void ShowPicture(Engine::Sprite* sprite);

    std::string m_ItemKey;
    Engine::RoutineHandle m_LoadRoutine;
};
