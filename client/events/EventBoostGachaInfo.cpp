/*
 * Shows what a boost box can give and how likely each boost is. OnPush takes the box ID from the
 * screen's arguments, finds the box in the "gacha" tuning, fills the header, icon and description,
 * then hands the box to PopulateBoosts, which lists the percentages worked out by BoostOdds.
 * Scrolling is switched off at the start of a push and comes back on only once the list has been
 * filled.
 */
#include "events/EventBoostGachaInfo.h"

#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "qsdk/JSONNode.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "ui/BoostBarPooledList.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <any>
#include <map>

namespace
{
constexpr const char* GACHA = "gacha";
constexpr const char* PROBABILITY_DATA = "probabilityData";
constexpr const char* PROBABILITY = "probability";
constexpr const char* RANDOM_ITEMS = "randomItems";
constexpr const char* PASSES = "numProbabilityPasses";
// Goes after the # of the colour tag, so it carries no # itself.
constexpr const char* HIGHLIGHT = "0098FF";
// Chances are weights of whole numbers; one past this is taken as unreadable, so that sums stay exact.
constexpr double MAX_PROBABILITY = 1e12;

void SetScrolling(const Engine::WeakRef<Engine::UI::ScrollRect>& scroll, bool on)
{
    if (Engine::UI::ScrollRect* view = scroll.Get())
        view->SetEnabled(on);
}
} // namespace

// Sums each boost's weight over the entries, then scales the sums to percentages. With weight 30
// for A and B and weight 10 for A alone, A gathers 15 + 10 = 25 and B 15; the total of 40 gives a
// factor of 2.5, so the result is A 62.5 and B 37.5.
std::vector<std::pair<std::string, float>> EventBoostGachaInfo::BoostOdds(const QSDK::JSONNode& gachaBox,
                                                                          const std::string& boxID)
{
    // A vector searched by ID keeps the boosts in the order they first appear, which is the order
    // of the result. Sums stay in double and are narrowed to float only at the end.
    std::vector<std::pair<std::string, double>> gains;
    double total = 0.0;
    const QSDK::JSONNode data = gachaBox != nullptr && gachaBox.IsObject() ? gachaBox.Get(PROBABILITY_DATA)
                                                                           : QSDK::JSONNode();
    const bool listed = data != nullptr && data.IsArray();
    const std::int64_t entries = listed ? data.GetChildCount() : 0;
    if (!listed)
        GameDebug::LogWarning("EventBoostGachaInfo: the box \"" + boxID + "\" has no \"probabilityData\" list");
    for (std::int64_t e = 0; e < entries; ++e)
    {
        const QSDK::JSONNode entry = data.Get(e);
        const QSDK::JSONNode probability =
            entry != nullptr && entry.IsObject() ? entry.Get(PROBABILITY) : QSDK::JSONNode();
        // -1 marks a missing or non-numeric probability, so the range check below rejects it
        // together with real negatives.
        const double p = probability == nullptr || !probability.IsNumber() ? -1.0
                         : probability.IsLong()                           ? static_cast<double>(probability.GetLong())
                                                                          : probability.GetDouble();
        // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
        if (!(p >= 0.0 && p <= MAX_PROBABILITY))
        {
            // No chance can be read from it: the entry can give nothing, and it adds nothing to the total.
            GameDebug::LogWarning("EventBoostGachaInfo: entry " + std::to_string(e) + " of the box \"" + boxID +
                                  "\" has no \"probability\" from 0 to " + NumberFormat::ToGeneral(MAX_PROBABILITY, 15) +
                                  "; it counts as 0");
            continue;
        }
        // The weight counts before the items are read, so an entry without items still takes its
        // share: 50 for A and 50 for an empty list shows A at 50, not 100.
        total += p;
        const QSDK::JSONNode items = entry.Get(RANDOM_ITEMS);
        // Counts every element, strings or not. With weight 30 and three elements, each stands for
        // 10, and the part of a skipped one is given to no boost. A count of 0 never reaches the
        // division, as the loop does not run.
        const std::int64_t count = items != nullptr && items.IsArray() ? items.GetChildCount() : 0;
        for (std::int64_t i = 0; i < count; ++i)
        {
            const QSDK::JSONNode item = items.Get(i);
            if (item == nullptr || !item.IsString())
                continue;
            const std::string id = item.GetString();
            // A repeated ID adds to its earlier sum, within one entry as well as across entries:
            // A, A, B at weight 30 gives A 20 and B 10.
            auto found = std::find_if(gains.begin(), gains.end(), [&](const auto& g) { return g.first == id; });
            if (found == gains.end())
                gains.emplace_back(id, p / static_cast<double>(count));
            else
                found->second += p / static_cast<double>(count);
        }
    }
    std::vector<std::pair<std::string, float>> odds;
    if (total <= 0.0)
    {
        // Nothing can be drawn: no chance can be shown, and scaling by 100 / 0 would divide by zero.
        if (entries > 0)
            GameDebug::LogWarning("EventBoostGachaInfo: the probabilities of the box \"" + boxID + "\" add up to " +
                                  NumberFormat::ToGeneral(total, 15) + "; no odds are shown");
        return odds;
    }
    // Turns weights into percentages whatever they add up to: a total of 200 gives 0.5.
    const double factor = total == 100.0 ? 1.0 : 100.0 / total;
    for (const auto& [id, gain] : gains)
        odds.emplace_back(id, static_cast<float>(factor * gain));
    return odds;
}

void EventBoostGachaInfo::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Without arguments the ID is empty, which the check below turns into a warning and an early
    // return.
    m_BoostBoxID = screenInitInfo.empty() ? std::string() : ScreenInitInfoReader::Text(screenInitInfo[0]);
    // Puts the content back at its origin, so a position left from earlier scrolling does not
    // carry over.
    if (Engine::UI::ScrollRect* scroll = m_BoostListScroll.Get())
        if (Engine::UI::RectTransform* content = scroll->GetContent())
            content->SetAnchoredPosition({0.0f, 0.0f});
    SetScrolling(m_BoostListScroll, false);
    const QSDK::JSONNode gacha = GameDocuments::GetTuning(GACHA);
    // On this early return the header, icon, description and list are left as they were, and
    // scrolling stays off.
    if (m_BoostBoxID.empty() || gacha == nullptr || !gacha.IsObject() || !gacha.HasKey(m_BoostBoxID))
    {
        GameDebug::LogWarning("EventBoostGachaInfo: tuning \"gacha\" has no box \"" + m_BoostBoxID + "\"");
        return;
    }
    const QSDK::JSONNode box = gacha.Get(m_BoostBoxID);
    const std::shared_ptr<CatalogItem> item = Catalog::GetItem(m_BoostBoxID);
    if (Engine::UI::Text* header = m_Header.Get())
        header->SetText(item->Name());
    if (Engine::UI::Image* icon = m_GachaBoxIcon.Get())
    {
        // Starts as null and is set on the icon even when there is no lookup, so an earlier box's
        // picture does not remain.
        Engine::World::Sprite* sprite = nullptr;
        if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get())
            lookup->TryGetValue(item->Icon(), sprite);
        icon->SetSprite(sprite);
    }
    const QSDK::JSONNode passes = box.IsObject() ? box.Get(PASSES) : QSDK::JSONNode();
    // The count is coloured first and then placed in the localized text as one argument. A missing
    // count, or one that is not a whole number, shows as 0.
    const std::string count =
        StringExtension::FormatSafe("<color=#{0}>{1}</color>", HIGHLIGHT,
                                    passes != nullptr && passes.IsLong() ? std::to_string(passes.GetLong()) : "0");
    if (Engine::UI::Text* description = m_Description.Get())
        description->SetText(StringExtension::FormatSafe(LocalizationManager::Get("BOOST_GACHA_INFO"), count));
    PopulateBoosts(box);
}

void EventBoostGachaInfo::PopulateBoosts(const QSDK::JSONNode& gachaBox)
{
    BoostBarPooledList* list = m_BoostList.Get();
    if (list == nullptr)
        return;
    // Clearing first keeps the rows of an earlier push from mixing with the new ones.
    list->Clear();
    for (const auto& [id, chance] : BoostOdds(gachaBox, m_BoostBoxID))
        list->Add(id, false, chance);
    list->ResetList();
    // Reached even when BoostOdds gave nothing, so an empty list can be scrolled too; only a
    // missing list object leaves scrolling off.
    SetScrolling(m_BoostListScroll, true);
}

void EventBoostGachaInfo::RegisterType()
{
    // The registered names are plain strings, separate from the C++ members: renaming a member
    // does not rename its registration.
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventBoostGachaInfo>("EventBoostGachaInfo"))
        .Field("m_CatalogAssetLookup", &EventBoostGachaInfo::m_CatalogAssetLookup)
        .Field("m_Header", &EventBoostGachaInfo::m_Header)
        .Field("m_GachaBoxIcon", &EventBoostGachaInfo::m_GachaBoxIcon)
        .Field("m_Description", &EventBoostGachaInfo::m_Description)
        .Field("m_BoostListScroll", &EventBoostGachaInfo::m_BoostListScroll)
        .Field("m_BoostList", &EventBoostGachaInfo::m_BoostList);
    Engine::UI::EventMethodRegistry::Register<EventBoostGachaInfo>("Close", &EventBoostGachaInfo::Close);
}
