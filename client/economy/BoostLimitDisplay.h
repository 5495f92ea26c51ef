#pragma once

// BoostLimitDisplay: the screen that shows the boost to be added (init item [0], its boost id) beside
// every running boost, one row each, and replaces the one the player picks: a row's button sends
// "CommandReplaceBoost"(the boost to be added, the row's position) and closes the screen. Its header
// reads "ACTIVE_BOOST_TEXT_1" with the tuned limit of running boosts.
//
// The rows are made from m_ReplaceItemPrefab, a template with a child "Earnings Boosts" carrying a
// StoreRewardItem and a child "Button" carrying an AnimatedButton. They are made at the push and kept
// until the pop-out; a boost that ends meanwhile keeps its row, counting down to zero.
//
//   screenID->Show({std::string("earnings_3x")});

#include "economy/ProductionBoost.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Text;
} // namespace Engine::UI
class StoreRewardItem;

class BoostLimitDisplay : public ScreenBase
{
public:
    // Destroys the rows and makes one per running boost, in the order of the running list.
    void PopulateActiveContent();

    const std::string& ReplaceBoostID() const { return m_ReplaceBoostID; }

    // Registers the component type "BoostLimitDisplay" and its fields.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void ClearRows();

    Engine::WeakRef<Engine::UI::Text> m_ActiveBoostText;
    Engine::WeakRef<StoreRewardItem> m_ReplaceBoostScript;
    Engine::WeakRef<Engine::GameObject> m_ActiveContent;
    Engine::WeakRef<Engine::GameObject> m_ReplaceItemPrefab;
    std::string m_ReplaceBoostID;
    // Each row's reward item and the running boost it shows.
    std::vector<std::pair<Engine::WeakRef<StoreRewardItem>, std::shared_ptr<ProductionBoost>>> m_ActiveBoosts;
};
