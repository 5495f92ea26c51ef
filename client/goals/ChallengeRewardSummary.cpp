/*
 * Shows the rewards of a challenge in a popup and then passes them on to the reward presentation.
 * The listener added in Awake stores the event's values and pushes this screen; OnPush reads those
 * values for stars and rates and takes the reward ids from the push arguments. ListRewards turns
 * the ids into rows and raises events for managers and collectibles. The GachaPresentationEvent
 * follows from OnPopOut, or directly from OnPresentation when the screen cannot be shown, so the
 * stored rewards must stay unchanged until then.
 */
#include "goals/ChallengeRewardSummary.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "core/NumberFormat.h"
#include "core/StringExtension.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "hud/RewardItem.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ColorUtility.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace
{
// A null lookup or an empty key gives null without a search, which lets callers chain several keys
// and test only the result.
Engine::World::Sprite* Find(SpriteAssetLookup* lookup, const std::string& key)
{
    Engine::World::Sprite* sprite = nullptr;
    if (lookup != nullptr && !key.empty())
        lookup->TryGetValue(key, sprite);
    return sprite;
}

// Formats without decimals. The value passes through a double, which is exact for whole numbers up
// to 2^53.
std::string Whole(std::int64_t value)
{
    return NumberFormat::ToFixed(static_cast<double>(value), 0, true);
}

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}
} // namespace

// Listens from Awake and not from OnPush, since the event is what causes the push. The old handle
// is removed first, so a second Awake does not leave two listeners and two popups.
void ChallengeRewardSummary::Awake()
{
    ScreenBase::Awake();
    m_PresentationHandle.Remove();
    m_PresentationHandle = EventManager::AddListener<GameEvents::ChallengeRewardPresentationEvent>(
        EventManager::EventDelegate<GameEvents::ChallengeRewardPresentationEvent>(
            [this](const GameEvents::ChallengeRewardPresentationEvent& e) { OnPresentation(e); }));
}

// The listener captures this, so it must be gone before the object is; an event raised later would
// otherwise call into a destroyed screen.
void ChallengeRewardSummary::OnDestroy()
{
    m_PresentationHandle.Remove();
    ScreenBase::OnDestroy();
}

// Copies everything out of the event before pushing, because OnPush takes the star and production
// values from the members.
void ChallengeRewardSummary::OnPresentation(const GameEvents::ChallengeRewardPresentationEvent& e)
{
    m_Rewards.clear();
    // The node is tested in the loop condition, so a null or invalid reward list gives an empty
    // m_Rewards and the popup still opens with its stars and rates.
    for (std::int64_t i = 0;
         e.m_rewards != nullptr && e.m_rewards.IsValid() && i < e.m_rewards.GetChildCount(); ++i)
        m_Rewards.push_back(e.m_rewards.Get(i).GetString());
    m_GoldProduction = e.m_goldProduction;
    m_StarCount = e.m_starCount;
    m_StarsDelta = e.m_starDelta;
    ScreenIDObject* id = ScreenID();
    ScreenManager* screens = ScreenManager::Instance();
    if (id == nullptr || screens == nullptr)
    {
        GameDebug::LogWarning(
            "ChallengeRewardSummary: no screen to show; the rewards go to the reward screen");
        // OnPopOut will not run for a screen that was never pushed, so the rewards are handed over
        // here instead.
        EventManager::Raise(GameEvents::GachaPresentationEvent(m_Rewards, false, false, "", ""));
        return;
    }
    // The ids travel as a single argument holding the whole vector, which is the type that OnPush
    // asks for.
    screens->PushNewPopup(id, {m_Rewards});
}

// Redraws everything from the stored values and rebuilds the list, so the same screen object can
// be pushed repeatedly.
void ChallengeRewardSummary::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // The localization key is the map id in upper case plus a suffix: an id of "town_a" would look
    // up "TOWN_A_NAME".
    if (Engine::UI::Text* name = m_MapName.Get())
        name->SetText(LocalizationManager::Get(Upper(MapsTuning::CurrentMapTuningID()) + "_NAME"));
    if (Engine::GameObject* completed = m_ChallengeCompletedLabel.Get())
        completed->SetActive(m_StarCount == 3);
    // With a star count of 2, stars 0 and 1 get a null material, which clears an override from an
    // earlier push, and star 2 turns grey.
    for (std::size_t i = 0; i < m_3DStars.size(); ++i)
        if (Engine::UI::Image* star = m_3DStars[i].Get())
            star->SetMaterial(static_cast<std::int64_t>(i) < m_StarCount ? nullptr
                                                                         : m_GreyscaleMaterial.Get());

    const QSDK::JSONNode gold = m_GoldProduction;
    const bool hasGold = gold != nullptr && gold.IsValid() && gold.IsObject();
    // Missing production data reads as 0 for each value, so the rate line is still written, only
    // with zeros and no increase.
    const auto read = [&](std::initializer_list<QSDK::JSONNode::PathElement> path) -> std::int64_t
    { return hasGold ? gold.Get(path).GetLong() : 0; };
    const std::int64_t prev = read({"prev"});
    const std::int64_t cur = read({"cur"});
    const std::int64_t total = read({"total", "Franchise"});
    const std::int64_t time = read({"total_prod_time"});
    const std::int64_t diff = cur - prev;
    const std::string inc = "<color=#" + Engine::ColorUtility::ToHtmlStringRGBA(m_IncreaseColor) + "> + ";

    // Shows the stars held before, then the gain in the increase color: a count of 5 with a delta
    // of 2 reads 3 + 2. A delta of 0 adds no suffix.
    std::string stars = StringExtension::FormatSafe("<sprite name=\"{0}\">{1}", "ChallengeStar",
                                                    Whole(m_StarCount - m_StarsDelta));
    if (m_StarsDelta >= 1)
        stars += inc + Whole(m_StarsDelta);
    if (Engine::UI::Text* text = m_ChallengeFranchiseGold.Get())
        text->SetText(stars);
    // The total already contains the new rate, so the difference is taken off before it is shown
    // as a gain. With prev 30, cur 50 and total 120 the line reads 100 per time, then + 20.
    std::string rate =
        StringExtension::FormatSafe(LocalizationManager::Get("VALUE_PER_TIME_HOUR"),
                                    Currency::FRANCHISE_INLINE + Whole(total - diff), Whole(time));
    if (diff >= 1)
        rate += inc + Whole(diff);
    if (Engine::UI::Text* text = m_MapFranchiseGoldRate.Get())
        text->SetText(rate);

    // Loops over a copy of the child list, so destroying children cannot disturb the iteration. It
    // comes before the early returns below, so a push without a reward list shows no rows of an
    // earlier one.
    if (Engine::GameObject* list = m_RewardsList.Get())
        for (Engine::Transform* child : std::vector<Engine::Transform*>(list->GetTransform()->GetChildren()))
            Engine::Destroy(child->GetGameObject());
    if (screenInitInfo.empty())
        return;
    // The argument is read back by type; a null result means that it is no vector of strings, and
    // the popup then stays open without rows.
    const auto* ids = ScreenInitInfoReader::As<std::vector<std::string>>(screenInitInfo[0]);
    if (ids == nullptr)
    {
        GameDebug::LogWarning("ChallengeRewardSummary: no reward list to show");
        return;
    }
    ListRewards(*ids);
}

// Returns null when the prefab or the list is missing, or when the prefab has no RewardItem, so
// each caller has to check the result.
RewardItem* ChallengeRewardSummary::NewRow()
{
    Engine::GameObject* prefab = m_RewardPrefab.Get();
    Engine::GameObject* list = m_RewardsList.Get();
    if (prefab == nullptr || list == nullptr)
        return nullptr;
    Engine::GameObject* object = Engine::Instantiate(prefab, list->GetTransform());
    object->SetActive(true);
    // The new object is already a child of the list and counts itself, hence the minus one: the
    // first row in an empty list becomes Reward0.
    object->SetName("Reward" + std::to_string(list->GetTransform()->GetChildCount() - 1));
    return object->GetComponent<RewardItem>();
}

// Goes through the ids in order and picks the row's content by id prefix or catalog type. The rows
// map remembers what has been listed, so that a repeated manager, currency or customer reward
// reuses its row; boosts and collectibles add a row each time.
void ChallengeRewardSummary::ListRewards(const std::vector<std::string>& ids)
{
    const QSDK::JSONNode items = GameManager::GetTuning("catalog").Get("Items");
    std::map<std::string, RewardItem*> rows;
    const std::string mapKey = MapsTuning::CurrentMapTuningID();
    for (const std::string& id : ids)
    {
        // Tests contains before using [], because [] would insert a null entry. The collectible
        // branch below would then take a new id for a known one and not raise its event.
        RewardItem* existing = rows.contains(id) ? rows[id] : nullptr;
        if (id.starts_with("Manager_"))
        {
            // A catalog item names its manager in the first entry of "Items"; an id outside the
            // catalog is taken as the manager id itself. Rows are keyed by the result, so two
            // items for one manager share a row.
            const std::string managerID = items.HasKey(id) ? items.Get(id).Get({"Items", 0}).GetString() : id;
            if (!rows.contains(managerID))
            {
                RewardItem* row = NewRow();
                const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
                // When the current map does not know the manager, the row falls back to its id as
                // title and has no portrait.
                const MapsTuning::Manager* manager = map != nullptr ? map->GetManager(managerID) : nullptr;
                if (row != nullptr)
                {
                    row->SetData(manager != nullptr ? Find(m_ManagerLookup.Get(), manager->PortraitID())
                                                    : nullptr,
                                 manager != nullptr ? manager->Title() : managerID, "", "");
                    row->SetTextColor();
                }
                rows[managerID] = row;
            }
            // Raised for each such reward, even when no row was made, so the notice does not
            // depend on the display.
            EventManager::Raise(GameEvents::ManagerAvailabilityChanged(mapKey, managerID, "", -1, true));
            continue;
        }
        if (!items.HasKey(id) || !items.Get(id).HasKey("Type"))
        {
            GameDebug::LogWarning("ChallengeRewardSummary: reward " + id +
                                  " is no catalog item; it is not listed");
            continue;
        }
        const QSDK::JSONNode item = items.Get(id);
        const std::string type = item.Get("Type").GetString();
        // Inventory items get no row here, but they remain in m_Rewards and go out with the event
        // in OnPopOut.
        if (type == "Inventory")
            continue;
        if (type == "Boost")
        {
            if (RewardItem* row = NewRow())
                row->SetData(BoostManager::GetBoostInfo(id, "").Icon, "1", "", "");
            // Leaves the rows map alone, so two equal boosts appear as two rows of 1 each.
            continue;
        }
        if (type == "Collectible")
        {
            RewardItem* row = NewRow();
            const std::shared_ptr<CatalogItem> catalogItem = Catalog::GetItem(id);
            if (row != nullptr)
            {
                Engine::World::Sprite* icon = catalogItem != nullptr
                                                  ? Find(m_CollectiblesAssetLookup.Get(), catalogItem->Icon())
                                                  : nullptr;
                // The catalog icon is tried first, then the reward id as key.
                if (icon == nullptr)
                    icon = Find(m_CollectiblesAssetLookup.Get(), id);
                row->SetData(icon, catalogItem != nullptr ? catalogItem->Name() : id, "", "");
            }
            // Raised once per collectible id, however often it occurs in the list.
            if (!rows.contains(id))
            {
                rows[id] = row;
                EventManager::Raise(GameEvents::CollectibleLevelChanged());
            }
            continue;
        }
        RewardItem* row = existing;
        // Remembered before row is replaced, as the currency branch below must still know whether
        // the row is new.
        const bool made = row == nullptr;
        if (made)
        {
            row = NewRow();
            rows[id] = row;
        }
        if (row == nullptr)
            continue;
        const std::string icon = item.Get("Icon").GetString();
        if (type == "Currency")
        {
            const QSDK::JSONNode contents = item.Get("Items");
            const std::vector<std::string> keys =
                contents.IsObject() ? contents.GetKeys() : std::vector<std::string>{};
            // Only the first key of "Items" is used. An item holding {"gems": 50} gives the
            // currency gems and the amount 50, shown as x50 on a new row; without keys the amount
            // is 0.
            const std::string currency = keys.empty() ? std::string() : keys.front();
            const std::int64_t amount = currency.empty() ? 0 : contents.Get(currency).GetLong();
            if (!made)
            {
                // A repeated id hands the row its currency key and a numeric amount through
                // another overload, in place of a sprite and finished text.
                row->SetData("currencies", currency, static_cast<double>(amount), "");
                continue;
            }
            // Tries the icon name, then the item id, then the currency key, and stops at the first
            // sprite found.
            Engine::World::Sprite* sprite = Find(m_CatalogAssetLookup.Get(), icon);
            if (sprite == nullptr)
                sprite = Find(m_CatalogAssetLookup.Get(), id);
            if (sprite == nullptr)
                sprite = Find(m_CatalogAssetLookup.Get(), currency);
            row->SetData(sprite, "x" + std::to_string(amount), "", "");
        }
        else if (type == "CustomersServed")
        {
            row->SetData(Find(m_CatalogAssetLookup.Get(), icon),
                         LocalizationManager::Get(item.Get("Name").GetString()) + "( x" +
                             std::to_string(item.Get({"Items", "CustomersServed"}).GetLong()) + ")",
                         "", "");
        }
    }
}

// Collects the rows from the list's children at call time, so no stored pointer can outlive a row
// destroyed by OnPush. Children without a RewardItem are left out.
std::vector<RewardItem*> ChallengeRewardSummary::Rows() const
{
    std::vector<RewardItem*> rows;
    if (Engine::GameObject* list = m_RewardsList.Get())
        for (Engine::Transform* child : list->GetTransform()->GetChildren())
            if (RewardItem* row = child->GetGameObject()->GetComponent<RewardItem>())
                rows.push_back(row);
    return rows;
}

void ChallengeRewardSummary::OnTapped()
{
    Close();
}

// The reward presentation starts only now, after the summary has been popped, and uses the ids
// saved by OnPresentation.
void ChallengeRewardSummary::OnPopOut()
{
    ScreenBase::OnPopOut();
    EventManager::Raise(GameEvents::GachaPresentationEvent(m_Rewards, false, false, "", ""));
}

// The inherited screen fields are registered first, on the same chain as this class's own. Values
// taken from the event are not registered, as OnPresentation sets them.
void ChallengeRewardSummary::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<ChallengeRewardSummary>("ChallengeRewardSummary"))
        .Field("m_ManagerLookup", &ChallengeRewardSummary::m_ManagerLookup)
        .Field("m_CatalogAssetLookup", &ChallengeRewardSummary::m_CatalogAssetLookup)
        .Field("m_CollectiblesAssetLookup", &ChallengeRewardSummary::m_CollectiblesAssetLookup)
        .Field("m_3DStars", &ChallengeRewardSummary::m_3DStars)
        .Field("m_ChallengeCompletedLabel", &ChallengeRewardSummary::m_ChallengeCompletedLabel)
        .Field("m_MapName", &ChallengeRewardSummary::m_MapName)
        .Field("m_ChallengeFranchiseGold", &ChallengeRewardSummary::m_ChallengeFranchiseGold)
        .Field("m_MapFranchiseGoldRate", &ChallengeRewardSummary::m_MapFranchiseGoldRate)
        .Field("m_IncreaseColor", &ChallengeRewardSummary::m_IncreaseColor)
        .Field("m_RewardsList", &ChallengeRewardSummary::m_RewardsList)
        .Field("m_RewardPrefab", &ChallengeRewardSummary::m_RewardPrefab)
        .Field("m_GreyscaleMaterial", &ChallengeRewardSummary::m_GreyscaleMaterial);
    Engine::UI::EventMethodRegistry::Register<ChallengeRewardSummary>("OnTapped",
                                                                      &ChallengeRewardSummary::OnTapped);
}
