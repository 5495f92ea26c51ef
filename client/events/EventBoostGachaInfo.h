#pragma once

// EventBoostGachaInfo: the odds of a boost box: which boosts the box of tuning "gacha" can give and
// with what chance, one BoostBar row each in the order the boosts are first met. Each entry of the
// box's "probabilityData" shares its "probability" evenly among its "randomItems"; the chances are
// scaled so that they add up to 100. Opened by its screen id with the init info [box id].
//
// A box tuning lacks leaves the header and list of the last push, with scrolling disabled; a box whose
// probabilities add up to 0 (or less) shows no rows, with a warning.
//
//   ScreenManager::PushNewPopup(boostBoxInfoID, {std::string("Event_Boost_Box")});

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine::UI
{
class Image;
class ScrollRect;
class Text;
} // namespace Engine::UI
namespace QSDK
{
class JSONNode;
}
class BoostBarPooledList;
class SpriteAssetLookup;

class EventBoostGachaInfo : public ScreenBase
{
public:
    // The box's boosts with their chances in percent, in the order first met; empty when its total
    // is not positive.
    static std::vector<std::pair<std::string, float>> BoostOdds(const QSDK::JSONNode& gachaBox,
                                                                const std::string& boxID);

    void PopulateBoosts(const QSDK::JSONNode& gachaBox);
    const std::string& BoostBoxID() const { return m_BoostBoxID; }

    // Registers the component type "EventBoostGachaInfo" and its fields, and Close as an event method.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<Engine::UI::Text> m_Header;
    Engine::WeakRef<Engine::UI::Image> m_GachaBoxIcon;
    Engine::WeakRef<Engine::UI::Text> m_Description;
    Engine::WeakRef<Engine::UI::ScrollRect> m_BoostListScroll;
    Engine::WeakRef<BoostBarPooledList> m_BoostList;
    std::string m_BoostBoxID;
};
