/*
 * Fills a panel from one manager's tuning. Initialize looks the manager up on the current map,
 * works out the two multiplier texts, rebuilds the pooled station links and hands the preferences
 * to the badge row. m_LinkCount is both the next pool index and the reported count. FitScroll has
 * to run after the last link is added, since it lays the row out and measures it. A coroutine held
 * in m_ScrollRoutine turns scrolling on later and is stopped when the panel is set up again.
 */
#include "managers/ManagerPreferencePanel.h"

#include "core/GameDocuments.h"
#include "core/NumberFormat.h"
#include "hud/StationLink.h"
#include "managers/ManagerPreferences.h"
#include "qsdk/JSONNode.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/ManagerLevel.h"
#include "tuning/maps/ManagerRarity.h"
#include "tuning/maps/Map.h"
#include "tuning/maps/Station.h"
#include "ui/HorizontalList.h"
#include "ui/StationLinkList.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace
{
// An empty text counts as blank too, because all_of is true for an empty range. The unsigned char
// parameter keeps bytes above 127 from reaching isspace as negative values, which would be
// undefined.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The double's plain text ("5.5", "2").
std::string Plain(double value)
{
    return NumberFormat::ToGeneral(value, 15);
}

// The tags of a station of any map, from the "stations" tuning; empty when it has none.
std::vector<std::string> TuningTags(const std::string& stationID)
{
    std::vector<std::string> tags;
    const QSDK::JSONNode stations = GameDocuments::GetTuning(ManagerPreferencePanel::STATIONS);
    // A missing or wrongly typed level of the document ends in an empty list instead of an error,
    // and entries that are not strings are skipped.
    if (stations == nullptr || !stations.IsObject() || !stations.HasKey(stationID))
        return tags;
    const QSDK::JSONNode list = stations.Get(stationID).Get(ManagerPreferencePanel::TAGS);
    if (!list.IsValid() || !list.IsArray())
        return tags;
    for (std::int64_t i = 0; i < list.GetChildCount(); ++i)
        if (const QSDK::JSONNode tag = list.Get(i); tag.IsString())
            tags.push_back(tag.GetString());
    return tags;
}
} // namespace

void ManagerPreferencePanel::Initialize(const std::string& managerID, bool, bool showAllStations)
{
    // Reset before the lookup, so a failed call reports no links.
    m_LinkCount = 0;
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    MapsTuning::Manager* manager = map != nullptr ? map->GetManager(managerID) : nullptr;
    if (manager == nullptr)
    {
        Engine::Debug::LogError("ManagerPreferencePanel: no manager \"" + managerID + "\" on the current map");
        return;
    }
    const MapsTuning::Manager::ManagerStats stats = manager->GetManagerStats();
    const MapsTuning::ManagerRarity* rarity = manager->Rarity();
    const std::vector<MapsTuning::ManagerLevel>& levels = map->ManagerLevels();
    // Levels count from 1 and the list from 0: level 3 reads entry 2, and level 0 is clamped to
    // entry 0.
    const std::size_t levelIndex = static_cast<std::size_t>(std::max(0, stats.Level - 1));
    double likes = 0.0;
    double base = 0.0;
    if (rarity != nullptr)
    {
        // Both values start at the plain benefit, so a level outside the list still shows a
        // number. With a base benefit of 2 and multiplier 1.5, a preference benefit of 3 and
        // multiplier 2, likes becomes 2 * 1.5 + 3 * 2 = 9, while base stays 2.
        base = rarity->BaseBenefit();
        likes = rarity->BaseBenefit();
        if (levelIndex < levels.size())
            likes = rarity->BaseBenefit() * levels[levelIndex].BaseBenefitMultiplier +
                    rarity->PreferenceBenefit() * levels[levelIndex].PrefsBonusMultiplier;
        else
            Engine::Debug::LogError("ManagerPreferencePanel: level " + std::to_string(stats.Level) + " of " +
                                    managerID + " is not in the level list");
        Engine::WeakRef<Rarity> asset;
        if (RarityLookup* rarities = m_RarityLookup.Get(); rarities != nullptr &&
                                                           rarities->TryGetValue(rarity->RarityID(), asset) &&
                                                           asset.Get() != nullptr)
            if (Engine::UI::Image* backing = m_Backing.Get())
                backing->SetColor(asset.Get()->Color());
    }
    if (Engine::UI::Text* label = m_LikesMultiplier.Get())
        label->SetText("x" + Plain(likes));
    if (Engine::UI::Text* label = m_BaseMultiplier.Get())
        label->SetText("x" + Plain(base));

    int standIndex = -1;
    const std::string standID = manager->GetStation(standIndex);
    const MapsTuning::Station* stand = IsBlank(standID) ? nullptr : map->GetStation(standID);

    Engine::UI::ScrollRect* scroll = m_StationScroll.Get();
    if (scroll != nullptr)
        if (Engine::UI::RectTransform* content = scroll->GetContent())
            content->SetAnchoredPosition({0.0f, 0.0f});
    SetScrollEnabled(false);
    // Without this stop, the wait begun by an earlier Initialize could end during the new one and
    // turn scrolling on too soon.
    if (m_ScrollRoutine.IsRunning())
        StopCoroutine(m_ScrollRoutine);
    // An inactive panel starts no coroutine and gets an empty handle; its scrolling stays off
    // unless showAllStations turns it on below.
    m_ScrollRoutine = GetGameObject()->GetActiveInHierarchy() ? StartCoroutine(EnableScrollLater())
                                                              : Engine::RoutineHandle{};

    StationLinkList* links = m_StationLinkList.Get();
    if (links != nullptr)
        links->Clear();
    // Takes the next pooled row and counts it only when the pool delivers one, so the shown rows
    // have no gaps.
    auto link = [&](const std::string& stationID, bool assigned, bool liked, int index, bool fromTuning)
    {
        if (links == nullptr)
            return;
        if (StationLink* row = links->Item(m_LinkCount))
        {
            row->Initialize(stationID, assigned, liked, index, fromTuning);
            row->GetGameObject()->SetActive(true);
            ++m_LinkCount;
        }
    };
    if (stand != nullptr && manager->LikesStation(*stand) > 0)
        link(standID, true, true, standIndex, false);

    const std::vector<std::string>& prefs = manager->Prefs();
    const bool likesAll =
        std::find(prefs.begin(), prefs.end(), MapsTuning::Manager::AllStationsPref) != prefs.end();
    const QSDK::JSONNode order = map->StationOrder();
    const std::int64_t count = order.IsValid() && order.IsArray() ? order.GetChildCount() : 0;
    for (std::int64_t i = 0; i < count; ++i)
    {
        const QSDK::JSONNode entry = order.Get(i);
        if (!entry.IsString())
            continue;
        const std::string id = entry.GetString();
        const MapsTuning::Station* station = map->GetStation(id);
        if (station != nullptr)
        {
            // The manager's own station is left out here, because it already heads the row if the
            // manager likes it.
            if (id != standID && manager->LikesStation(*station) > 0)
                link(id, id == standID, false, -1, false);
        }
        else if (showAllStations)
        {
            // The current map has no Station for this id, so the tags come from the tuning. A
            // single tag found among the preferences is enough. The all-stations preference
            // accepts a station with at least one tag, which leaves out ids the tuning does not
            // know.
            const std::vector<std::string> tags = TuningTags(id);
            const bool liked = std::any_of(tags.begin(), tags.end(), [&](const std::string& tag)
                                           { return std::find(prefs.begin(), prefs.end(), tag) != prefs.end(); });
            if (liked || (likesAll && !tags.empty()))
                link(id, id == standID, false, -1, true);
        }
    }
    if (showAllStations)
        SetScrollEnabled(true);
    FitScroll();

    if (ManagerPreferences* badges = m_ManagerPreferences.Get())
        badges->Initialize(prefs, manager, stand);
}

// Compares the view's width with the row's. A view of 500 and a row of 300 give a spare width of
// 200 and a size delta of -200. A row of 700 gives a spare width of -200: the new delta is 0 and,
// if the old delta was 0 as well, the row moves to -100.
void ManagerPreferencePanel::FitScroll()
{
    HorizontalList* content = m_StanionContent.Get();
    if (content == nullptr)
        return;
    content->Reposition();
    Engine::UI::ScrollRect* scroll = m_StationScroll.Get();
    auto* view = scroll != nullptr ? scroll->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    auto* row = content->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (view == nullptr || row == nullptr)
        return;
    float spare = view->GetWidth() - content->Width();
    float offset = 0.0f;
    if (spare < 0.0f)
    {
        // Has to come before the size delta is overwritten, since it reads the view's previous
        // one.
        offset = spare * 0.5f - view->GetSizeDelta().x * 0.5f;
        spare = 0.0f;
    }
    view->SetSizeDelta({-spare, view->GetSizeDelta().y});
    row->SetAnchoredPosition({offset, 0.0f});
}

// The wait is in real time, so a paused or slowed game clock does not stretch it.
Engine::Coroutine ManagerPreferencePanel::EnableScrollLater()
{
    co_await Engine::WaitForSecondsRealtime{1.0f};
    SetScrollEnabled(true);
}

void ManagerPreferencePanel::SetScrollEnabled(bool enabled)
{
    if (Engine::UI::ScrollRect* scroll = m_StationScroll.Get())
        scroll->SetEnabled(enabled);
}

void ManagerPreferencePanel::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ManagerPreferencePanel>("ManagerPreferencePanel")
        .Field("m_RarityLookup", &ManagerPreferencePanel::m_RarityLookup)
        .Field("m_Backing", &ManagerPreferencePanel::m_Backing)
        .Field("m_LikesMultiplier", &ManagerPreferencePanel::m_LikesMultiplier)
        .Field("m_BaseMultiplier", &ManagerPreferencePanel::m_BaseMultiplier)
        .Field("m_StationLinkList", &ManagerPreferencePanel::m_StationLinkList)
        .Field("m_StanionContent", &ManagerPreferencePanel::m_StanionContent)
        .Field("m_StationScroll", &ManagerPreferencePanel::m_StationScroll)
        .Field("m_ManagerPreferences", &ManagerPreferencePanel::m_ManagerPreferences);
}
