/*
 * Turns one upgrade's level and next price into the look of its button. A refresh runs in two
 * passes: NextPriceCheck gathers levels and prices for a group of buttons, then one affordability
 * query answers them all and Show applies each result. Balance events only raise m_RefreshPending;
 * Update, or ResetState, does the work through the owning screen so that waiting buttons share a
 * query, and Show lowers the flag. Show also picks the colour sets that Update blends by
 * m_LerpFloat.
 */
#include "hud/UpgradeButton.h"

#include "core/Cost.h"
#include "core/Currency.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "hud/StationDisplay.h"
#include "tuning/maps/Station.h"
#include "tuning/maps/Upgrade.h"
#include "ui/AnimatedButton.h"
#include "ui/ButtonBase.h"
#include "ui/ColorObject.h"
#include "ui/LocalizationManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/MapLoader.h"
#include "world/SpriteLookupAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>

namespace
{
// An empty reference is skipped, so a button can leave out parts of its look.
void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void Tint(const Engine::WeakRef<Engine::UI::Image>& image, Engine::Color color)
{
    if (Engine::UI::Image* shown = image.Get())
        shown->SetColor(color);
}

} // namespace

Engine::Color UpgradeButton::ColorSet::Lerp(float t) const
{
    return Engine::Color::Lerp(m_Color1, m_Color2, std::clamp(t, 0.0f, 1.0f));
}

// The order matters: Refresh reads the screen, upgrade and goal stored just before it, and the act
// lock comes last because SetSelected(false) makes the button interactive again.
void UpgradeButton::Initialize(StationDisplay* stationDisplay, MapsTuning::Upgrade* upgrade,
                               std::int64_t goalLevel, std::int64_t actsToComplete)
{
    m_StationDisplay = stationDisplay;
    m_Upgrade = upgrade;
    m_GoalLevel = goalLevel;
    if (UIRegister* entry = m_UIRegister.Get();
        entry != nullptr && stationDisplay != nullptr && upgrade != nullptr)
        entry->SetDynamicKeys(
            {AnimationKey(stationDisplay->StationID()), AnimationKey(upgrade->UpgradeID())});
    Refresh();
    SetSelected(false);
    SetShown(m_ActLocked, actsToComplete > 0);
    if (actsToComplete > 0)
        if (Engine::UI::Text* text = m_ActLockedText.Get())
            text->SetText(StringExtension::FormatSafe(
                LocalizationManager::Get("COMPLETE_ACT"),
                NumberFormat::ToFixed(static_cast<double>(actsToComplete), 0, true)));
    // Overrides the interactivity that SetSelected has just switched on: with 2 acts left the
    // button stays unpressable, with 0 it can be pressed.
    if (ButtonBase* button = m_AnimatedButton.Get())
        button->SetInteractive(actsToComplete == 0, false);
}

// An empty node means the instance has not been read yet, so the refresh reads it itself.
void UpgradeButton::ResetState()
{
    ResetState(QSDK::JSONNode());
}

// Raising the flag first makes this button one of those the screen sees as waiting. Show clears
// it, so a flag still raised after the screen's turn means the button was not covered, for
// instance because it is inactive or has no screen, and it then refreshes alone.
void UpgradeButton::ResetState(const QSDK::JSONNode& instance)
{
    // With the screen's other buttons that a balance change left waiting, in one question.
    m_RefreshPending = true;
    if (StationDisplay* screen = m_StationDisplay.Get(); screen != nullptr && IsActiveAndEnabled())
        screen->RefreshPendingUpgrades(instance);
    if (m_RefreshPending)
        Refresh(std::vector<UpgradeButton*>{this}, instance);
}

// Empty when no upgrade has been set.
std::string UpgradeButton::UpgradeID() const
{
    return m_Upgrade != nullptr ? m_Upgrade->UpgradeID() : std::string();
}

SpriteLookupAssetLookup* UpgradeButton::UpgradeIcons() const
{
    if (SpriteLookupAssetLookup* own = m_UpgradeSprites.Get())
        return own;
    // The screen's prefab cannot name the bundled lookup: the map loader holds it, filled at each
    // map load with the icon sets of the map's stations.
    const MapLoader* loader = MapLoader::Instance();
    return loader != nullptr ? loader->m_StationUpgradeIconsAssetLookup.Get() : nullptr;
}

// Appends as many entries to prices as PriceCount says, which Refresh relies on to match answers
// to buttons. No upgrade, no screen or the top level appends nothing and leaves PriceCount at 0.
UpgradeButton::PriceCheck UpgradeButton::NextPriceCheck(const QSDK::JSONNode& instance,
                                                        std::vector<Cost>& prices) const
{
    // The next level's price as the button reads it: one currency as it is; two as "Regular" and
    // "Premium", where a regular part of 0 makes it a premium price.
    PriceCheck check;
    const StationDisplay* screen = m_StationDisplay.Get();
    if (m_Upgrade == nullptr || screen == nullptr)
        return check;
    const int index = screen->StationIndex();
    // Set before the top-level return, so Show still receives the real level of a maxed upgrade.
    check.Level = m_Upgrade->GetCurrentLevelIn(instance);
    if (check.Level >= m_Upgrade->MaxLevel())
        return check;
    // The cost is looked up by the current level: at level 3 this asks for the price of going from
    // 3 to 4.
    Cost price = m_Upgrade->GetCost(index, static_cast<int>(check.Level));
    if (price.GetCosts().size() == 1)
    {
        check.Premium = price.IsPremium();
        check.PriceCount = 1;
        prices.push_back(std::move(price));
        return check;
    }
    // Only reported, not rejected: the code below carries on with the two amounts it can read.
    if (price.GetCosts().size() != 2 || !price.Has(Currency::REGULAR) || !price.Has(Currency::PREMIUM))
        Engine::Debug::LogError("Upgrade price of " + m_Upgrade->UpgradeID() +
                                " is not one currency nor \"Regular\" with \"Premium\": " + price.ToString() +
                                "; missing amounts read as 0");
    Cost regular(Currency::REGULAR, price.GetValue(Currency::REGULAR));
    Cost premium(Currency::PREMIUM, price.GetValue(Currency::PREMIUM));
    // Regular 0 with premium 20 counts as a single premium price. Regular 500 with premium 20
    // stays two prices and keeps the regular look. With both at 0 the test fails too, so that also
    // stays two prices.
    if (regular.GetTotalValue() == 0.0 && premium.GetTotalValue() > 0.0)
    {
        check.Premium = true;
        check.PriceCount = 1;
        prices.push_back(std::move(premium));
        return check;
    }
    check.PriceCount = 2;
    prices.push_back(std::move(regular));
    prices.push_back(std::move(premium));
    return check;
}

void UpgradeButton::Refresh()
{
    Refresh(std::vector<UpgradeButton*>{this});
}

void UpgradeButton::Refresh(const std::vector<UpgradeButton*>& buttons)
{
    Refresh(buttons, QSDK::JSONNode());
}

// checks holds one entry per button, in the order of buttons, even for a button without an
// upgrade. prices is a flat list whose length can differ, so the second loop walks it with its own
// cursor.
void UpgradeButton::Refresh(const std::vector<UpgradeButton*>& buttons, const QSDK::JSONNode& known)
{
    std::vector<PriceCheck> checks;
    std::vector<Cost> prices;
    checks.reserve(buttons.size());
    // Only a size hint: two-currency upgrades can push the list beyond one price per button.
    prices.reserve(buttons.size());
    // The buttons of one screen show one station instance: its node is read once for all of them,
    // unless the caller has read it already.
    const bool given = known != nullptr;
    const MapsTuning::Station* station = nullptr;
    int index = 0;
    QSDK::JSONNode instance = known;
    // A node read here is reused while consecutive buttons share station and index; a change of
    // either reads a new one. With a given node no button triggers a read, so all the buttons must
    // belong to that instance.
    for (const UpgradeButton* button : buttons)
    {
        const StationDisplay* screen = button->m_StationDisplay.Get();
        if (!given && button->m_Upgrade != nullptr && screen != nullptr &&
            (instance == nullptr || &button->m_Upgrade->GetStation() != station ||
             screen->StationIndex() != index))
        {
            station = &button->m_Upgrade->GetStation();
            index = screen->StationIndex();
            instance = station->InstanceNode(index);
        }
        checks.push_back(button->NextPriceCheck(instance, prices));
    }
    // Without prices, as when every upgrade is at its top level, the query is skipped.
    const std::vector<bool> affordable = prices.empty() ? std::vector<bool>() : Cost::CanAffordEach(prices);
    std::size_t next = 0;
    // With price counts 1, 0 and 2, the first button reads answer 0, the second reads none and
    // stays unaffordable, and the third reads answers 1 and 2. The cursor must advance by each
    // count, or later buttons would take their neighbours' answers.
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        bool any = false;
        for (std::size_t k = 0; k < checks[i].PriceCount; ++k)
            any = any || affordable[next + k];
        next += checks[i].PriceCount;
        buttons[i]->Show(checks[i].Level, any, checks[i].Premium);
    }
}

// Applies a result computed by Refresh; it asks nothing about the balance itself.
void UpgradeButton::Show(std::int64_t level, bool affordable, bool premium)
{
    // Cleared even when there is nothing to show, otherwise Update would retry in each frame.
    m_RefreshPending = false;
    if (m_Upgrade == nullptr || m_StationDisplay.Get() == nullptr)
        return;
    const std::int64_t maxLevel = m_Upgrade->MaxLevel();
    m_ShownLevel = level;
    m_Affordable = affordable;
    m_Premium = premium;

    const Engine::Color currencyColor =
        ColorObject::ToColor(premium ? m_PremiumColor.Get() : m_RegularColor.Get());
    const bool locked = level <= 0;
    if (locked)
    {
        m_CurrentBackingColors = m_UnlockableBacking;
        m_CurrentIconColors = premium ? m_UnlockablePremiumIcon : m_UnlockableIcon;
    }
    else
    {
        m_CurrentBackingColors = premium ? m_UpgradeablePremiumBacking : m_UpgradeableBacking;
        m_CurrentIconColors = premium ? m_UpgradebalePremiumIcon : m_UpgradebaleIcon;
    }
    // The colour sets may have changed while m_LerpFloat stood still. A value outside the 0 to 1
    // blend range makes the next Update tint again.
    m_LerpChanged = -1.0f;

    // Icons are found by station ID, then by upgrade ID. If either step fails, the error is logged
    // and the image keeps its previous sprite.
    if (SpriteLookupAssetLookup* lookups = UpgradeIcons())
    {
        SpriteLookup* icons = nullptr;
        Engine::WeakRef<Engine::World::Sprite> icon;
        if (lookups->TryGetValue(m_Upgrade->GetStation().StationID(), icons) && icons != nullptr &&
            icons->TryGetValue(m_Upgrade->UpgradeID(), icon) && icon.Get() != nullptr)
        {
            if (Engine::UI::Image* image = m_Icon.Get())
                image->SetSprite(icon.Get());
        }
        else
            Engine::Debug::LogError("Missing icon for Upgrade: " + m_Upgrade->UpgradeID());
    }

    // At the top level affordable is false for want of a price, so without this test a maxed
    // upgrade would show the unaffordable marker. At level 5 of 5 both upgrade markers are hidden.
    const bool notMax = level != maxLevel;
    SetShown(m_UnlockUnaffordable, locked && !affordable);
    SetShown(m_UnlockAffordable, locked && affordable);
    SetShown(m_Level, !locked && !premium);
    SetShown(m_UpgradeUnaffordable, !locked && notMax && !affordable);
    SetShown(m_UpgradeAffordable, !locked && notMax && affordable);
    // With a goal of 5 the badge shows at level 4 and disappears at 5; a goal of 0 shows none.
    SetShown(m_GoalBadge, m_GoalLevel > 0 && level < m_GoalLevel);
    Tint(m_UnlockAffordableBacking, currencyColor);
    Tint(m_UpgradeAffordableBacking, currencyColor);
    if (Engine::UI::Text* label = m_LevelLabel.Get())
        label->SetText(std::to_string(level));
}

// Hitbox and button are switched together, so a selected upgrade takes no further press. The
// animation is left alone, unlike in SetSelected.
void UpgradeButton::Select(bool select)
{
    if (Engine::UI::Image* hitbox = m_Hitbox.Get())
        hitbox->SetRaycastTarget(!select);
    if (ButtonBase* button = m_AnimatedButton.Get())
        button->SetInteractive(!select, false);
}

void UpgradeButton::SetSelected(bool selected)
{
    Select(selected);
    // m_AnimatedButton may hold another kind of ButtonBase, which has no animator to set; the cast
    // then gives null and only the interactivity changes.
    if (auto* animated = dynamic_cast<AnimatedButton*>(m_AnimatedButton.Get()))
        if (UIAnimator* animator = animated->Animator())
            animator->EndAnim(selected ? AnimatedButton::ANIM_RELEASE : AnimatedButton::ANIM_ENABLE);
}

void UpgradeButton::OnPress()
{
    if (StationDisplay* screen = m_StationDisplay.Get())
        screen->SelectUpgrade(this);
}

// The listeners capture this, so OnDisable has to remove them. They only raise the flag, which
// keeps several events in one frame down to one refresh.
void UpgradeButton::OnEnable()
{
    m_Handles.push_back(EventManager::AddListener<GameEvents::CurrencyUpdated>(
        EventManager::EventDelegate<GameEvents::CurrencyUpdated>([this](const GameEvents::CurrencyUpdated&)
                                                                 { m_RefreshPending = true; })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::PremiumUpdated>(
        EventManager::EventDelegate<GameEvents::PremiumUpdated>([this](const GameEvents::PremiumUpdated&)
                                                                { m_RefreshPending = true; })));
}

void UpgradeButton::OnDisable()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    // Emptied so that the next OnEnable starts a new list and no handle is removed twice.
    m_Handles.clear();
}

void UpgradeButton::Update()
{
    // The balance events of one purchase come in a row: the look is recomputed once, in this frame,
    // with the screen's other buttons waiting for it.
    if (m_RefreshPending)
    {
        if (StationDisplay* screen = m_StationDisplay.Get())
            screen->RefreshPendingUpgrades();
        // Reached when the screen is gone or its refresh did not include this button.
        if (m_RefreshPending)
            Refresh();
    }
    // Exact comparison is enough, since m_LerpChanged is a plain copy of the last applied value.
    if (m_LerpFloat == m_LerpChanged)
        return;
    m_LerpChanged = m_LerpFloat;
    Tint(m_Backing, m_CurrentBackingColors.Lerp(m_LerpFloat));
    Tint(m_Icon, m_CurrentIconColors.Lerp(m_LerpFloat));
}

// The strings are the names that stored data and event bindings use, so renaming a member does not
// rename its key. The two current colour sets are not registered because Show overwrites them.
void UpgradeButton::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<ColorSet>("UpgradeButton.ColorSet")
        .Field("m_Color1", &ColorSet::m_Color1)
        .Field("m_Color2", &ColorSet::m_Color2);
    Engine::ComponentRegistry::RegisterComponent<UpgradeButton>("UpgradeButton")
        .Field("m_UpgradeSprites", &UpgradeButton::m_UpgradeSprites)
        .Field("m_Hitbox", &UpgradeButton::m_Hitbox)
        .Field("m_Backing", &UpgradeButton::m_Backing)
        .Field("m_Icon", &UpgradeButton::m_Icon)
        .Field("m_UnlockableBacking", &UpgradeButton::m_UnlockableBacking)
        .Field("m_UnlockableIcon", &UpgradeButton::m_UnlockableIcon)
        .Field("m_UpgradeableBacking", &UpgradeButton::m_UpgradeableBacking)
        .Field("m_UpgradebaleIcon", &UpgradeButton::m_UpgradebaleIcon)
        .Field("m_UnlockablePremiumIcon", &UpgradeButton::m_UnlockablePremiumIcon)
        .Field("m_UpgradeablePremiumBacking", &UpgradeButton::m_UpgradeablePremiumBacking)
        .Field("m_UpgradebalePremiumIcon", &UpgradeButton::m_UpgradebalePremiumIcon)
        .Field("m_UnlockUnaffordable", &UpgradeButton::m_UnlockUnaffordable)
        .Field("m_UnlockAffordable", &UpgradeButton::m_UnlockAffordable)
        .Field("m_UnlockAffordableBacking", &UpgradeButton::m_UnlockAffordableBacking)
        .Field("m_Level", &UpgradeButton::m_Level)
        .Field("m_LevelLabel", &UpgradeButton::m_LevelLabel)
        .Field("m_UpgradeUnaffordable", &UpgradeButton::m_UpgradeUnaffordable)
        .Field("m_UpgradeAffordable", &UpgradeButton::m_UpgradeAffordable)
        .Field("m_UpgradeAffordableBacking", &UpgradeButton::m_UpgradeAffordableBacking)
        .Field("m_RegularColor", &UpgradeButton::m_RegularColor)
        .Field("m_PremiumColor", &UpgradeButton::m_PremiumColor)
        .Field("m_AnimatedButton", &UpgradeButton::m_AnimatedButton)
        .Field("m_UIRegister", &UpgradeButton::m_UIRegister)
        .Field("m_GoalBadge", &UpgradeButton::m_GoalBadge)
        .Field("m_ActLocked", &UpgradeButton::m_ActLocked)
        .Field("m_ActLockedText", &UpgradeButton::m_ActLockedText)
        .Field("m_LerpFloat", &UpgradeButton::m_LerpFloat);
    Engine::UI::EventMethodRegistry::Register<UpgradeButton>("OnPress", &UpgradeButton::OnPress);
}
