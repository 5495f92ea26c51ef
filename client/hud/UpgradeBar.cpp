/*
 * Fills one upgrade's row for one station and answers its purchase button. Both Initialize
 * overloads end in Show, which stores the upgrade, station index and callback, fills the widgets,
 * and keeps the conversion cost and the two conversion switches. OnUpgrade and OnCanNotAfford work
 * from that stored state, so they act on whatever the last Show left behind.
 */
#include "hud/UpgradeBar.h"

#include "core/BigNumber.h"
#include "core/GameDocuments.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/NumberFormat.h"
#include "core/TimerUtils.h"
#include "hud/UpgradeStat.h"
#include "store/EStoreSection.h"
#include "store/PurchaseButton.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/HorizontalList.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIRegister.h"
#include "world/MapLoader.h"
#include "world/SpriteLookupAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>

const AnimationKey UpgradeBar::UNLOCK{"Unlock"};

namespace
{
// A missing key, or settings that are no object, count as off; the checks come first so that Get
// runs only on a key that exists.
bool Switch(const QSDK::JSONNode& settings, const char* key)
{
    return settings.IsObject() && settings.HasKey(key) && settings.Get(key).GetBool();
}

void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

// `text` formats the increase; a hidden stat (an increase of 0) is never read, so it is not formatted.
template <class Format>
void ShowStat(const Engine::WeakRef<UpgradeStat>& stat, double value, const Format& text)
{
    UpgradeStat* widget = stat.Get();
    if (widget == nullptr)
        return;
    // Only an exact 0 hides the stat: a negative change, such as a duration of -2.5, still shows.
    widget->GetGameObject()->SetActive(value != 0.0);
    if (value != 0.0)
        widget->Initialize(text());
}
} // namespace

SpriteLookupAssetLookup* UpgradeBar::UpgradeIcons() const
{
    if (SpriteLookupAssetLookup* own = m_UpgradeSprites.Get())
        return own;
    // The screen's prefab cannot name the bundled lookup: the map loader holds it, filled at each
    // map load with the icon sets of the map's stations.
    const MapLoader* loader = MapLoader::Instance();
    return loader != nullptr ? loader->m_StationUpgradeIconsAssetLookup.Get() : nullptr;
}

void UpgradeBar::Initialize(MapsTuning::Upgrade* upgrade, int stationIndex, PurchaseCallback onUpgrade)
{
    Show(upgrade, stationIndex, std::move(onUpgrade), std::nullopt, std::nullopt);
}

// The level given here sets the level label, the prices and the maxed state, but the stat
// increases are asked for by station index alone. It should therefore be the station's present
// level, or the row would mix two levels.
void UpgradeBar::Initialize(MapsTuning::Upgrade* upgrade, int stationIndex, PurchaseCallback onUpgrade,
                            std::int64_t currentLevel, std::optional<bool> nextPriceAffordable)
{
    Show(upgrade, stationIndex, std::move(onUpgrade), currentLevel, nextPriceAffordable);
}

void UpgradeBar::Show(MapsTuning::Upgrade* upgrade, int stationIndex, PurchaseCallback onUpgrade,
                      std::optional<std::int64_t> currentLevel, std::optional<bool> nextPriceAffordable)
{
    m_Upgrade = upgrade;
    m_StationIndex = stationIndex;
    m_OnUpgrade = std::move(onUpgrade);
    // Without an upgrade the labels, icon and buttons keep what they showed before; only the
    // conversion switches are read.
    if (upgrade == nullptr)
    {
        ReadConversionTuning();
        return;
    }

    const std::string& stationID = upgrade->GetStation().StationID();
    SpriteLookup* icons = nullptr;
    // The station id picks an icon set and the upgrade id a sprite within it. A miss at either
    // step leaves the image's present sprite in place.
    if (SpriteLookupAssetLookup* lookups = UpgradeIcons();
        lookups != nullptr && lookups->TryGetValue(stationID, icons) && icons != nullptr)
    {
        Engine::WeakRef<Engine::World::Sprite> icon;
        if (icons->TryGetValue(upgrade->UpgradeID(), icon) && icon.Get() != nullptr)
            if (Engine::UI::Image* image = m_Icon.Get())
                image->SetSprite(icon.Get());
    }
    SetText(m_TitleLabel, upgrade->Title());
    SetText(m_DescriptionLabel, upgrade->Description());
    const std::int64_t level = currentLevel ? *currentLevel : upgrade->GetCurrentLevel(stationIndex);
    SetText(m_LevelLabel, std::to_string(level));
    if (UIRegister* entry = m_UpgradeButtonRegister.Get())
        entry->SetDynamicKeys({AnimationKey(stationID), AnimationKey(upgrade->UpgradeID())});

    const MapsTuning::Upgrade::UpgradeStats stats = upgrade->GetUpgradeStats(stationIndex);
    ShowStat(m_CapacityIncrease, stats.CapacityIncrease,
             [&stats] { return "+" + NumberFormat::ToFixed(stats.CapacityIncrease, 0, true); });
    ShowStat(m_ValueIncrease, stats.ValueIncrease,
             [&stats] { return "+" + BigNumber(stats.ValueIncrease).ToString(); });
    // The sign is written by hand and the formatter gets the magnitude: -2.5 becomes "-" followed
    // by the text for 2.5.
    ShowStat(m_DurationIncrease, stats.DurationIncrease,
             [&stats]
             {
                 return (stats.DurationIncrease >= 0.0 ? "+" : "-") +
                        TimerUtils::DurationToString(std::fabs(stats.DurationIncrease));
             });
    // Comes after the three stats, because each of them may just have been shown or hidden.
    if (HorizontalList* row = m_PropertyList.Get())
        row->Reposition();

    PurchaseButton* price = m_UpgradeButton.Get();
    // With a maximum of 10, level 9 still shows the price button, while level 10 shows the maxed
    // object instead.
    const bool notMax = level < upgrade->MaxLevel();
    if (price != nullptr)
        price->GetGameObject()->SetActive(notMax);
    if (Engine::GameObject* maxed = m_UpgradeMaxed.Get())
        maxed->SetActive(!notMax);
    if (notMax)
    {
        // The prices of the level read above: nothing in between changes the team.
        m_ConversionCost = upgrade->GetConversionCost(stationIndex, static_cast<int>(level));
        if (price != nullptr)
        {
            const Cost cost = upgrade->GetCost(stationIndex, static_cast<int>(level));
            const std::string description =
                LocalizationManager::Get(level == 0 ? "LEVEL_UP_FIRST" : "LEVEL_UP");
            // The caller's answer is a single yes or no, so it is passed on only for a cost with
            // exactly one entry; a cost of two currencies goes to the overload without it.
            if (nextPriceAffordable && cost.GetCosts().size() == 1)
                price->Initialize(cost, m_ConversionCost, "", description, *nextPriceAffordable);
            else
                price->Initialize(cost, m_ConversionCost, "", description);
            // The price button has just read the same switches: nothing in between changes tuning.
            m_ConversionTuningActive = price->ConversionTuningActive();
            m_ConversionTuningDirect = price->ConversionTuningDirect();
            return;
        }
    }
    else
        m_ConversionCost.reset();
    // Reached at the maximum level or without a price button to copy the switches from.
    ReadConversionTuning();
}

void UpgradeBar::ReadConversionTuning()
{
    const QSDK::JSONNode conversion = GameDocuments::GetTuning("game").Get("ConvertPremiumToRegular");
    m_ConversionTuningActive = Switch(conversion, "IsActive");
    m_ConversionTuningDirect = Switch(conversion, "IsDirect");
}

void UpgradeBar::OnUpgrade()
{
    // The node is fetched once, so the level test and the callback see the same station instance;
    // without an upgrade the callback gets an empty node.
    const QSDK::JSONNode instance =
        m_Upgrade != nullptr ? m_Upgrade->GetStation().InstanceNode(m_StationIndex) : QSDK::JSONNode();
    // Level 0 means this is the first purchase. It is tested before the callback runs, since the
    // purchase may raise the level and the unlock event would then be missed.
    if (m_Upgrade != nullptr && m_Upgrade->GetCurrentLevelIn(instance) == 0)
        if (UIRegister* entry = m_UpgradeButtonRegister.Get())
            entry->PlayEvent(UNLOCK);
    if (m_OnUpgrade)
        m_OnUpgrade(instance);
}

// Picks one of three outcomes. With conversion active and a conversion cost known, the indirect
// mode opens the "Regular" popup for this upgrade and station, and the direct mode buys at once if
// the conversion cost is affordable. Everything else ends in the "Premium" popup.
void UpgradeBar::OnCanNotAfford()
{
    ScreenManager* screens = ScreenManager::Instance();
    if (m_ConversionTuningActive && m_ConversionCost.has_value())
    {
        if (!m_ConversionTuningDirect)
        {
            if (screens != nullptr)
                screens->ShowInsufficientCurrencyForStationUpgrade("Regular", &UpgradeBar::OpenPremiumStore,
                                                                   m_Upgrade, m_StationIndex);
            return;
        }
        if (m_ConversionCost->CanAfford())
        {
            // A direct conversion takes the same path as an ordinary purchase, unlock event
            // included; the callback receives only the instance node and is not told that a
            // conversion was meant.
            OnUpgrade();
            return;
        }
    }
    // Conversion is off, has no cost, or is direct but unaffordable. This popup is tied to no
    // upgrade, hence the null pointer and the index -1.
    if (screens != nullptr)
        screens->ShowInsufficientCurrencyForStationUpgrade("Premium", &UpgradeBar::OpenPremiumStore, nullptr,
                                                           -1);
}

// Handed to both popups as their callback. It reads nothing from the bar, so it does not matter
// what the row shows by the time it runs.
void UpgradeBar::OpenPremiumStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void UpgradeBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<UpgradeBar>("UpgradeBar")
        .Field("m_UpgradeSprites", &UpgradeBar::m_UpgradeSprites)
        .Field("m_Icon", &UpgradeBar::m_Icon)
        .Field("m_TitleLabel", &UpgradeBar::m_TitleLabel)
        .Field("m_DescriptionLabel", &UpgradeBar::m_DescriptionLabel)
        .Field("m_LevelLabel", &UpgradeBar::m_LevelLabel)
        .Field("m_PropertyList", &UpgradeBar::m_PropertyList)
        .Field("m_CapacityIncrease", &UpgradeBar::m_CapacityIncrease)
        .Field("m_ValueIncrease", &UpgradeBar::m_ValueIncrease)
        .Field("m_DurationIncrease", &UpgradeBar::m_DurationIncrease)
        .Field("m_UpgradeButton", &UpgradeBar::m_UpgradeButton)
        .Field("m_UpgradeButtonRegister", &UpgradeBar::m_UpgradeButtonRegister)
        .Field("m_UpgradeMaxed", &UpgradeBar::m_UpgradeMaxed);
    Engine::UI::EventMethodRegistry::Register<UpgradeBar>("OnUpgrade", &UpgradeBar::OnUpgrade);
    Engine::UI::EventMethodRegistry::Register<UpgradeBar>("OnCanNotAfford", &UpgradeBar::OnCanNotAfford);
}
