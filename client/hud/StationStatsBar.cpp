/*
 * Fills one row of the stats screen and hands its button presses to callbacks. Initialize puts the
 * row into its station form and MarkUnlockButton turns it into the unlock row; each drops the
 * other's callback, so a reused row answers just one of its two buttons. Both also clear the best
 * and worst marks, so the caller sets those after the row is filled. Widgets are held by weak
 * reference, and one that is missing is skipped.
 */
#include "hud/StationStatsBar.h"

#include "core/BigNumber.h"
#include "core/Currency.h"
#include "core/StringExtension.h"
#include "tuning/maps/Station.h"
#include "ui/LocalizationManager.h"
#include "world/MapStationIconsLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cmath>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

// A missing prefix gives an empty tag instead of an error; the income label then begins with the
// space that follows the tag.
std::string RegularTag()
{
    const auto& prefixes = Currency::PREFIXES();
    const auto found = prefixes.find(Currency::REGULAR);
    return found != prefixes.end() ? found->second : std::string();
}
} // namespace

void StationStatsBar::Initialize(const MapsTuning::Station* station, bool theater, std::int32_t stationIndex,
                                 double income, float percentageComplete, StationInfoCallback onStationInfo)
{
    m_IsTheater = theater;
    m_StationID = station != nullptr ? station->StationID() : std::string();
    m_StationIndex = stationIndex;
    m_Income = income;
    m_PercentageComplete = percentageComplete;
    m_OnStationInfo = std::move(onStationInfo);
    // Rows are reused between fills, so the callback, marks and overlay of an earlier use have to
    // go before the new content is set.
    m_OnUnlockInOffice = nullptr;
    MarkBest(false);
    MarkWorst(false);
    SetShown(m_UnlockOverlay, false);
    // Without a station the row is reset this far, but its labels, icon and ring keep what they
    // last showed.
    if (station == nullptr)
        return;
    if (theater && m_StationID != "TicketBooth")
    {
        SetText(m_NameLabel, station->ShortTitle());
        // Instance indices start at 0 and the shown number at 1, so index 2 reads "3".
        SetText(m_IconNumber, std::to_string(stationIndex + 1));
    }
    else
    {
        SetText(m_NameLabel, station->Title());
        // Empties the number that an earlier use of this row as a theater may have left.
        SetText(m_IconNumber, "");
        if (MapStationIconsLookup* icons = m_MapStationIcons.Get())
            if (SpriteAssetLookup* lookup = icons->GetLookup())
                if (Engine::UI::Image* icon = m_Icon.Get())
                    icon->SetSprite(lookup->Get(m_StationID));
    }
    SetText(m_StatLabel, RegularTag() + " " + BigNumber(income).ToString() + "/hr");
    // Converting NaN or infinity to int is undefined behaviour, so a non-finite completion counts
    // as 0.
    const float completion = std::isfinite(percentageComplete) ? percentageComplete : 0.0f;
    // Rounded down, so 0.999 reads 99% and 100% appears only when the upgrades are complete; the
    // ring below takes the unrounded fraction.
    SetText(m_CompletionLabel, std::to_string(static_cast<int>(std::floor(completion * 100.0f))) + "%");
    if (Engine::UI::Image* ring = m_RadialCompletion.Get())
        ring->SetFillAmount(completion);
    // Dynamic tips arrive with the tips subsystem; until then the row shows none.
    SetText(m_TipsLabel, "");
}

void StationStatsBar::MarkBest(bool best)
{
    SetShown(m_Best, best);
}

void StationStatsBar::MarkWorst(bool worst)
{
    SetShown(m_Worst, worst);
}

// The id, index and income of the last Initialize stay readable through the getters; just the
// callbacks, marks, overlay and unlock label change.
void StationStatsBar::MarkUnlockButton(std::int64_t lockCount, UnlockCallback onUnlockInOffice)
{
    m_OnUnlockInOffice = std::move(onUnlockInOffice);
    m_OnStationInfo = nullptr;
    MarkBest(false);
    MarkWorst(false);
    SetShown(m_UnlockOverlay, true);
    // The singular text is used as it stands for counts below 2; a count of 3 is formatted into
    // the plural text.
    SetText(m_UnlockLabel,
            lockCount < 2 ? LocalizationManager::Get("STATS_BAR_UNLOCK_STATION_SINGLE")
                          : StringExtension::FormatSafe(LocalizationManager::Get("STATS_BAR_UNLOCK_STATION"),
                                                        lockCount));
}

void StationStatsBar::OnInfoPressed()
{
    // Empty on an unlock row, where a press does nothing.
    if (m_OnStationInfo)
        m_OnStationInfo(m_StationID, m_StationIndex);
}

void StationStatsBar::OnUnlockPressed()
{
    if (m_OnUnlockInOffice)
        m_OnUnlockInOffice();
}

void StationStatsBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<StationStatsBar>("StationStatsBar")
        .Field("m_MapStationIcons", &StationStatsBar::m_MapStationIcons)
        .Field("m_Best", &StationStatsBar::m_Best)
        .Field("m_Worst", &StationStatsBar::m_Worst)
        .Field("m_Icon", &StationStatsBar::m_Icon)
        .Field("m_IconNumber", &StationStatsBar::m_IconNumber)
        .Field("m_NameLabel", &StationStatsBar::m_NameLabel)
        .Field("m_StatLabel", &StationStatsBar::m_StatLabel)
        .Field("m_TipsLabel", &StationStatsBar::m_TipsLabel)
        .Field("m_RadialCompletion", &StationStatsBar::m_RadialCompletion)
        .Field("m_CompletionLabel", &StationStatsBar::m_CompletionLabel)
        .Field("m_UnlockOverlay", &StationStatsBar::m_UnlockOverlay)
        .Field("m_UnlockLabel", &StationStatsBar::m_UnlockLabel);
    Engine::UI::EventMethodRegistry::Register<StationStatsBar>("OnInfoPressed",
                                                               &StationStatsBar::OnInfoPressed);
    Engine::UI::EventMethodRegistry::Register<StationStatsBar>("OnUnlockPressed",
                                                               &StationStatsBar::OnUnlockPressed);
}
