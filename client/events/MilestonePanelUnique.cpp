/*
 * Fills and refreshes one large reward row of the milestones screen. Initialize stores the
 * milestone's values, takes the catalog item from ReadReward and branches on m_ItemType to work
 * out the name, the rarity text and colour, and which of two containers is shown. It ends in
 * Refresh, which is enough on its own when just the number of reached milestones changes.
 * RarityTextID and TintRarity turn a rarity name into a text key and a colour. The text, image and
 * button references are weak and are tested before use, so a part that is not there is skipped.
 */
#include "events/MilestonePanelUnique.h"

#include "boot/GameManager.h"
#include "collectibles/CollectiblesManager.h"
#include "core/BigNumber.h"
#include "core/GameDebug.h"
#include "core/StringExtension.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "qsdk/JSONNode.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ToolTipButton.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

// The comparison is exact and case-sensitive: "Rare" with poster true gives "RARE_POSTER", while
// "rare" with poster false falls through to "COMMON_GU". Initialize passes the result to
// LocalizationManager::Get, so it is a key and not the text to show.
std::string MilestonePanelUnique::RarityTextID(const std::string& rarity, bool poster)
{
    const char* prefix = rarity == "Mythic" ? "MYTHIC" : rarity == "Legendary" ? "LEGENDARY"
                                                   : rarity == "Rare"        ? "RARE"
                                                                             : "COMMON";
    return std::string(prefix) + (poster ? "_POSTER" : "_GU");
}

// Returns quietly when the image or the lookup is not set. A rarity that the lookup does not know
// is logged, and the image keeps the colour it had.
void MilestonePanelUnique::TintRarity(const std::string& rarity)
{
    Engine::UI::Image* image = m_ItemRarity.Get();
    RarityLookup* lookup = m_RarityLookup.Get();
    Engine::WeakRef<Rarity> found;
    if (image == nullptr || lookup == nullptr)
        return;
    // Both tests are needed: the lookup fills a weak reference, which can be empty even when the
    // key was found.
    if (lookup->TryGetValue(rarity, found) && found.Get() != nullptr)
        image->SetColor(found.Get()->Color());
    else
        GameDebug::LogWarning("MilestonePanelUnique: no rarity \"" + rarity + "\" in the rarity lookup");
}

void MilestonePanelUnique::Initialize(const std::string& event_key, std::int64_t threshold, int index,
                                      int numMilestonesReached, int totalMilestones,
                                      const std::string& threshold_type)
{
    m_EventKey = event_key;
    m_IsFiller = false;
    bool poster = false;
    m_Index = index;
    m_ThresholdType = threshold_type;
    m_TotalMilestoneCount = static_cast<float>(totalMilestones);

    // m_ItemKey and m_ItemType are not set in this method and are read only after this call, so it
    // has to stay ahead of the branches below.
    const std::shared_ptr<CatalogItem> item = ReadReward();
    std::string name;
    Engine::Sprite* icon = nullptr;
    if (item != nullptr)
    {
        name = item->Name();
        if (m_ItemType == "Boost")
        {
            // A boost's catalog name is a format: the multiplier and timer texts are filled into
            // it.
            const BoostInfo info = BoostManager::GetBoostInfo(item->ItemID(), "");
            name = StringExtension::FormatSafe(name, info.MultiplierText, info.TimerText);
        }
        else if (m_ItemType == "Manager")
        {
            const std::vector<std::string> contents = item->Items();
            const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
            // The && binds tighter than the ?:, so front() is reached only with a non-empty list
            // and a loaded map. Otherwise manager is null and the row keeps its plain name.
            if (const MapsTuning::Manager* manager =
                    !contents.empty() && map != nullptr ? map->GetManager(contents.front()) : nullptr)
            {
                if (Engine::UI::Text* desc = m_ItemDesc.Get())
                    desc->SetText(LocalizationManager::Get("MYTHIC_MANAGER"));
                if (manager->Rarity() != nullptr)
                    TintRarity(manager->Rarity()->RarityID());
            }
        }
        else if (m_ItemType == "Currency")
            name = BigNumber(static_cast<double>(item->Amount())).ToString(false, false, false) + " " + name;
        else if (m_ItemType == "Collectible")
        {
            // Every collectible uses the poster container, a global upgrade included; isPoster
            // below only decides where the rarity comes from and which text key is used.
            poster = true;
            const QSDK::JSONNode collectibles = GameManager::GetTuning("collectibles");
            const QSDK::JSONNode posterItem = collectibles.Get({"posters", "Items", m_ItemKey.c_str()});
            const QSDK::JSONNode upgrades = collectibles.Get({"global_upgrades", "Items"});
            const bool isPoster = posterItem.IsObject();
            std::string rarity = "Common";
            // A key listed under the posters with "Legendary" as its category gives
            // "LEGENDARY_POSTER"; one found only among the upgrades asks CollectiblesManager and
            // ends in "_GU"; one found in neither stays "Common" and gives "COMMON_GU".
            if (isPoster)
                rarity = posterItem.Get("catagory").IsString() ? posterItem.Get("catagory").GetString() : "Common";
            else if (upgrades.IsObject() && upgrades.HasKey(m_ItemKey))
                rarity = CollectiblesManager::GetCollectibleRarity(m_ItemKey);
            TintRarity(rarity);
            if (Engine::UI::Text* desc = m_ItemDesc.Get())
                desc->SetText(LocalizationManager::Get(RarityTextID(rarity, isPoster)));
        }
        icon = RewardIcon(*item);
        const std::string tip = item->ToolTip().empty() ? m_ItemKey : item->ToolTip();
        // Both buttons are armed although one container is about to be hidden. The row with index
        // 3 passes "_3" as the button's ID, which differs from row to row.
        for (ToolTipButton* button : {m_DefaultToolTipButton.Get(), m_PosterToolTipButton.Get()})
            if (button != nullptr)
                button->Initialize("_" + std::to_string(m_Index), tip);
    }
    // After the tooltips: arming a tooltip button shows its object.
    SetShown(m_DefaultContainer, !poster);
    SetShown(m_PosterContainer, poster);
    // Both icons get the same sprite, so it does not matter which container is shown. Without a
    // catalog item the sprite is null and the name below is empty.
    for (Engine::UI::Image* image : {m_DefaultRewardIcon.Get(), m_PosterRewardIcon.Get()})
        if (image != nullptr)
            image->SetSprite(icon);
    if (Engine::UI::Text* text = m_ItemName.Get())
        text->SetText(name);
    m_Threshold = threshold;
    // Comes last, when the row's own values are all stored.
    Refresh(numMilestonesReached);
}

void MilestonePanelUnique::Refresh(int numMilestonesReached)
{
    UpdateState(numMilestonesReached);
    // The index counts from zero: with 2 milestones reached, the row with index 2, the third one,
    // glows. Once the count has passed the last index, no row glows.
    SetShown(m_Glow, m_Index == numMilestonesReached);
}

void MilestonePanelUnique::RegisterType()
{
    // The builder is kept in a variable because RegisterRowFields first adds the fields shared
    // with the plain row and then hands it on for this class's own.
    auto builder = Engine::ComponentRegistry::RegisterComponent<MilestonePanelUnique>("MilestonePanelUnique");
    RegisterRowFields(builder)
        .Field("m_RarityLookup", &MilestonePanelUnique::m_RarityLookup)
        .Field("m_ItemName", &MilestonePanelUnique::m_ItemName)
        .Field("m_ItemDesc", &MilestonePanelUnique::m_ItemDesc)
        .Field("m_ItemRarity", &MilestonePanelUnique::m_ItemRarity)
        .Field("m_DefaultContainer", &MilestonePanelUnique::m_DefaultContainer)
        .Field("m_DefaultRewardIcon", &MilestonePanelUnique::m_DefaultRewardIcon)
        .Field("m_DefaultToolTipButton", &MilestonePanelUnique::m_DefaultToolTipButton)
        .Field("m_PosterContainer", &MilestonePanelUnique::m_PosterContainer)
        .Field("m_PosterRewardIcon", &MilestonePanelUnique::m_PosterRewardIcon)
        .Field("m_PosterToolTipButton", &MilestonePanelUnique::m_PosterToolTipButton);
    // The handler is inherited, but it is registered here for this component type under its own
    // name.
    Engine::UI::EventMethodRegistry::Register<MilestonePanelUnique>("OnMilestoneClaimPressed",
                                                                    &MilestonePanelUnique::OnMilestoneClaimPressed);
}
