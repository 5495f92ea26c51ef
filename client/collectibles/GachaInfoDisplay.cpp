/*
 * Shows the odds of one box as a grid of cloned rows, which exist only while the display is open.
 * Push activates the object, empties the grid, asks the SDK for the odds and builds a row per
 * entry, taking the item's looks from catalog tuning and its chance from the answer. Close empties
 * the grid again and hides the object. Both go through ClearGrid, so rows of two boxes never mix.
 */
#include "collectibles/GachaInfoDisplay.h"

#include "core/GameDebug.h"
#include "core/GameDocuments.h"
#include "economy/BoostInfo.h"
#include "economy/BoostManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/StoreRewardItem.h"
#include "ui/VerticalGrid.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <any>
#include <charconv>
#include <vector>

// The std::to_chars overload without a format picks the shorter of fixed and scientific notation,
// whatever the locale: 0.1f gives "0.1%", while 0.00001f gives "1e-05%". It writes no terminating
// zero, so the string is built up to result.ptr.
std::string GachaInfoDisplay::ChanceText(float chance)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, chance);
    return std::string(buffer, result.ptr) + "%";
}

void GachaInfoDisplay::ClearGrid()
{
    VerticalGrid* grid = m_ScrollContentGrid.Get();
    if (grid == nullptr)
        return;
    Engine::Transform* content = grid->GetGameObject()->GetTransform();
    // A copy of the child list, because SetParent in the loop changes the list itself.
    const std::vector<Engine::Transform*> children = content->GetChildren();
    for (Engine::Transform* child : children)
    {
        // Hidden and detached before Destroy, so an old row is out of the grid at once, whenever
        // the engine frees it; Push adds new rows and lays them out right afterwards.
        child->GetGameObject()->SetActive(false);
        child->SetParent(nullptr);
        Engine::Destroy(child->GetGameObject());
    }
}

void GachaInfoDisplay::Push(const ScreenInitInfo& initInfo)
{
    GetGameObject()->SetActive(true);
    ClearGrid();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The argument
    // must hold a std::string: a bare literal is stored as const char* and counts as no key.
    const std::string* box = initInfo.empty() ? nullptr : std::any_cast<std::string>(&initInfo[0]);
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetOdds"), QSDK::Param(box != nullptr ? *box : std::string()));
    const QSDK::JSONNode odds =
        answer.IsValid() && answer.GetParamType() == QSDK::ParamType::JSONNode ? answer.GetJSONNode() : QSDK::JSONNode();
    VerticalGrid* grid = m_ScrollContentGrid.Get();
    Engine::GameObject* templateRow = m_GachaOddsItem.Get();
    if (!odds.IsValid() || !odds.IsArray())
    {
        GameDebug::LogWarning("GachaInfoDisplay: \"GetOdds\" of the box \"" + (box != nullptr ? *box : std::string()) +
                              "\" is not a list; no odds are shown");
        return;
    }
    if (grid == nullptr || templateRow == nullptr)
        return;
    const QSDK::JSONNode items = GameDocuments::GetTuning("catalog").Get("Items");
    for (std::int64_t i = 0; i < odds.GetChildCount(); ++i)
    {
        const QSDK::JSONNode entry = odds.Get(i);
        // A malformed entry is not skipped: it ends up with an empty id and a chance of 0, so its
        // row keeps the template's item and reads "0%".
        const QSDK::JSONNode idNode = entry.IsValid() && entry.IsArray() ? entry.Get(std::int64_t{0}) : QSDK::JSONNode();
        const QSDK::JSONNode chanceNode = entry.IsValid() && entry.IsArray() ? entry.Get(std::int64_t{1}) : QSDK::JSONNode();
        const std::string id = idNode.IsValid() && idNode.IsString() ? idNode.GetString() : std::string();
        const float chance = chanceNode.IsValid() && chanceNode.IsNumber() ? static_cast<float>(chanceNode.GetDouble()) : 0.0f;
        Engine::GameObject* row = Engine::Instantiate(templateRow, grid->GetGameObject()->GetTransform());
        row->SetActive(true);
        Engine::Transform* rewardChild = row->GetTransform()->Find(REWARD_ITEM);
        StoreRewardItem* reward = rewardChild != nullptr ? rewardChild->GetGameObject()->GetComponent<StoreRewardItem>() : nullptr;
        const QSDK::JSONNode item = items.IsValid() && items.IsObject() && !id.empty() ? items.Get(id) : QSDK::JSONNode();
        if (item.IsValid() && item.IsObject() && reward != nullptr)
        {
            const QSDK::JSONNode type = item.Get("Type");
            if (type.IsValid() && type.IsString() && type.GetString() == "Boost")
            {
                // Must precede the icon step below: SetData also passes an icon, and a sprite
                // found in the catalog lookup then takes its place.
                const BoostInfo info = BoostManager::GetBoostInfo(id, "");
                reward->SetData(info.Icon, info.MultiplierText, info.TimerText, "", "");
            }
            const QSDK::JSONNode iconNode = item.Get("Icon");
            const std::string key = iconNode.IsValid() && iconNode.IsString() ? iconNode.GetString() : id;
            Engine::Sprite* sprite = nullptr;
            if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get(); lookup != nullptr && !key.empty() &&
                                                                        lookup->TryGetValue(key, sprite))
                reward->SetIcon(sprite);
        }
        // Outside the item branch, so the chance is written even for an item that the catalog
        // lacks or a row without a reward child.
        if (Engine::Transform* percent = row->GetTransform()->Find(PROBABILITY_PERCENTAGE))
            if (auto* text = percent->GetGameObject()->GetComponent<Engine::UI::Text>())
                text->SetText(ChanceText(chance));
    }
    // One layout pass after the last row is parented covers them all.
    grid->Reposition();
}

void GachaInfoDisplay::Close()
{
    ClearGrid();
    GetGameObject()->SetActive(false);
}

void GachaInfoDisplay::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GachaInfoDisplay>("GachaInfoDisplay")
        .Field("m_CatalogAssetLookup", &GachaInfoDisplay::m_CatalogAssetLookup)
        .Field("m_GachaOddsItem", &GachaInfoDisplay::m_GachaOddsItem)
        .Field("m_ScrollContentGrid", &GachaInfoDisplay::m_ScrollContentGrid);
    Engine::UI::EventMethodRegistry::Register<GachaInfoDisplay>("Close", &GachaInfoDisplay::Close);
}
