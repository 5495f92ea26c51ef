/*
 * Fills a power card from a manager's current stats and the power's tuning. Initialize writes
 * every part the card has and skips those not wired. OverrideDurationLabel rewrites the duration
 * label alone, so it has to be called after Initialize, which would otherwise overwrite it.
 */
#include "managers/PowerDisplay.h"

#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "managers/ManagerBoostButton.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerPower.h"
#include "ui/LocalizationManager.h"
#include "world/SpriteLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace
{
std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
} // namespace

void PowerDisplay::Initialize(MapsTuning::Manager* manager, bool setMultiplierText)
{
    m_Manager = manager;
    const MapsTuning::ManagerPower* power = manager != nullptr ? manager->Power() : nullptr;
    // Returns before any label is touched, so a card used earlier keeps its previous contents.
    if (power == nullptr)
    {
        Engine::Debug::LogError("PowerDisplay: a card without a manager's power");
        return;
    }
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    // Levels count from 1 and the stats from 0: level 3 reads index 2. The clamp sends level 0 to
    // index 0, because a negative number cast to std::size_t would become a huge index.
    const auto powerStats = power->GetPowerStats(static_cast<std::size_t>(std::max(0, stats.Level - 1)));
    if (Engine::UI::Image* icon = m_Icon.Get())
    {
        Engine::WeakRef<Engine::World::Sprite> found;
        SpriteLookup* icons = m_PowerLookup.Get();
        // An unknown power ID leaves the icon's present sprite in place and logs the ID.
        if (icons != nullptr && icons->TryGetValue(power->PowerID(), found))
            icon->SetSprite(found.Get());
        else
            Engine::Debug::LogError("Couldn't finde power ID: " + power->PowerID());
    }
    if (setMultiplierText)
        if (Engine::UI::Text* multiplier = m_MultiplierLabel.Get())
            multiplier->SetText(
                NumberFormat::ToFixed(powerStats ? powerStats->StrengthMultiplier : 0.0, 2, false) + "x");
    // The text ID is built from both tuning values in upper case: a target type "Abc" with a stat
    // "xyz" looks up "ABCXYZ_ID".
    if (Engine::UI::Text* description = m_DescriptionLabel.Get())
        description->SetText(LocalizationManager::Get(Upper(power->TargetType()) + Upper(power->Stat()) + "_ID"));
    // m_DurationTextID names a localized format string, and the duration goes into its placeholder
    // as a whole number.
    if (Engine::UI::Text* duration = m_DurationLabel.Get())
        duration->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_DurationTextID),
                                                      static_cast<std::int64_t>(stats.ActiveDuration)));
    if (ManagerBoostButton* button = m_ManagerBoostButton.Get())
        button->Initialize(manager, nullptr, {}, false, false);
}

void PowerDisplay::OverrideDurationLabel(double overrideDuration)
{
    // Uses the same localized format as Initialize but passes the number as text, so a fraction
    // such as 2.5 is not cut to a whole number.
    if (Engine::UI::Text* duration = m_DurationLabel.Get())
        duration->SetText(StringExtension::FormatSafe(LocalizationManager::Get(m_DurationTextID),
                                                      NumberFormat::ToGeneral(overrideDuration, 15)));
}

void PowerDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<PowerDisplay>("PowerDisplay")
        .Field("m_PowerLookup", &PowerDisplay::m_PowerLookup)
        .Field("m_Icon", &PowerDisplay::m_Icon)
        .Field("m_MultiplierLabel", &PowerDisplay::m_MultiplierLabel)
        .Field("m_DescriptionLabel", &PowerDisplay::m_DescriptionLabel)
        .Field("m_DurationLabel", &PowerDisplay::m_DurationLabel)
        .Field("m_DurationTextID", &PowerDisplay::m_DurationTextID)
        .Field("m_ManagerBoostButton", &PowerDisplay::m_ManagerBoostButton);
}
