/*
 * Sets up a milestone row from script data, redraws it as milestones are reached, and handles its
 * button. Initialize stores the event key and index, which the script calls then use, loads the
 * backing art and the reward, and ends in Refresh. Refresh updates the completed and claimed flags
 * through UpdateState before it shows or hides anything. A press may claim through EventsManager
 * and always goes on to ShowInfo unless the row is a filler. The item key and type kept by
 * ReadReward decide the icon, the claim's arguments and which information view opens.
 */
#include "events/MilestonePanel.h"

#include "events/EventRewardInfoType.h"
#include "events/EventsManager.h"

#include "collectibles/CollectiblesManager.h"
#include "core/BigNumber.h"
#include "core/GameDebug.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/ToolTipButton.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UIEvent.h"

#include <functional>

namespace
{
// Gives null for a null lookup or an empty key, so callers can pass an unset reference or a
// missing name and test only the result.
Engine::Sprite* FromAssets(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty())
        lookup->TryGetValue(key, sprite);
    return sprite;
}

// Same contract as FromAssets for a table that holds weak references: a key that is found still
// gives null when its sprite no longer exists.
Engine::Sprite* FromSprites(SpriteLookup* lookup, const std::string& key)
{
    Engine::WeakRef<Engine::Sprite> sprite;
    if (lookup != nullptr && !key.empty() && lookup->TryGetValue(key, sprite))
        return sprite.Get();
    return nullptr;
}
} // namespace

// The four count types share the text formatted with no decimals; other types use the general
// format with BigNumber's notation. For example, "StationsOwned" with 25 fills
// "LIMITATION_TEXT_STATIONS" with 25. The threshold passes through a double, which is exact for
// whole numbers up to 2^53.
std::string MilestonePanel::LimitationText(const std::string& thresholdType, std::int64_t threshold)
{
    const std::string n0 = NumberFormat::ToFixed(static_cast<double>(threshold), 0, true);
    if (thresholdType == "UpgradesPurchased")
        return StringExtension::FormatSafe(LocalizationManager::Get("LIMITATION_TEXT_UPGRADES"), n0);
    if (thresholdType == "StationsOwned")
        return StringExtension::FormatSafe(LocalizationManager::Get("LIMITATION_TEXT_STATIONS"), n0);
    if (thresholdType == "ManagersOwned")
        return StringExtension::FormatSafe(LocalizationManager::Get("LIMITATION_TEXT_MANAGERS"), n0);
    if (thresholdType == "CustomersServed")
        return StringExtension::FormatSafe(LocalizationManager::Get("LIMITATION_TEXT_CUSTOMERS"), n0);
    return StringExtension::FormatSafe(LocalizationManager::Get("LIMITATION_TEXT"),
                                       BigNumber(static_cast<double>(threshold)).ToString());
}

void MilestonePanel::SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

void MilestonePanel::Initialize(const std::string& event_key, std::int64_t threshold, int index,
                                int numMilestonesReached, int totalMilestones, const std::string& threshold_type)
{
    // Stored before the branch because SetBGTextures reads m_EventKey for fillers and milestones
    // alike.
    m_EventKey = event_key;
    if (threshold <= 0)
    {
        InitializeDummy(event_key);
        return;
    }
    m_IsFiller = false;
    // InitializeDummy hides the platform, so a row that was a filler needs it switched on again.
    if (Engine::UI::Image* platform = m_RewardPlatform.Get())
        platform->GetGameObject()->SetActive(true);
    SetBGTextures("GetEventMilestoneBackingData", index);
    m_Index = index;
    m_ThresholdType = threshold_type;
    m_TotalMilestoneCount = static_cast<float>(totalMilestones);

    // ReadReward asks the script by m_Index and m_EventKey, so both must be set by now. It also
    // fills m_ItemType, which RewardIcon reads, so the two calls can't change places.
    const std::shared_ptr<CatalogItem> item = ReadReward();
    Engine::Sprite* icon = item != nullptr ? RewardIcon(*item) : nullptr;
    // The tooltip falls back to the item's key when the catalog item names none. The button's id
    // is the row's index, such as "_3". Without an item the tooltip is left as it was.
    if (ToolTipButton* tooltip = m_ToolTipButton.Get(); tooltip != nullptr && item != nullptr)
        tooltip->Initialize("_" + std::to_string(m_Index), item->ToolTip().empty() ? m_ItemKey : item->ToolTip());
    // A null icon is passed on too, so a reward without art doesn't keep the sprite of an earlier
    // set-up.
    if (Engine::UI::Image* image = m_RewardIcon.Get())
        image->SetSprite(icon);
    m_Threshold = threshold;
    // Refresh is virtual and comes last, when the index, item and threshold it may draw from are
    // in place.
    Refresh(numMilestonesReached);
}

// Raising m_IsFiller makes later Refresh and claim calls return at once, so what is hidden here
// stays hidden until Initialize is called with a positive threshold.
void MilestonePanel::InitializeDummy(const std::string& eventKey)
{
    m_IsFiller = true;
    // The index -1 makes SetBGTextures call the script with the event key alone, since a filler
    // has no milestone number to pass.
    SetBGTextures("GetEventDummyMilestoneBackingData", -1);
    if (Engine::UI::Image* platform = m_RewardPlatform.Get())
        platform->GetGameObject()->SetActive(false);
    SetShown(m_ClaimButton, false);
    SetShown(m_Glow, false);
    SetShown(m_AchievedIcons, false);
    (void)eventKey;
}

// Expects an object with a "main" sprite key and an "overlays" array. A negative index is not sent
// to the script; 0 and above goes along as an argument. Data of another form gives the default
// backing and no overlays.
void MilestonePanel::SetBGTextures(const std::string& function, std::int64_t index)
{
    const QSDK::JSONNode data =
        index < 0 ? QSDK::Plugin::CallQSDKFunction(function, m_EventKey).GetJSONNode()
                  : QSDK::Plugin::CallQSDKFunction(function, m_EventKey, index).GetJSONNode();
    SpriteLookup* textures = m_MilestoneRewardTextureAssets.Get();
    if (Engine::UI::Image* backing = m_BackingIcon.Get())
    {
        const std::string main =
            data != nullptr && data.IsObject() && data.Get("main").IsString() ? data.Get("main").GetString() : "";
        Engine::Sprite* sprite = FromSprites(textures, main);
        // An absent "main" and a key the table lacks both end at the "default" entry.
        backing->SetSprite(sprite != nullptr ? sprite : FromSprites(textures, "default"));
    }
    Engine::UI::RectTransform* container = m_OverlayArtContainer.Get();
    if (container == nullptr)
        return;
    Engine::Transform* parent = container->GetTransform();
    // Every child of the container goes, so it should hold nothing but overlays made here. The
    // count is read anew on each pass, and the loop ends because DestroyImmediate removes the
    // child at once; a deferred destroy would never bring it to 0.
    while (parent->GetChildCount() > 0)
        Engine::DestroyImmediate(parent->GetChild(parent->GetChildCount() - 1)->GetGameObject());
    const QSDK::JSONNode overlays = data != nullptr && data.IsObject() ? data.Get("overlays") : QSDK::JSONNode();
    for (int i = 0; overlays != nullptr && overlays.IsArray() && i < overlays.GetChildCount(); ++i)
    {
        const QSDK::JSONNode overlay = overlays.Get(i);
        // Each overlay is an object with one key, the sprite's name, whose value is its position:
        // {"star": [10, -20, 0]} puts the "star" sprite at x 10, y -20, z 0. Elements of another
        // form, or with an unknown sprite, are skipped without a warning.
        if (!overlay.IsObject() || overlay.GetKeys().size() != 1)
            continue;
        const std::string key = overlay.GetKeys().front();
        const QSDK::JSONNode position = overlay.Get(key);
        Engine::Sprite* sprite = FromSprites(textures, key);
        if (sprite == nullptr || !position.IsArray() || position.GetChildCount() != 3)
            continue;
        Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(key, container);
        auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
        image->SetSprite(sprite);
        // Overlays are decoration; as raycast targets they could take presses meant for the row's
        // buttons beneath them.
        image->SetRaycastTarget(false);
        image->SetPreserveAspect(true);
        // The native size is taken from the sprite, so the sprite has to be set first.
        image->SetNativeSize();
        rect->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        // The position is local to the container, so the art moves with the row when the list is
        // laid out.
        rect->GetTransform()->SetLocalPosition({static_cast<float>(position.Get(0).GetDouble()),
                                static_cast<float>(position.Get(1).GetDouble()),
                                static_cast<float>(position.Get(2).GetDouble())});
    }
}

std::shared_ptr<CatalogItem> MilestonePanel::ReadReward()
{
    // Cleared first so that a failed read leaves no item of an earlier set-up; with an empty type,
    // ShowInfo opens nothing.
    m_ItemKey.clear();
    m_ItemType.clear();
    const QSDK::JSONNode rewards =
        QSDK::Plugin::CallQSDKFunction("GetEventMilestoneRewards", m_EventKey, static_cast<std::int64_t>(m_Index))
            .GetJSONNode();
    if (rewards == nullptr || !rewards.IsArray() || rewards.GetChildCount() == 0 || !rewards.Get(0).IsString())
        return nullptr;
    // Only the first id is used; further rewards in the answer have no effect on the row.
    m_ItemKey = rewards.Get(0).GetString();
    std::shared_ptr<CatalogItem> item = Catalog::GetItem(m_ItemKey);
    m_ItemType = item->Type();
    return item;
}

// Relies on m_ItemType, so ReadReward must have run for the same item. Each type looks in its own
// source, and a miss there falls through to the catalog lookup at the end.
Engine::Sprite* MilestonePanel::RewardIcon(const CatalogItem& item) const
{
    Engine::Sprite* icon = nullptr;
    if (m_ItemType == "Boost")
        icon = BoostManager::GetBoostInfo(item.ItemID(), "").Icon;
    else if (m_ItemType == "Gacha" || m_ItemType == "Currency")
        icon = FromAssets(m_CatalogAssetLookup.Get(), item.Icon());
    else if (m_ItemType == "Manager")
    {
        // A manager item names its manager as the first entry of its contents, and the portrait is
        // known only through the current map. With no map, or a manager who belongs to another
        // map, the icon stays null here.
        const std::vector<std::string> contents = item.Items();
        const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        const MapsTuning::Manager* manager =
            !contents.empty() && map != nullptr ? map->GetManager(contents.front()) : nullptr;
        if (manager != nullptr)
            icon = FromSprites(m_ManagerIcons.Get(), manager->PortraitID());
    }
    else if (m_ItemType == "Collectible")
        icon = FromAssets(m_CollectibleIconsAssets.Get(), item.Icon());
    // The last resort looks up the item's id rather than its icon name, and also serves types
    // without a branch above. The result can still be null.
    if (icon == nullptr)
        icon = FromAssets(m_CatalogAssetLookup.Get(), item.ItemID());
    return icon;
}

void MilestonePanel::UpdateState(int numMilestonesReached)
{
    // Indexes start at 0 while the argument is a count: with 3 reached, rows 0, 1 and 2 are
    // completed and row 3 is not.
    m_Completed = m_Index < numMilestonesReached;
    // The script is asked only until it answers true. After that the flag is never lowered here,
    // so later refreshes cost no call.
    if (m_Completed && !m_HasClaimed)
        m_HasClaimed = QSDK::Plugin::CallQSDKFunction("IsMilestoneClaimed", m_EventKey,
                                                      static_cast<std::int64_t>(m_Index))
                           .GetBool();
}

void MilestonePanel::Refresh(int numMilestonesReached)
{
    // The filler row has no milestone: it keeps what its set-up showed.
    if (m_IsFiller)
        return;
    // Must come before the visibility calls, which read the m_HasClaimed it may change.
    UpdateState(numMilestonesReached);
    const bool reached = m_Index < numMilestonesReached;
    const bool next = m_Index == numMilestonesReached;
    SetShown(m_ClaimButton, reached && !m_HasClaimed);
    SetShown(m_AchievedIcons, m_HasClaimed);
    SetShown(m_Glow, next);
    // With 3 reached, row 2 shows its claim button or its claimed marks, row 3 glows in the
    // default tint, and row 4 is the first with the disabled tint.
    const Engine::Color tint = m_Index > numMilestonesReached ? m_RewardPlatformDisabledColor
                                                              : m_RewardPlatformDefaultColor;
    if (Engine::UI::Image* platform = m_RewardPlatform.Get())
        platform->SetColor(tint);
    if (Engine::UI::Image* icon = m_RewardIcon.Get())
        icon->SetColor(tint);
}

void MilestonePanel::OnMilestoneClaimPressed()
{
    if (m_IsFiller)
        return;
    if (!m_HasClaimed)
    {
        // The script is asked again before claiming, since the answer may have changed after the
        // last refresh; a milestone it already reports as claimed is not claimed twice.
        m_HasClaimed =
            QSDK::Plugin::CallQSDKFunction("IsMilestoneClaimed", m_EventKey, static_cast<std::int64_t>(m_Index))
                .GetBool();
        // m_Completed dates from the last UpdateState, so a press on a milestone not yet reached
        // skips the claim and only shows the information.
        if (!m_HasClaimed && m_Completed)
        {
            const bool sent = EventsManager::ClaimMilestoneReward(m_EventKey, m_ItemKey, m_ItemType, m_Index, true,
                                                                  m_ThresholdType, [] {});
            // A claim that was not sent leaves the milestone as the script holds it.
            m_HasClaimed = sent || QSDK::Plugin::CallQSDKFunction("IsMilestoneClaimed", m_EventKey,
                                                                  static_cast<std::int64_t>(m_Index))
                                       .GetBool();
            // The count is fetched afresh, and the virtual call lets a derived row redraw itself
            // in its own way after the shared claim.
            Refresh(static_cast<int>(EventsManager::GetNumMilestonesReached(m_EventKey)));
        }
    }
    // Runs after the claim so that the views below see the final m_HasClaimed and can tell a
    // received reward from a preview.
    ShowInfo();
}

// Picks the view by item type. Types without a branch, such as "Gacha" and "Currency", open
// nothing, and neither does a row whose reward could not be read.
void MilestonePanel::ShowInfo()
{
    if (m_ItemType == "Manager")
    {
        const std::shared_ptr<CatalogItem> item = Catalog::GetItem(m_ItemKey);
        const std::vector<std::string> contents = item->Items();
        const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        const bool onMap = !contents.empty() && map != nullptr && map->GetManager(contents.front()) != nullptr;
        ScreenIDObject* info = m_ManagerInfo.Get();
        // The manager screen opens only for a manager of the current map. It also stays shut while
        // a completed milestone is unclaimed, which happens after a claim that was not sent.
        // Passing this test guarantees that contents has a first entry.
        if (!onMap || info == nullptr || (m_Completed && !m_HasClaimed))
            return;
        // The list alternates names and values, so an entry must be added or removed as a pair.
        info->Show({std::string("ManagerID"), contents.front(), std::string("RewardReceived"), m_HasClaimed,
                    std::string("EventReward"), true, std::string("MilestoneLimitation"),
                    LimitationText(m_ThresholdType, m_Threshold), std::string("RewardCloseCallback"),
                    std::function<void()>([] {})});
    }
    else if (m_ItemType == "Boost")
    {
        // The same event serves both cases; the info type tells whether the boost has been
        // received or is only being previewed.
        EventManager::Raise(GameEvents::EventRewardInfoEvent(
            m_ItemKey, Catalog::GetItem(m_ItemKey), m_Threshold,
            m_HasClaimed ? EventRewardInfoType::EventReward_Received : EventRewardInfoType::EventReward_Info,
            m_ThresholdType, [] {}));
    }
    else if (m_ItemType == "Collectible")
    {
        ScreenManager* screens = ScreenManager::Instance();
        ScreenIDObject* card = m_CollectibleInfoScreen.Get();
        if (screens == nullptr || card == nullptr)
            return;
        // The fourth value tells whether the collectible is of the "posters" type.
        screens->PushEventRewardPopup(card, {m_ItemKey, std::any(), std::string("0"),
                                             CollectiblesManager::GetCollectibleType(m_ItemKey) == "posters",
                                             true});
    }
}

void MilestonePanel::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<MilestonePanel>("MilestonePanel");
    // The fields shared with derived rows are added by RegisterRowFields, a template over the
    // builder's type so that another row class can reuse it. The fields listed here belong to this
    // row alone.
    RegisterRowFields(builder)
        .Field("m_MilestoneRewardTextureAssets", &MilestonePanel::m_MilestoneRewardTextureAssets)
        .Field("m_AchievedIcons", &MilestonePanel::m_AchievedIcons)
        .Field("m_BackingIcon", &MilestonePanel::m_BackingIcon)
        .Field("m_RewardIcon", &MilestonePanel::m_RewardIcon)
        .Field("m_ToolTipButton", &MilestonePanel::m_ToolTipButton)
        .Field("m_ClaimButton", &MilestonePanel::m_ClaimButton)
        .Field("m_OverlayArtContainer", &MilestonePanel::m_OverlayArtContainer)
        .Field("m_RewardPlatform", &MilestonePanel::m_RewardPlatform)
        .Field("m_RewardPlatformDefaultColor", &MilestonePanel::m_RewardPlatformDefaultColor)
        .Field("m_RewardPlatformDisabledColor", &MilestonePanel::m_RewardPlatformDisabledColor);
    // The method is registered under a string name for UI events, so renaming it here would break
    // scene buttons that refer to the old name.
    Engine::UI::EventMethodRegistry::Register<MilestonePanel>("OnMilestoneClaimPressed",
                                                              &MilestonePanel::OnMilestoneClaimPressed);
}
