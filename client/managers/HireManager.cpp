/*
 * Prices the two boxes through script calls, shows them on their buttons and turns a tap into a
 * purchase followed by a fixed run of events. Initialize caches each box's cost and availability,
 * and the two hire methods decide from that cache, so a tap buys nothing until Initialize has run.
 * Purchase locks the panel, raises the manager, purchase and currency events in that order, then
 * lets HireStep run the host's callback and reprice. Box ids are worked out from the tutorial
 * state at each use and are not cached with the prices.
 */
#include "managers/HireManager.h"

#include "collectibles/GachaBoxOdds.h"
#include "core/Currency.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/GameEvents/ManagerEvents.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "store/PurchaseButton.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "tutorials/TutorialManager.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/UIEvent.h"

#include <optional>

namespace
{
// The answer, or none (an invalid answer: the script raised, and nothing changed).
std::optional<QSDK::JSONNode> CallBoxFunction(const char* function, const std::string& boxID)
{
    QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(function), QSDK::Param(boxID)).GetJSONNode();
    // Null and non-object answers both become nullopt, so callers can read fields without testing
    // the kind of node first.
    if (answer == nullptr || !answer.IsObject())
        return std::nullopt;
    return answer;
}

struct BoxPrice
{
    // Starts without currencies, so a failed price call leaves the cost empty and PriceOf treats
    // the box as unpriced.
    Cost m_Cost{std::vector<std::string>{}, std::vector<double>{}};
    bool m_CanAward = false;
};

// A box the SDK does not price, or prices with nothing (a box id without tuning), cannot be bought.
BoxPrice PriceOf(const std::string& boxID, const char* which)
{
    BoxPrice price;
    if (const std::optional<QSDK::JSONNode> answer = CallBoxFunction(HireManager::GET_BOX_PURCHASE_COST, boxID))
    {
        price.m_Cost = Cost(answer->Get("Cost"));
        price.m_CanAward = answer->Get("CanAward").GetBool();
    }
    // Catches a failed call as well as an answer with an empty cost. The flag is forced to false
    // even if the SDK said true, which disables the button and makes the hire methods turn the tap
    // away.
    if (price.m_Cost.GetCosts().empty())
    {
        GameDebug::LogWarning(std::string("HireManager: the ") + which + " box \"" + boxID +
                              "\" has no price; it is not offered");
        price.m_CanAward = false;
    }
    return price;
}

// A tutorial's box is offered only when both the tutorial and its box are named in the scene.
bool TutorialComplete(const std::string& tutorialID)
{
    // An empty id counts as complete, so RegularPurchase passes over a tutorial box that has no
    // tutorial id.
    return tutorialID.empty() || TutorialManager::Instance().IsTutorialComplete(tutorialID);
}

bool InTutorial(const std::string& tutorialID)
{
    // Here an empty id counts as not running, the opposite default to TutorialComplete; both
    // defaults lead to the ordinary box.
    return !tutorialID.empty() && TutorialManager::Instance().IsInTutorial(tutorialID);
}

void ShowOffer(PurchaseButton* button, const Cost& cost, bool canAward)
{
    if (button == nullptr)
        return;
    // The button is set up first and disabled afterwards, so the maxed-out text lands on top of
    // the fresh price.
    button->Initialize(cost, std::nullopt, "", "");
    if (!canAward)
        button->DisableButton(LocalizationManager::Get(HireManager::MAXED_OUT));
}
} // namespace

// The order of the tests is the priority: if the first tutorial is incomplete while the level-up
// one runs, the first one's box wins. That first test asks for "not complete", so its box is
// offered even before the tutorial starts, whereas the level-up box needs its tutorial to be
// running.
const std::string& HireManager::RegularPurchase() const
{
    if (!m_TutorialPurchase.empty() && !TutorialComplete(m_ManagerTutorialID))
        return m_TutorialPurchase;
    if (!m_TutorialLevelUpPurchase.empty() && InTutorial(m_ManagerLevelUpTutorialID))
        return m_TutorialLevelUpPurchase;
    return m_RegularPurchase;
}

const std::string& HireManager::LegendaryPurchase() const
{
    if (!m_TutorialRarityPurchase.empty() && InTutorial(m_ManagerRarityTutorialID))
        return m_TutorialRarityPurchase;
    return m_LegendaryPurchase;
}

void HireManager::Initialize(HireCallback onHireManager)
{
    // Runs again after purchases and refusals, and leaves m_AwaitingBox alone, so repricing the
    // panel does not unlock it.
    m_OnHireManager = std::move(onHireManager);
    m_LegendaryTokenCost = Cost(MANAGER_TOKEN, 1.0);

    BoxPrice legendary = PriceOf(LegendaryPurchase(), "legendary");
    m_LegendaryCost = legendary.m_Cost;
    m_LegendaryCanAward = legendary.m_CanAward;
    Cost legendaryShown = m_LegendaryCost;
    // Only the displayed cost switches to the token. m_LegendaryCost keeps the box's own price,
    // which HireLegendary needs when no token is held.
    if (m_LegendaryCanAward && m_LegendaryTokenCost.CanAfford())
    {
        const QSDK::JSONNode token =
            QSDK::Plugin::CallQSDKFunction(QSDK::Param("get_currency_data_json"), QSDK::Param(MANAGER_TOKEN),
                                           QSDK::Param(std::int64_t{1}))
                .GetJSONNode();
        if (token != nullptr && token.IsObject())
        {
            // The currencies may sit under "Currencies" or be the answer itself; both shapes are
            // accepted.
            const QSDK::JSONNode currencies = token.Get("Currencies");
            legendaryShown = Cost(currencies.IsObject() ? currencies : token);
        }
        else
        {
            // Without a usable answer the plain cost of one token is shown.
            legendaryShown = m_LegendaryTokenCost;
        }
    }
    ShowOffer(m_LegendaryPriceLabel.Get(), legendaryShown, m_LegendaryCanAward);

    BoxPrice chance = PriceOf(RegularPurchase(), "regular");
    m_ChanceCost = chance.m_Cost;
    m_ChanceCanAward = chance.m_CanAward;
    ShowOffer(m_ChancePriceLabel.Get(), m_ChanceCost, m_ChanceCanAward);

    // The odds are asked for with the same id methods as the prices, so a tutorial box brings its
    // own odds along.
    if (GachaBoxOdds* odds = m_LegendaryBoxOdds.Get())
        odds->Initialize(LegendaryPurchase());
    if (GachaBoxOdds* odds = m_CommonBoxOdds.Get())
        odds->Initialize(RegularPurchase());
}

void HireManager::HireLegendary()
{
    if (m_AwaitingBox || !m_LegendaryCanAward)
        return;
    // A held token takes precedence: with one token and enough currency for the price, the token
    // cost is chosen. The purchase command itself carries only the box id, not this choice.
    const bool token = m_LegendaryTokenCost.CanAfford();
    if (!token && !m_LegendaryCost.CanAfford())
        return;
    Purchase(LegendaryPurchase(), true, token ? m_LegendaryTokenCost : m_LegendaryCost);
}

void HireManager::HireChance()
{
    // Affordability is asked at the moment of the tap, but against the cost cached by the last
    // Initialize.
    if (m_AwaitingBox || !m_ChanceCanAward || !m_ChanceCost.CanAfford())
        return;
    Purchase(RegularPurchase(), false, m_ChanceCost);
}

bool HireManager::Purchase(const std::string& boxID, bool premium, const Cost& paid)
{
    const std::optional<QSDK::JSONNode> bought = CallBoxFunction(COMMAND_PURCHASE_MANAGER_BOX, boxID);
    // A missing answer, a missing id and an id that is not a string all end as an empty gachaID,
    // so one test below covers them.
    const QSDK::JSONNode gachaNode = bought ? bought->Get("GachaId") : QSDK::JSONNode();
    const std::string gachaID = bought && gachaNode.IsString() ? gachaNode.GetString() : std::string();
    if (!bought || gachaID.empty())
    {
        // Refused (the SDK changed nothing) or answered without a box: nothing was bought.
        GameDebug::LogWarning("HireManager: the purchase of the box \"" + boxID +
                              "\" was refused; nothing is opened");
        // Fetches both prices again, since the cached ones let through a tap that the SDK
        // declined. The callback is stored again but not run.
        Initialize(m_OnHireManager);
        return false;
    }
    const QSDK::JSONNode& answer = *bought;
    const QSDK::JSONNode rewards = answer.Get("RewardData");
    // The lock and its listener are in place before any event goes out. If a listener opened the
    // box during the events below and the lock were set afterwards, the panel would stay locked.
    m_AwaitingBox = true;
    // Unlock clears the flag but keeps the listener, so one from an earlier purchase may remain;
    // dropping it keeps at most one.
    m_BoxOpenedHandle.Remove();
    // The weak reference turns an event that arrives after the panel is gone into a no-op.
    const Engine::WeakRef<HireManager> self(this);
    m_BoxOpenedHandle = EventManager::AddListener<GameEvents::GachaBoxOpenedEvent>(
        EventManager::EventDelegate<GameEvents::GachaBoxOpenedEvent>(
            [self](const GameEvents::GachaBoxOpenedEvent&)
            {
                if (HireManager* panel = self.Get())
                {
                    panel->m_AwaitingBox = false;
                    panel->m_BoxOpenedHandle.Remove();
                }
            }));
    // The new managers join the map's owned managers before anyone shows them.
    if (const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap())
    {
        // Two levels are walked: grants, then the manager ids in each. The array tests sit in the
        // loop conditions, so a missing list simply gives no rounds; grants with two ids and one
        // id raise three events.
        const QSDK::JSONNode grants = answer.Get("Grants");
        for (std::int64_t i = 0; grants.IsArray() && i < grants.GetChildCount(); ++i)
        {
            const QSDK::JSONNode managers = grants.Get(i).Get("Managers");
            for (std::int64_t j = 0; managers.IsArray() && j < managers.GetChildCount(); ++j)
                if (managers.Get(j).IsString())
                    EventManager::Raise(GameEvents::ManagerAvailabilityChanged(
                        map->MapTuningID(), managers.Get(j).GetString(), "", -1, true));
        }
    }
    EventManager::Raise(GameEvents::GachaPurchasedEvent(gachaID, rewards, std::string(), false));
    const QSDK::JSONNode currencies = answer.Get("CurrencyData").Get("Currencies");
    // The legendary box can cost a token or its price, so the whole currency set is passed on. The
    // regular box reports just the "Regular" amount, with 0.0 standing in when it is absent.
    if (premium)
    {
        Currency::RaiseCurrencyEvents(currencies);
    }
    else
    {
        const QSDK::JSONNode regular = currencies.Get("Regular");
        EventManager::Raise(GameEvents::CurrencyUpdated(regular.IsValid() ? regular.GetDouble() : 0.0));
    }
    HireStep();
    AnalyticsManager::OnManagerHired(premium, rewards, paid, answer.Get("PiggyBankData"));
    return true;
}

void HireManager::HireStep()
{
    // Kept: the callback may push a screen that sets this panel up again with another callback.
    const HireCallback onHire = m_OnHireManager;
    if (onHire)
        onHire();
    // Puts the saved callback back in place and reprices, even if there was no callback, because a
    // purchase can change what is affordable and which box is offered.
    Initialize(onHire);
}

void HireManager::OnDestroy()
{
    // Unsubscribes before the base class tears down, so the event manager keeps no listener for a
    // destroyed panel.
    m_BoxOpenedHandle.Remove();
    Engine::Behaviour::OnDestroy();
}

void HireManager::RegisterType()
{
    // Scene data refers to fields by these strings, so a renamed member has to keep its string
    // unless the scenes change with it.
    Engine::ComponentRegistry::RegisterComponent<HireManager>("HireManager")
        .Field("m_LegendaryPriceLabel", &HireManager::m_LegendaryPriceLabel)
        .Field("m_ChancePriceLabel", &HireManager::m_ChancePriceLabel)
        .Field("m_LegendaryPurchase", &HireManager::m_LegendaryPurchase)
        .Field("m_RegularPurchase", &HireManager::m_RegularPurchase)
        .Field("m_TutorialPurchase", &HireManager::m_TutorialPurchase)
        .Field("m_ManagerTutorialID", &HireManager::m_ManagerTutorialID)
        .Field("m_TutorialLevelUpPurchase", &HireManager::m_TutorialLevelUpPurchase)
        .Field("m_ManagerLevelUpTutorialID", &HireManager::m_ManagerLevelUpTutorialID)
        .Field("m_TutorialRarityPurchase", &HireManager::m_TutorialRarityPurchase)
        .Field("m_ManagerRarityTutorialID", &HireManager::m_ManagerRarityTutorialID)
        .Field("m_LegendaryBoxOdds", &HireManager::m_LegendaryBoxOdds)
        .Field("m_CommonBoxOdds", &HireManager::m_CommonBoxOdds);
    // The buttons find their methods by these names, which follow the same rule as the field
    // names.
    Engine::UI::EventMethodRegistry::Register<HireManager>("HireLegendary", &HireManager::HireLegendary);
    Engine::UI::EventMethodRegistry::Register<HireManager>("HireChance", &HireManager::HireChance);
}
