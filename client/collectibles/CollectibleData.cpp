/*
 * Drives the detail card of one collectible: a poster, a global upgrade or a manager. Initialize
 * resets the card, picks layout and art from the tuning and catalog, and then SetData fills in
 * level, progress, purchase or claim state from the inventory. As a reward or purchase display,
 * the card instead steps through a list of states from its end to index 0: SetGachaPresentation
 * fetches the list, SetPresentationData shows one state and moves m_RewardIndex down, and each
 * accepted CheckPresentation call runs one CheckAgain step. When they run out, a non-poster card
 * returns to the live view through SetData(false).
 */
#include "collectibles/CollectibleData.h"

#include "audio/AudioManagerBehaviour.h"
#include "collectibles/CollectibleInfoDisplay.h"
#include "collectibles/CollectibleItem.h"
#include "collectibles/CollectibleJSON.h"
#include "collectibles/CollectiblesManager.h"
#include "core/Cost.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "store/PurchaseButton.h"
#include "tuning/MapsTuning.h"
#include "tuning/RarityLookup.h"
#include "tuning/detail/Documents.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "tuning/maps/Map.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{
using namespace CollectibleJSON;

constexpr Engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};

// Like the helpers below, this skips a reference that is unset or whose object is gone, so a card
// layout may leave parts out.
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

// For references to a component: the whole game object that carries it is switched, not just the
// component.
template <class T> void ShowPart(const Engine::WeakRef<T>& part, bool shown)
{
    if (T* p = part.Get())
        p->GetGameObject()->SetActive(shown);
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* t = label.Get())
        t->SetText(text);
}

void Fill(const Engine::WeakRef<Engine::UI::Image>& image, double amount)
{
    if (Engine::UI::Image* i = image.Get())
        i->SetFillAmount(static_cast<float>(amount));
}

void Tint(const Engine::WeakRef<Engine::UI::Image>& image, Engine::Color color)
{
    if (Engine::UI::Image* i = image.Get())
        i->SetColor(color);
}

void Material(const Engine::WeakRef<Engine::UI::Image>& image, Engine::Object* material)
{
    if (Engine::UI::Image* i = image.Get())
        i->SetMaterial(material);
}

std::string Upper(std::string text)
{
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which
    // plain char can give for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Fixed2(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Empty text counts as blank too, because std::all_of is true for an empty range.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Loc(const std::string& id)
{
    return LocalizationManager::Get(id);
}

// The casts drop fractions, so 2.9 of 5 reads "2/5".
std::string Progress(double cur, double req)
{
    return StringExtension::FormatSafe("{0}/{1}", static_cast<std::int64_t>(cur), static_cast<std::int64_t>(req));
}

std::shared_ptr<CatalogProduct> ProductOf(const std::string& productID)
{
    return productID.empty() ? nullptr : Catalog::GetProduct(ProductID(productID));
}

// The first entry of the catalog item's Items() is taken as the manager's ID. Null comes back when
// there is no current map, no item or an empty list, so callers must check.
const MapsTuning::Manager* ManagerOf(const std::shared_ptr<CatalogItem>& item)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (map == nullptr || item == nullptr || item->Items().empty())
        return nullptr;
    return map->GetManager(item->Items().front());
}
} // namespace

void CollectibleData::PlayEvent(const char* key)
{
    if (UIRegister* reg = m_UIRegister.Get())
        reg->PlayEvent(AnimationKey(std::string(key)));
}

// Sets the card up for a new collectible. With isGachaReward the live inventory data is not
// applied here; the states come later from SetGachaPresentation, which OnEnable starts while
// m_IsGachaDisplay is set.
void CollectibleData::Initialize(const std::string& collectibleID, CollectibleItem* colItem, bool showClaimInfo,
                                 bool isPoster, bool isEventReward, CollectibleInfoDisplay* parent, bool isGachaReward)
{
    // The same card can be given one collectible after another, so values left by the last one are
    // cleared first. The description and reward IDs matter most, since the code below assigns them
    // only in some cases.
    m_Level = 0;
    m_CatalogItem = nullptr;
    m_CollectibleCatalogItem = nullptr;
    m_ShouldDisplayParticles = false;
    m_NextProgress = m_TotalProgress = 0.0;
    m_CurFillAmount = m_NextFillAmount = 0.0f;
    m_RewardGlobalUpgradeID.clear();
    m_RewardInfoPosterID.clear();
    m_DescriptionID.clear();
    // Everything optional is hidden up front, and the branches below show just what their kind
    // needs. A part added to one branch belongs in this list as well, or it stays visible for the
    // next collectible.
    for (const auto* part : {&m_PresentationContainer, &m_PosterTallyContainer, &m_ManagerContainer, &m_PosterContainer,
                             &m_GlobalUpgradeContainer, &m_GradientBacking, &m_BoostPanel, &m_LockedTag, &m_EventsTag,
                             &m_LevelInfo, &m_StatsContainer, &m_CollectInfoBacking, &m_CollectInfo, &m_ClaimButton,
                             &m_StatIconBorder})
        SetShown(*part, false);
    ShowPart(m_PurchaseButton, false);

    m_CollectibleID = collectibleID;
    m_ScrollItem = colItem;
    m_ParentDisplay = parent;
    m_ShowClaimInfo = showClaimInfo;
    m_IsPoster = isPoster;
    m_IsEventReward = isEventReward;
    m_IsGachaDisplay = isGachaReward;
    m_IsPurchaseDisplay = false;
    m_CollectibleTuning = isPoster ? CollectiblesManager::GetPosterTuning(collectibleID)
                                   : CollectiblesManager::GetGlobalUpgradeTuning(collectibleID);
    // This only warns. Setup goes on, and the later comparisons of type and category choose their
    // else branches when the text does not match.
    if (!IsObject(m_CollectibleTuning) || !Has(m_CollectibleTuning, "type") || !Has(m_CollectibleTuning, "catagory"))
        GameDebug::LogWarning("CollectibleData: the tuning of " + collectibleID + " lacks \"type\" or \"catagory\"");
    m_CollectibleType = Text(m_CollectibleTuning, "type");
    m_CollectibleCatagory = Text(m_CollectibleTuning, "catagory");
    m_AudioCue = Text(m_CollectibleTuning, AUDIO_CUE);
    m_CatalogItem = CollectiblesManager::GetCatalogItem(collectibleID, isPoster);
    // This is the default art key. A catalog item found in the inventory branch below replaces it
    // with its own icon.
    std::string artKey = Text(m_CollectibleTuning, "icon_render");

    // The catalog item's type selects the layout: inventory items get the boost panel with a
    // poster or upgrade container, managers get their own container. Anything else is logged, but
    // the art and data steps still run.
    if (m_CatalogItem != nullptr && m_CatalogItem->Type() == CatalogItem::TYPE_INVENTORY)
    {
        const QSDK::JSONNode inventory = TuningDetail::Tuning("inventory").Get("Items").Get(m_CatalogItem->ItemID());
        // Kept as a fallback: SetData uses it when the tuning's "desc_id" is blank, and the
        // presentation uses it for posters.
        if (Has(inventory, "Description"))
            m_DescriptionID = Text(inventory, "Description");
        SetShown(m_BoostPanel, true);
        SetShown(m_PosterContainer, isPoster);
        SetShown(m_GradientBacking, !isPoster);
        SetShown(m_GlobalUpgradeContainer, !isPoster);
        if (m_CollectibleCatagory != "Managers")
        {
            // A purchasable collectible names a product, so its catalog item is reached through
            // that product. Others name the item directly in "item_id". Either way the result may
            // be null, and then the name label and art key stay as they are.
            if (m_CollectibleType == "Purchasable")
            {
                const std::shared_ptr<CatalogProduct> product = ProductOf(Text(m_CollectibleTuning, "product_id"));
                m_CollectibleCatalogItem = product != nullptr ? Catalog::GetItem(product->ItemID()) : nullptr;
            }
            else
                m_CollectibleCatalogItem = Catalog::GetItem(Text(m_CollectibleTuning, "item_id"));
            if (m_CollectibleCatalogItem != nullptr)
            {
                artKey = m_CollectibleCatalogItem->Icon();
                SetText(m_CollectibleName,
                        isPoster ? m_CollectibleCatalogItem->Name() : Loc(Text(inventory, "Name")));
            }
        }
    }
    else if (m_CatalogItem != nullptr && m_CatalogItem->Type() == "Manager")
    {
        SetShown(m_GradientBacking, true);
        SetShown(m_ManagerContainer, true);
        const MapsTuning::Manager* manager = ManagerOf(m_CatalogItem);
        if (manager == nullptr)
            GameDebug::LogWarning("CollectibleData: the manager of " + collectibleID + " is not on this map");
        else
        {
            SetText(m_ManagerName, manager->Title());
            const MapsTuning::ManagerPower* power = manager->Power();
            // Only the first power entry is read. A multiplier of 1.5 appends "1.50" to the
            // localised description; without a power or an entry the text ends in "0.00".
            const auto first = power != nullptr ? power->GetPowerStats(0) : std::nullopt;
            SetText(m_ManagerBoostDesc,
                    Loc(Text(m_CollectibleTuning, "desc_id")) + Fixed2(first ? first->StrengthMultiplier : 0.0));
        }
    }
    else
        GameDebug::LogWarning("CollectibleData: " + collectibleID + " names no catalog item it can show");

    Engine::World::Sprite* art = nullptr;
    if (SpriteAssetLookup* lookup = m_CollectiblesAssetLookup.Get(); lookup != nullptr && !artKey.empty())
    {
        // Posters try the "_Fade" variant first and fall back to the plain key; other kinds go
        // straight to the plain key. For a key "X" a poster asks for "X_Fade", then "X".
        if (!isPoster || !lookup->TryGetValue(artKey + "_Fade", art))
            lookup->TryGetValue(artKey, art);
    }
    // The sprite is assigned even when the art was not looked up and is null, so the picture of
    // the previous collectible does not stay on the card.
    if (isPoster)
    {
        SetShown(m_PosterContainer, true);
        if (Engine::UI::Image* image = m_PosterIcon.Get())
            image->SetSprite(art);
    }
    else
    {
        SetShown(m_GradientBacking, true);
        if (m_CollectibleCatagory == "Managers")
        {
            if (Engine::UI::Image* image = m_ManagerIcon.Get())
                image->SetSprite(art);
        }
        else
        {
            SetShown(m_GlobalUpgradeContainer, true);
            if (Engine::UI::Image* image = m_GlobalUpgradeIcon.Get())
                image->SetSprite(art);
        }
    }
    if (!isGachaReward)
        SetData(true);
}

// Shows the live inventory state. Initialize passes true, which reports the view to analytics; the
// ends of a presentation pass false, which refreshes the linked list cell instead. The type branch
// runs first, then the claimable block, which overrides some of the parts that branch has just
// set.
void CollectibleData::SetData(bool init)
{
    SetShown(m_LevelBadgeContainer, false);
    ShowPart(m_LevelupIcon, false);
    // A bar animation still running would write its own fill and tally over the values set below,
    // so it is stopped first.
    if (m_AnimatingProgress)
        StopCoroutine(m_Couroutine), m_AnimatingProgress = false;

    const QSDK::JSONNode data = CollectiblesManager::GetInventoryData(m_CollectibleID);
    if (!init)
        if (CollectibleItem* cell = m_ScrollItem.Get())
            cell->Initialize(m_CollectibleID, m_CollectibleTuning, data, m_IsPoster, false);
    // Level 0 means locked throughout this class: it brings the locked tag, the greyscale art and
    // the "unlock" wording.
    m_Level = Whole(data, "level");
    const std::int64_t max = Whole(data, "max_level");
    const bool maxed = Flag(data, "Maxed");
    SetShown(m_LevelBadgeContainer, m_Level > 0);
    SetShown(m_StatIconBorder, m_Level != 0);
    // For a poster the category itself is the rarity name; for the other kinds the rarity is asked
    // for by collectible ID.
    SetColors(m_IsPoster ? m_CollectibleCatagory : CollectiblesManager::GetCollectibleRarity(m_CollectibleID),
              m_Level == 0);
    SetShown(m_LockedTag, m_Level == 0);

    bool levelUp = false;
    if (m_CollectibleType == "Purchasable")
    {
        if (maxed)
        {
            SetText(m_TallyText, Loc("MAX_LABEL"));
            Fill(m_LevelProgressFG, 1.0);
            SetShown(m_StatsContainer, false);
        }
        else
        {
            SetShown(m_StatsContainer, true);
            // The tally counts a single purchase, so before it is made the bar is empty at "0/1".
            SetText(m_TallyText, "0/1");
            Fill(m_LevelProgressFG, 0.0);
            const TutorialManager& tutorials = TutorialManager::Instance();
            std::string productID = Text(m_CollectibleTuning, "product_id");
            std::string overrideText;
            bool tutorialCase = false;
            bool shown = !m_IsEventReward && m_ShowClaimInfo;
            // During its tutorial, a still locked tutorial item is sold through a special product.
            // The global upgrade one also replaces its price with the "FREE" text, while the
            // franchise one keeps the price of its product.
            if (m_Level == 0 && m_CollectibleID == GLOBALUPGRADE_TUTORIAL_ITEM_ID &&
                tutorials.IsInTutorial(GLOBALUPGRADE_TUTORIAL))
                productID = GLOBALUPGRADE_TUTORIAL_PURCHASE_ID, overrideText = Loc("FREE"), tutorialCase = true;
            else if (m_Level == 0 && m_CollectibleID == FRANCHISE_TUTORIAL_ITEM_ID &&
                     tutorials.IsInTutorial(FRANCHISE_TUTORIAL))
                productID = FRANCHISE_TUTORIAL_PURCHASE_ID, tutorialCase = true;
            // The tutorial forces the button to show, even for an event reward or when claim info
            // is switched off.
            if (tutorialCase)
                shown = true;
            SetShown(m_CollectInfoBacking, shown);
            ShowPart(m_PurchaseButton, shown);
            PurchaseButton* button = m_PurchaseButton.Get();
            if (button != nullptr)
            {
                if (tutorialCase)
                    if (UIRegister* reg = button->GetGameObject()->GetComponent<UIRegister>())
                        reg->SetDynamicKeys({AnimationKey(m_CollectibleID)});
                const std::shared_ptr<CatalogProduct> product = ProductOf(productID);
                if (product != nullptr)
                    button->Initialize(product->CurrentCost(), std::nullopt, overrideText, "");
                else
                    GameDebug::LogWarning("CollectibleData: no product \"" + productID + "\" for " + m_CollectibleID);
            }
        }
    }
    else
    {
        const double cur = Number(data, "cur_progress");
        const double req = Number(data, "required_progress");
        SetShown(m_EventsTag, Text(m_CollectibleTuning, "game_type") == "events");
        ShowPart(m_PurchaseButton, false);
        // Three cases follow: maxed, still collecting, and ready to level up. With 3 of 5 the
        // tally reads "3/5" and the bar is at 0.6; with 7 of 5 it is held at "5/5" with a full
        // bar.
        if (maxed)
        {
            SetText(m_TallyText, Loc("MAX_LABEL"));
            Fill(m_LevelProgressFG, 1.0);
        }
        else if (cur < req)
        {
            SetText(m_TallyText, Progress(cur, req));
            Fill(m_LevelProgressFG, req < 1.0 ? 1.0 : cur / req);
        }
        else
        {
            SetText(m_TallyText, Progress(req, req));
            Fill(m_LevelProgressFG, 1.0);
            // A poster offers its claim only when claim info was asked for; the other kinds offer
            // it whenever the progress is reached.
            const bool claim = m_ShowClaimInfo || !m_IsPoster;
            SetShown(m_CollectInfoBacking, claim);
            SetShown(m_ClaimButton, claim);
            levelUp = claim;
        }
        // The level-up icon takes the place of the level badge, so the two are not shown together.
        ShowPart(m_LevelupIcon, levelUp);
        if (!levelUp)
            SetShown(m_LevelBadgeContainer, m_Level > 0);
        else
            SetShown(m_LevelBadgeContainer, false);
    }

    // Managers stop at the flavour text here. Their boost description was already written by
    // Initialize from the manager's power, so the boost query is skipped.
    if (m_CollectibleCatagory == "Managers")
        SetText(m_ManagerFlavourText, Loc(Text(m_CollectibleTuning, "flavor_desc")));
    else
    {
        SetText(m_FlavourText, Loc(Text(m_CollectibleTuning, "flavor_desc")));
        std::string descriptionID = Text(m_CollectibleTuning, "desc_id");
        if (IsBlank(descriptionID))
            descriptionID = m_DescriptionID;
        const QSDK::JSONNode boost =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleBoost"), QSDK::Param(m_CollectibleID),
                                           QSDK::Param(m_CatalogItem != nullptr ? m_CatalogItem->ItemID() : std::string()),
                                           QSDK::Param(true))
                .GetJSONNode();
        BoostBlock(boost, maxed, descriptionID);
    }

    // This must come after the type branch, because it relies on levelUp and sets the claim
    // backing and button again. It also tells the parent display which collectible this one
    // depends on: a poster passes its global upgrade, an upgrade passes its poster.
    if (Has(data, "claimable_data"))
    {
        const QSDK::JSONNode claimable = At(data, "claimable_data");
        m_RewardGlobalUpgradeID = Text(claimable, "global_upgrade");
        const bool presenting = InPresentation();
        if (m_RewardGlobalUpgradeID.empty())
        {
            ShowPart(m_CollectIcon, false);
            SetShown(m_ColViewButton, false);
        }
        else
        {
            ShowPart(m_CollectText, true);
            ShowPart(m_CollectIcon, true);
            SetShown(m_ColViewButton, true);
            // The claim button and the info text exclude each other. Ready to level up shows the
            // button; otherwise the text shows, but only outside a presentation. While presenting
            // without a level-up, the backing, text and button are all hidden.
            SetShown(m_CollectInfoBacking, levelUp || !presenting);
            SetShown(m_CollectInfo, !presenting && !levelUp);
            SetShown(m_ClaimButton, levelUp);
            if (levelUp)
                ShowPart(m_PurchaseButton, false);
        }
        if (m_IsPoster && !m_RewardGlobalUpgradeID.empty())
        {
            const std::shared_ptr<CatalogItem> item = Catalog::GetItem(m_RewardGlobalUpgradeID);
            SetText(m_CollectText, StringExtension::FormatSafe(Loc("REACH_LVL"), item->Name(),
                                                               Whole(claimable, "level_to_reach")));
            if (CollectibleInfoDisplay* parent = m_ParentDisplay.Get())
                parent->SetDependants(m_RewardGlobalUpgradeID, "");
        }
        else if (!m_IsPoster && !presenting)
        {
            m_RewardInfoPosterID = Text(data, "poster_id");
            if (!m_RewardInfoPosterID.empty())
            {
                // If the catalog does not know the poster, its raw ID stands in for the name in
                // the message.
                const std::shared_ptr<CatalogItem> poster = CollectiblesManager::GetCatalogItem(m_RewardInfoPosterID, true);
                SetText(m_CollectText,
                        StringExtension::FormatSafe(Loc("GLOBAL_UPGRADE_LEVEL_UP_DESC"),
                                                    poster != nullptr ? poster->Name() : m_RewardInfoPosterID,
                                                    Whole(claimable, "level_to_reach")));
            }
            if (CollectibleInfoDisplay* parent = m_ParentDisplay.Get())
                parent->SetDependants("", m_RewardInfoPosterID);
        }
    }
    SetLevel(maxed, max);
    // Refreshes with init false are not reported, so returning from a presentation does not count
    // as another view.
    if (init)
        AnalyticsManager::OnGlobalUpgradeDetailViewed(m_CollectibleID, m_CollectibleCatagory, static_cast<int>(m_Level));
}

// Fills the boost texts from a boost node, for both the live view and a presentation state.
// m_Level has to be current before the call: a locked collectible describes "next_mult", what
// unlocking would give, while an unlocked one describes "cur_mult". Once maxed there is no next
// step, so the next and maximum figures are hidden.
void CollectibleData::BoostBlock(const QSDK::JSONNode& boost, bool maxed, const std::string& descriptionID)
{
    SetStatIcon(boost);
    SetShown(m_StatsContainer, !maxed);
    if (!maxed)
    {
        SetText(m_RightMainText,
                StringExtension::FormatSafe(Loc("MAX_BOOST_PCT"), Percent(Number(boost, "max_mult", 1.0)) + "%"));
        SetText(m_LeftMainText, StringExtension::FormatSafe(Loc(m_Level > 0 ? "NEXT_LEVEL_PROGRESS" : "UNLOCK_PCT"),
                                                            Percent(Number(boost, "next_mult", 1.0))));
    }
    SetText(m_BoostText, StringExtension::FormatSafe(
                             Loc(descriptionID), Percent(Number(boost, m_Level > 0 ? "cur_mult" : "next_mult", 1.0))));
}

// Applies the rarity colours and the locked or unlocked look. Without a matching rarity the rarity
// tints keep their former colours, but the texts, the greyscale material and the fixed locked
// colours are still set.
void CollectibleData::SetColors(const std::string& type, bool isLocked)
{
    RarityLookup* lookup = m_RarityLookup.Get();
    Engine::WeakRef<Rarity> found;
    const Rarity* rarity = nullptr;
    if (lookup != nullptr && lookup->TryGetValue(type, found))
        rarity = found.Get();
    if (rarity == nullptr)
        GameDebug::LogWarning("CollectibleData: no rarity \"" + type + "\" in the lookup; " + m_CollectibleID +
                              " is drawn without its rarity colours");
    if (rarity != nullptr)
    {
        Tint(m_RarityTag, rarity->Color());
        Tint(m_ManagerRarityTag, rarity->Color());
    }
    Tint(m_StatIcon, isLocked ? m_StatIconDisabledColor : WHITE);
    // The localisation ID is the upper-case rarity plus "_NAME", so "rare" looks up "RARE_NAME".
    SetText(m_RarityText, Loc(Upper(type) + "_NAME"));
    SetText(m_ManagerRarityText, Loc(Upper(type) + "_NAME"));
    // The locked path ends early, so the progress bar, level badge and level-up icon keep whatever
    // colours and sprite they had.
    if (isLocked)
    {
        Tint(m_StatIconBacking, m_StatIconBackingDisabledColor);
        Tint(m_StatDescBacking, m_StatDescBackingDisabledColor);
        Tint(m_StatsContainerBacking, m_StatContainerBackingDisabledColor);
        Material(m_PosterIcon, m_SpriteGreyscaleMat.Get());
        Material(m_GlobalUpgradeIcon, m_SpriteGreyscaleMat.Get());
        Material(m_ManagerIcon, m_SpriteGreyscaleMat.Get());
        return;
    }
    // The greyscale material has to be taken off again explicitly, as the card may have shown a
    // locked collectible or state before.
    Material(m_PosterIcon, nullptr);
    Material(m_GlobalUpgradeIcon, nullptr);
    Material(m_ManagerIcon, nullptr);
    Tint(m_StatIconBacking, m_StatIconBackingEnabledColor);
    if (rarity != nullptr)
    {
        Tint(m_StatDescBacking, rarity->Color());
        Tint(m_StatsContainerBacking, rarity->GradientColor1());
        Tint(m_LevelProgressBG, rarity->GradientColor1());
        Tint(m_LevelProgressFG, rarity->Color());
        Tint(m_LevelRarityBadge, rarity->Color());
        // The cast gives null when the arrow object is not a sprite, and the icon then receives
        // that null.
        if (Engine::UI::Image* arrow = m_LevelupIcon.Get())
            arrow->SetSprite(dynamic_cast<Engine::Sprite*>(rarity->PromoteArrow()));
    }
}

// Picks the icon from the first station in the boost data; further stations are not looked at. If
// that station's "Tags" start with "Y", the key is "Y". An empty list, an unknown station, the
// name "All" or missing tags all lead to the key "All".
void CollectibleData::SetStatIcon(const QSDK::JSONNode& boostData)
{
    const QSDK::JSONNode stations = At(boostData, "stations");
    std::string key = "All";
    if (stations != nullptr && stations.IsArray() && stations.GetChildCount() > 0 && stations.Get(0).IsString())
    {
        const std::string first = stations.Get(0).GetString();
        const QSDK::JSONNode station = TuningDetail::Tuning("stations").Get(first);
        if (first != "All" && IsObject(station))
        {
            const QSDK::JSONNode tags = At(station, "Tags");
            key = tags != nullptr && tags.IsArray() && tags.GetChildCount() > 0 && tags.Get(0).IsString()
                      ? tags.Get(0).GetString()
                      : std::string("All");
        }
    }
    SpriteLookup* icons = m_PreferenceIcons.Get();
    Engine::WeakRef<Engine::World::Sprite> sprite;
    // When the lookup has no sprite for the key, the current icon stays.
    if (icons != nullptr && icons->TryGetValue(key, sprite) && sprite.Get() != nullptr)
        if (Engine::UI::Image* image = m_StatIcon.Get())
            image->SetSprite(sprite.Get());
}

// Switches between the flavour text of a locked collectible and the level block of an unlocked
// one. At level 0 it returns before touching the number or tally, which sit in the block just
// hidden or keep their last text.
void CollectibleData::SetLevel(bool isMaxed, std::int64_t maxLevel)
{
    SetShown(m_LevelInfo, m_Level > 0);
    ShowPart(m_FlavourText, m_Level == 0);
    if (m_Level <= 0)
        return;
    SetShown(m_LevelMaxIndicator, isMaxed);
    ShowPart(m_LevelText, !isMaxed);
    SetText(m_LevelText, isMaxed ? std::string() : std::to_string(m_Level));
    SetText(m_LevelTally, StringExtension::FormatSafe(Loc("LEVEL_TALLY"), m_Level, maxLevel));
}

// Prepares the card as a reward, working out from the poster items whether the ID is a poster.
// Nothing is stepped through yet: the states are fetched at the next OnEnable, so call this before
// the object is enabled. OnDisable drops the reward flag, so each showing needs a new call.
void CollectibleData::InitializeRewardPresentation(const std::string& collectibleID, int qnty)
{
    m_CollectedQuantity = m_TotalCollectedQuantity = qnty;
    Initialize(collectibleID, nullptr, false, Has(CollectiblesManager::GetPosterItems(), collectibleID.c_str()), false,
               nullptr, true);
}

// The first value sets how many copies the next state query asks for; the other two feed only the
// poster tally text.
void CollectibleData::SetQuantity(int qnty, int curTallyIndex, int totalTally)
{
    m_CollectedQuantity = qnty;
    m_CurTallyIndex = curTallyIndex;
    m_TotalCollectedQuantity = totalTally;
}

// Presents a single bought copy at once. The purchase flag must be set before the states are
// fetched, because the first state is shown during that call and uses the flag to hide the "tap to
// continue" part.
void CollectibleData::OnPurchase()
{
    m_CollectedQuantity = m_CurTallyIndex = m_TotalCollectedQuantity = 1;
    m_IsPurchaseDisplay = true;
    SetGachaPresentation();
}

// Fetches the states for the collected copies and shows the first of them. m_Level is reset to 0
// so that a first state already at level 1 counts as a change and plays "Activated".
void CollectibleData::SetGachaPresentation()
{
    m_Level = 0;
    m_IsMaxed = false;
    m_PresentationData = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectiblePresentationData"),
                                                        QSDK::Param(m_CollectibleID),
                                                        QSDK::Param(static_cast<std::int64_t>(m_CollectedQuantity)))
                             .GetJSONNode();
    const std::int64_t count =
        m_PresentationData != nullptr && m_PresentationData.IsArray() ? m_PresentationData.GetChildCount() : 0;
    // One state more than the number of copies is expected: the starting point plus one per copy.
    // Fewer only logs a warning, and the presentation ends sooner.
    if (count < m_CollectedQuantity + 1)
        GameDebug::LogWarning("CollectibleData: \"GetCollectiblePresentationData\" gave " + std::to_string(count) +
                              " states for " + std::to_string(m_CollectedQuantity) + " copies of " + m_CollectibleID +
                              "; the card stops at its last state");
    // The list is played from its end. Three copies give four states: index 3 is shown now, then
    // each step shows 2, 1 and 0.
    m_RewardIndex = static_cast<int>(count) - 1;
    if (m_RewardIndex < 0)
    {
        // With no states there is nothing to step through, so a card that is not a poster falls
        // back to the live inventory view.
        m_RewardIndex = -1;
        if (!m_IsPoster)
            SetData(false);
        return;
    }
    SetPresentationData(true);
}

// Shows the state at m_RewardIndex and moves the index down by one. An index of -1 means that no
// state is left, which is what CheckAgain tests to end the presentation.
void CollectibleData::SetPresentationData(bool init)
{
    if (m_RewardIndex < 0 || m_PresentationData == nullptr || !m_PresentationData.IsArray() ||
        m_RewardIndex >= m_PresentationData.GetChildCount())
    {
        m_RewardIndex = -1;
        return;
    }
    SetShown(m_TapToContinue, !m_IsPurchaseDisplay);
    SetShown(m_PosterTallyContainer, m_IsPoster);
    SetText(m_PosterTallyText,
            StringExtension::FormatSafe(Loc("POSTERS_TALLY"), m_CurTallyIndex, m_TotalCollectedQuantity));
    const QSDK::JSONNode entry = m_PresentationData.Get(static_cast<std::int64_t>(m_RewardIndex));
    if (CollectibleItem* cell = m_ScrollItem.Get())
        cell->Initialize(m_CollectibleID, m_CollectibleTuning, entry, m_IsPoster, false);
    m_IsMaxed = Flag(entry, "Maxed");
    SetPresentationEntry(entry, init);
    --m_RewardIndex;
}

// Reads m_Level, so it must be called after the state's level has been stored.
void CollectibleData::ShowPresentationTitle(bool init)
{
    (void)init;
    SetText(m_PresentationText, Loc(m_Level > 0 ? "COLLECTIBLE_LEVELED_UP" : "COLLECTIBLE_NEW"));
}

// Puts one state on the card and prepares the animation towards the next one. All claim, purchase
// and level parts are hidden first, and the branch for the type brings back those that apply. It
// also decides, through m_ShouldDisplayParticles, which kind of step the next tap runs.
void CollectibleData::SetPresentationEntry(const QSDK::JSONNode& entry, bool init)
{
    m_CurFillAmount = m_NextFillAmount = 0.0f;
    m_NextProgress = m_TotalProgress = 0.0;
    SetShown(m_CollectInfoBacking, false);
    SetShown(m_CollectInfo, false);
    SetShown(m_ClaimButton, false);
    ShowPart(m_PurchaseButton, false);
    ShowPart(m_LevelText, false);
    SetShown(m_LevelMaxIndicator, false);

    // The former level is kept so that "Activated" plays only on the change to level 1, not for
    // later states that are still at level 1.
    const std::int64_t old = m_Level;
    m_Level = Whole(entry, "level");
    m_IsMaxed = Flag(entry, "Maxed");
    const bool locked = m_Level == 0;
    SetShown(m_LockedTag, locked);
    ShowPart(m_FlavourText, locked);
    ShowPart(m_LevelTally, !locked);
    SetShown(m_LevelBadgeContainer, m_Level > 0);
    ShowPart(m_LevelupIcon, false);
    SetShown(m_StatIconBorder, !locked);
    SetColors(m_IsPoster ? m_CollectibleCatagory : CollectiblesManager::GetCollectibleRarity(m_CollectibleID), locked);
    SetText(m_FlavourText, Loc(Text(m_CollectibleTuning, "flavor_desc")));
    SetText(m_LevelText, std::to_string(m_Level));
    SetText(m_LevelTally, StringExtension::FormatSafe(Loc("LEVEL_TALLY"), m_Level, Whole(entry, "max_level")));

    if (m_CollectibleType == "Purchasable")
    {
        if (!m_IsMaxed)
        {
            if (m_Level == 1 && old != 1)
            {
                PlayEvent("Activated");
                if (m_IsPoster)
                    AnalyticsManager::PosterLeveledUp(m_CollectibleID, static_cast<int>(m_Level),
                                                      static_cast<int>(Whole(entry, "max_level")), 1, "", 1);
            }
            if (m_Level != old || m_Level == 0)
                ShowPresentationTitle(init);
            const bool shown = !m_IsEventReward && m_ShowClaimInfo;
            SetShown(m_CollectInfoBacking, shown);
            ShowPart(m_PurchaseButton, shown);
            if (PurchaseButton* button = m_PurchaseButton.Get())
                if (const std::shared_ptr<CatalogProduct> product = ProductOf(Text(m_CollectibleTuning, "product_id")))
                    button->Initialize(product->CurrentCost(), std::nullopt, "", "");
        }
        // For purchasable collectibles only the first state of a presentation gets the particles
        // and the title container.
        m_ShouldDisplayParticles = init;
        SetShown(m_PresentationContainer, init);
        // When no further purchase is possible the state is treated as maxed, whatever its own
        // flag says. m_IsMaxed is set here because BoostBlock below and the end of AnimateProgress
        // both read it.
        if (!CollectiblesManager::CanPurchaseCollectible(m_CollectibleID, m_IsPoster))
        {
            SetShown(m_LevelInfo, true);
            Fill(m_LevelProgressFG, 1.0);
            SetText(m_TallyText, Loc("MAX_LABEL"));
            SetShown(m_LevelMaxIndicator, true);
            m_IsMaxed = true;
            m_NextProgress = m_TotalProgress = 1.0;
        }
        else if (m_Level > 0)
        {
            SetShown(m_LevelInfo, true);
            Fill(m_LevelProgressFG, 0.0);
            SetText(m_TallyText, "0/1");
            m_CurFillAmount = 0.0f;
            m_NextProgress = 0.0;
            m_TotalProgress = 1.0;
            ShowPart(m_LevelText, true);
        }
    }
    else
    {
        // Here the state itself says whether it levels up, so particles may follow any state and
        // not just the first.
        m_ShouldDisplayParticles = Flag(entry, "leveled_up");
        if (m_Level == 1 && old != 1)
            PlayEvent("Activated");
        SetShown(m_PresentationContainer, m_ShouldDisplayParticles);
        SetText(m_PresentationText, "");
        if (m_ShouldDisplayParticles)
            ShowPresentationTitle(init);
        if (m_IsPoster)
        {
            if (m_Level == 0)
                EventManager::Raise(GameEvents::PosterUnlocked());
            // Only the first state reports to analytics, and the reward is named only if it can be
            // claimed now.
            if (init && m_ShouldDisplayParticles)
            {
                const QSDK::JSONNode claimable = At(entry, "claimable_data");
                const std::string reward = Text(claimable, "global_upgrade");
                AnalyticsManager::PosterLeveledUp(m_CollectibleID, static_cast<int>(m_Level + 1),
                                                  static_cast<int>(Whole(entry, "max_level")), 1,
                                                  !reward.empty() && Flag(claimable, "can_claim") ? reward : "", 1);
            }
        }
        const double cur = Number(entry, "cur_progress");
        const double req = Number(entry, "required_progress");
        // The guard avoids a division by zero for a state without a requirement. With 3 of 5 the
        // bar stands at 0.6, m_NextProgress becomes 4, and m_NextFillAmount is set to 0.8 below.
        m_CurFillAmount = req < 1.0 ? 0.0f : static_cast<float>(cur / req);
        m_NextProgress = cur + 1.0;
        m_TotalProgress = req;
        // A locked poster or manager shows no level block or bar; a locked global upgrade still
        // does.
        const bool lockedStop = locked && (m_IsPoster || m_CollectibleCatagory == "Managers");
        if (!lockedStop)
        {
            SetShown(m_LevelInfo, true);
            // A requirement of 0 means there is nothing more to collect, so the maximum label and
            // a full bar are shown. AnimateProgress reads m_TotalProgress the same way.
            if (req != 0.0)
            {
                SetText(m_TallyText, Progress(std::min(cur, req), req));
                SetShown(m_LevelBadgeContainer, true);
                ShowPart(m_LevelText, true);
                Fill(m_LevelProgressFG, m_CurFillAmount);
                m_NextFillAmount = static_cast<float>((cur + 1.0) / req);
                const bool full = m_CurFillAmount >= 1.0f;
                SetShown(m_CollectInfoBacking, full);
                SetShown(m_ClaimButton, full);
            }
            else
            {
                SetText(m_TallyText, Loc("MAX_LABEL"));
                SetShown(m_LevelBadgeContainer, cur > 0.0);
                SetShown(m_LevelMaxIndicator, true);
                Fill(m_LevelProgressFG, 1.0);
            }
        }
    }
    // This comes last because the purchasable branch may have changed m_IsMaxed, which decides
    // whether the next-level figures are shown.
    BoostBlock(At(entry, "boost_data"), m_IsMaxed,
               m_IsPoster ? m_DescriptionID : Text(m_CollectibleTuning, "desc_id"));
}

void CollectibleData::CheckPresentation()
{
    // One step at a time: a tap while a step runs would read the next state twice.
    if (!InPresentation() || m_StepRunning)
        return;
    // CheckAgain clears this when its step is done, and OnDisable clears it if the routine is cut
    // short.
    m_StepRunning = true;
    StartCoroutine(CheckAgain());
}

// Runs one step, in this order of preference: the particles of the state on show, the bar filling
// towards the next state, or the end of the presentation. Every path waits at least one frame
// before taps are accepted again.
Engine::Coroutine CollectibleData::CheckAgain()
{
    if (m_ShouldDisplayParticles)
    {
        StartCoroutine(DisplayParticles());
        // The wait covers DisplayParticles, which takes about 0.5 + 0.125 + 0.125 + 1.0 = 1.75
        // seconds plus a few frames. If that routine is made longer, this has to grow too, or a
        // tap could start a step while particles are still showing.
        co_await Engine::WaitForSeconds{2.0f};
        co_await Engine::NextFrame{};
    }
    else if (m_RewardIndex >= 0)
    {
        PlayEvent("ProgressFill");
        StartAnimateProgress();
        co_await Engine::WaitForSeconds{0.75f};
        DisplayPresentation();
        co_await Engine::NextFrame{};
    }
    else
    {
        // No states are left: the card drops its presentation flags and parts and shows the live
        // inventory data. A poster is left showing its last state.
        if (!m_IsPoster)
        {
            m_IsPurchaseDisplay = false;
            m_IsGachaDisplay = false;
            SetShown(m_TapToContinue, false);
            SetShown(m_PresentationContainer, false);
            SetData(false);
        }
        co_await Engine::NextFrame{};
    }
    m_StepRunning = false;
}

// Plays the level-up or unlock sequence and then moves on to the next state by itself, so such a
// step needs no second tap.
Engine::Coroutine CollectibleData::DisplayParticles()
{
    PlayEvent("ProgressFill");
    StartAnimateProgress();
    co_await Engine::WaitForSeconds{0.5f};
    PlayEvent("Twirl");
    // The value only times the two loops. At 2 units a second, going from 1 to 1.25 takes about
    // 0.125 seconds, and so does the way back; the collectible's audio cue plays between them.
    float value = 1.0f;
    while (value < 1.25f)
    {
        value += 2.0f * Engine::Time::GetDeltaTime();
        co_await Engine::NextFrame{};
    }
    if (!IsBlank(m_AudioCue))
        PlayEvent(m_AudioCue.c_str());
    while (value > 1.0f)
    {
        value -= 2.0f * Engine::Time::GetDeltaTime();
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
    // This is still the level of the state on show; SetPresentationData below replaces it with
    // that of the next one.
    const bool levelled = m_Level > 0;
    SetShown(levelled ? m_LeveledUpParticle : m_LevelLockedParticle, true);
    PlayEvent(levelled ? "LevelUp" : "Unlock");
    SetShown(m_ProgressBarParticle, true);
    PlayEvent("ProgressFillMax");
    // Must be cleared before the next state is set, since that state may turn it on again. If no
    // state is left it stays false, and the next tap reaches the end of the presentation.
    m_ShouldDisplayParticles = false;
    SetPresentationData(false);
    co_await Engine::WaitForSeconds{1.0f};
    SetShown(m_ProgressBarParticle, false);
    // Both effects are switched off, whichever of them was shown, because the level may have
    // changed in the meantime.
    SetShown(m_LeveledUpParticle, false);
    SetShown(m_LevelLockedParticle, false);
}

// Keeps a single routine writing to the bar: one still running is stopped before the new one
// starts. m_AnimatingProgress tells whether m_Couroutine may be stopped, and SetData relies on it
// as well.
void CollectibleData::StartAnimateProgress()
{
    if (m_AnimatingProgress)
        StopCoroutine(m_Couroutine);
    m_AnimatingProgress = true;
    m_Couroutine = StartCoroutine(AnimateProgress());
}

Engine::Coroutine CollectibleData::AnimateProgress()
{
    // A bar that is already full starts again from empty, so that there is a movement to see.
    if (m_CurFillAmount >= 1.0f)
        m_CurFillAmount = 0.0f;
    // Without a requirement there is no fraction to move towards, so the bar is filled at once and
    // held briefly.
    if (m_TotalProgress == 0.0 && m_NextProgress > 0.0)
    {
        m_NextFillAmount = 1.0f;
        Fill(m_LevelProgressFG, 1.0);
        co_await Engine::WaitForSeconds{0.25f};
    }
    else
    {
        while (m_CurFillAmount < m_NextFillAmount)
        {
            // The bar moves by 1.0 a second, so going from 0.6 to 0.8 takes about 0.2 seconds. The
            // last frame can overshoot, which the exact fill after the loop corrects.
            m_CurFillAmount += Engine::Time::GetDeltaTime();
            Fill(m_LevelProgressFG, m_CurFillAmount);
            co_await Engine::NextFrame{};
        }
        co_await Engine::NextFrame{};
    }
    Fill(m_LevelProgressFG, m_NextFillAmount);
    // The count is held at the requirement: a next progress of 6 with 5 required reads "5/5".
    SetText(m_TallyText, m_IsMaxed ? Loc("MAX_LABEL") : Progress(std::min(m_NextProgress, m_TotalProgress), m_TotalProgress));
    m_AnimatingProgress = false;
}

// Takes the greyscale off the poster and upgrade art without waiting for a new state. It is
// registered below by name, so UI events can call it; the manager icon is not touched.
void CollectibleData::ChangeLockMaterial()
{
    Material(m_PosterIcon, nullptr);
    Material(m_GlobalUpgradeIcon, nullptr);
}

// Starts the reward presentation when the card appears. Initialize must already have stored the
// collectible ID and the reward flag, otherwise enabling does nothing here.
void CollectibleData::OnEnable()
{
    if (m_IsGachaDisplay && !m_CollectibleID.empty())
        SetGachaPresentation();
}

void CollectibleData::OnDisable()
{
    // Routines end with the object; a step that was running must not block the next showing.
    m_StepRunning = false;
    m_AnimatingProgress = false;
    // Without these flags, enabling the card again does not replay the old reward; it has to be
    // initialised as a reward once more.
    m_IsGachaDisplay = false;
    m_IsPurchaseDisplay = false;
    SetShown(m_TapToContinue, false);
    AudioManagerBehaviour::StopBus(POSTER_STINGER_BUS);
}

// The strings are the names by which scene data finds the fields and UI events find the methods.
// When a member is renamed, its string must stay the same or the saved data no longer binds.
void CollectibleData::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<CollectibleData>("CollectibleData")
        .Field("m_CollectiblesAssetLookup", &CollectibleData::m_CollectiblesAssetLookup)
        .Field("m_RarityLookup", &CollectibleData::m_RarityLookup)
        .Field("m_PreferenceIcons", &CollectibleData::m_PreferenceIcons)
        .Field("m_CollectibleName", &CollectibleData::m_CollectibleName)
        .Field("m_RarityText", &CollectibleData::m_RarityText)
        .Field("m_RarityTag", &CollectibleData::m_RarityTag)
        .Field("m_FlavourText", &CollectibleData::m_FlavourText)
        .Field("m_LockedTag", &CollectibleData::m_LockedTag)
        .Field("m_EventsTag", &CollectibleData::m_EventsTag)
        .Field("m_GradientBacking", &CollectibleData::m_GradientBacking)
        .Field("m_PurchaseButton", &CollectibleData::m_PurchaseButton)
        .Field("m_ClaimButton", &CollectibleData::m_ClaimButton)
        .Field("m_ColViewButton", &CollectibleData::m_ColViewButton)
        .Field("m_TapToContinue", &CollectibleData::m_TapToContinue)
        .Field("m_BoostPanel", &CollectibleData::m_BoostPanel)
        .Field("m_StatIcon", &CollectibleData::m_StatIcon)
        .Field("m_StatIconBacking", &CollectibleData::m_StatIconBacking)
        .Field("m_StatIconBorder", &CollectibleData::m_StatIconBorder)
        .Field("m_StatDescBacking", &CollectibleData::m_StatDescBacking)
        .Field("m_BoostText", &CollectibleData::m_BoostText)
        .Field("m_StatsContainer", &CollectibleData::m_StatsContainer)
        .Field("m_StatsContainerBacking", &CollectibleData::m_StatsContainerBacking)
        .Field("m_LeftMainText", &CollectibleData::m_LeftMainText)
        .Field("m_RightMainText", &CollectibleData::m_RightMainText)
        .Field("m_LevelInfo", &CollectibleData::m_LevelInfo)
        .Field("m_LevelBadgeContainer", &CollectibleData::m_LevelBadgeContainer)
        .Field("m_LevelRarityBadge", &CollectibleData::m_LevelRarityBadge)
        .Field("m_LevelText", &CollectibleData::m_LevelText)
        .Field("m_LevelTally", &CollectibleData::m_LevelTally)
        .Field("m_LevelMaxIndicator", &CollectibleData::m_LevelMaxIndicator)
        .Field("m_LevelProgressBG", &CollectibleData::m_LevelProgressBG)
        .Field("m_LevelProgressFG", &CollectibleData::m_LevelProgressFG)
        .Field("m_TallyText", &CollectibleData::m_TallyText)
        .Field("m_LevelupIcon", &CollectibleData::m_LevelupIcon)
        .Field("m_CollectInfo", &CollectibleData::m_CollectInfo)
        .Field("m_CollectInfoPanelBacking", &CollectibleData::m_CollectInfoPanelBacking)
        .Field("m_CollectInfoBacking", &CollectibleData::m_CollectInfoBacking)
        .Field("m_CollectIcon", &CollectibleData::m_CollectIcon)
        .Field("m_CollectText", &CollectibleData::m_CollectText)
        .Field("m_PosterContainer", &CollectibleData::m_PosterContainer)
        .Field("m_PosterIcon", &CollectibleData::m_PosterIcon)
        .Field("m_GlobalUpgradeContainer", &CollectibleData::m_GlobalUpgradeContainer)
        .Field("m_GlobalUpgradeIcon", &CollectibleData::m_GlobalUpgradeIcon)
        .Field("m_ManagerContainer", &CollectibleData::m_ManagerContainer)
        .Field("m_ManagerIcon", &CollectibleData::m_ManagerIcon)
        .Field("m_ManagerName", &CollectibleData::m_ManagerName)
        .Field("m_ManagerRarityText", &CollectibleData::m_ManagerRarityText)
        .Field("m_ManagerRarityTag", &CollectibleData::m_ManagerRarityTag)
        .Field("m_ManagerFlavourText", &CollectibleData::m_ManagerFlavourText)
        .Field("m_ManagerBoostDesc", &CollectibleData::m_ManagerBoostDesc)
        .Field("m_StatIconDisabledColor", &CollectibleData::m_StatIconDisabledColor)
        .Field("m_StatIconBackingDisabledColor", &CollectibleData::m_StatIconBackingDisabledColor)
        .Field("m_StatIconBackingEnabledColor", &CollectibleData::m_StatIconBackingEnabledColor)
        .Field("m_StatDescBackingDisabledColor", &CollectibleData::m_StatDescBackingDisabledColor)
        .Field("m_StatContainerBackingDisabledColor", &CollectibleData::m_StatContainerBackingDisabledColor)
        .Field("m_SpriteGreyscaleMat", &CollectibleData::m_SpriteGreyscaleMat)
        .Field("m_UIRegister", &CollectibleData::m_UIRegister)
        .Field("m_LevelLockedParticle", &CollectibleData::m_LevelLockedParticle)
        .Field("m_LeveledUpParticle", &CollectibleData::m_LeveledUpParticle)
        .Field("m_ProgressBarParticle", &CollectibleData::m_ProgressBarParticle)
        .Field("m_PresentationContainer", &CollectibleData::m_PresentationContainer)
        .Field("m_PresentationText", &CollectibleData::m_PresentationText)
        .Field("m_PosterTallyContainer", &CollectibleData::m_PosterTallyContainer)
        .Field("m_PosterTallyText", &CollectibleData::m_PosterTallyText);
    Engine::UI::EventMethodRegistry::Register<CollectibleData>("CheckPresentation", &CollectibleData::CheckPresentation);
    Engine::UI::EventMethodRegistry::Register<CollectibleData>("ChangeLockMaterial", &CollectibleData::ChangeLockMaterial);
}
