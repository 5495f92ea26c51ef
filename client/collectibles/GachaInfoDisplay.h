#pragma once

// GachaInfoDisplay: the list of what a box can give, with each item's chance as the SDK answers it
// ("GetOdds"(box key): [[item id, chance], ...]). Push([box key]) rebuilds the grid: one row cloned from
// m_GachaOddsItem per entry, its child "RewardItem" (a StoreRewardItem) showing the catalog item (a
// boost by its icon, multiplier and timer; the icon by the item's "Icon", else its id, from
// m_CatalogAssetLookup) and its child "Probability Percentage" the chance as float text and "%"
// (12.5 -> "12.5%"). An item the catalog lacks keeps the template's icon and texts. An answer that is
// not an array shows no rows, with a log line.
//
//   display->Push({std::string("Event_Boost_Box")});

#include "ui/ScreenInitInfo.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
class SpriteAssetLookup;
class VerticalGrid;

class GachaInfoDisplay final : public Engine::Behaviour
{
public:
    static constexpr const char* REWARD_ITEM = "RewardItem";
    static constexpr const char* PROBABILITY_PERCENTAGE = "Probability Percentage";

    void Push(const ScreenInitInfo& initInfo);
    void Close();

    // The chance as the float's shortest text followed by "%".
    static std::string ChanceText(float chance);

    // Registers the component type "GachaInfoDisplay", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<Engine::GameObject> m_GachaOddsItem;
    Engine::WeakRef<VerticalGrid> m_ScrollContentGrid;

private:
    void ClearGrid();
};
