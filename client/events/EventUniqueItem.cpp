/*
 * Fills one tile from an item key and its tuning node. SetItem sets the caption and the premium
 * banner at once and hands the picture to the LoadItem coroutine, whose handle in m_LoadRoutine
 * lets the next call cancel it. Each way LoadItem runs to its end goes through ShowPicture, which
 * takes the loading indicator down again.
 */
#include "events/EventUniqueItem.h"

#include "core/GameDebug.h"
#include "ui/LocToText.h"
#include "world/AssetManager.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"

namespace
{
// A missing node, a missing key and a value that isn't a string all give "", so callers treat an
// empty result as "not set".
std::string StringOf(const QSDK::JSONNode& node, const char* key)
{
    if (node == nullptr || !node.IsValid() || !node.IsObject())
        return {};
    const QSDK::JSONNode value = node.Get(key);
    return value.IsValid() && value.IsString() ? value.GetString() : std::string();
}

// Only a real JSON boolean counts: the text "true" or the number 1 reads as false and leaves the
// banner hidden.
bool IsTrue(const QSDK::JSONNode& node, const char* key)
{
    if (node == nullptr || !node.IsValid() || !node.IsObject() || !node.HasKey(key))
        return false;
    const QSDK::JSONNode value = node.Get(key);
    return value.IsBool() && value.GetBool();
}
} // namespace

void EventUniqueItem::SetItem(const std::string& itemKey, const QSDK::JSONNode& itemTuning)
{
    // Stopped before the new load starts; otherwise a slow load for the previous item could finish
    // last and put its picture on this tile.
    StopCoroutine(m_LoadRoutine);
    m_LoadRoutine = {};
    m_ItemKey = itemKey;
    m_LoadRoutine = StartCoroutine(LoadItem(itemKey, itemTuning));
    if (LocToText* caption = m_LocalizedText.Get())
        caption->SetTextById(StringOf(itemTuning, "DisplayNameLocKey"));
    if (Engine::GameObject* banner = m_PremiumBanner.Get())
        banner->SetActive(IsTrue(itemTuning, IS_PREMIUM));
}

// Both parameters are taken by value because the coroutine outlives SetItem's call and still reads
// itemKey after the load resumes.
Engine::Coroutine EventUniqueItem::LoadItem(std::string itemKey, QSDK::JSONNode itemTuning)
{
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(true);
    // Hidden for the whole load, so a reused tile doesn't show the previous item's picture under
    // the new caption.
    if (Engine::UI::Image* image = m_Image.Get())
        image->GetGameObject()->SetActive(false);
    AssetManager* assets = AssetManager::Instance();
    if (!AssetManager::AssetBundlesEnabled() || assets == nullptr)
    {
        ShowPicture(nullptr);
        co_return;
    }
    std::string assetKey;
    if (SpriteAssetLookup* lookup = m_UniqueItemLookup.Get())
        lookup->Dictionary().TryGetValue(itemKey, assetKey);
    // A non-empty tuning asset wins over the lookup: with "a" in the lookup and "b" in tuning, "b"
    // is loaded. An empty one leaves "a".
    if (const std::string replaced = StringOf(itemTuning, ASSET); !replaced.empty())
        assetKey = replaced;
    if (assetKey.empty())
    {
        GameDebug::LogWarning("EventUniqueItem: no picture asset for the unique item \"" + itemKey + "\"");
        ShowPicture(nullptr);
        co_return;
    }
    const auto request = assets->TryLoadAsync<Engine::World::Sprite>(assetKey);
    co_await request;
    Engine::Sprite* sprite = request->Asset();
    if (sprite == nullptr)
        GameDebug::LogWarning("EventUniqueItem: the picture \"" + assetKey + "\" of the unique item \"" +
                              itemKey + "\" did not load; no picture is shown");
    ShowPicture(sprite);
}

// A null sprite is a normal argument: it clears the old picture and switches the image's object
// off.
void EventUniqueItem::ShowPicture(Engine::Sprite* sprite)
{
    if (Engine::GameObject* loading = m_Loading.Get())
        loading->SetActive(false);
    Engine::UI::Image* image = m_Image.Get();
    if (image == nullptr)
        return;
    image->SetSprite(sprite);
    image->GetGameObject()->SetActive(sprite != nullptr);
}

void EventUniqueItem::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventUniqueItem>("EventUniqueItem")
        .Field("m_UniqueItemLookup", &EventUniqueItem::m_UniqueItemLookup)
        .Field("m_Image", &EventUniqueItem::m_Image)
        .Field("m_Loading", &EventUniqueItem::m_Loading)
        .Field("m_LocalizedText", &EventUniqueItem::m_LocalizedText)
        .Field("m_PremiumBanner", &EventUniqueItem::m_PremiumBanner);
}
