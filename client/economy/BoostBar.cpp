/*
 * Fills one boost row and handles its buttons. Initialize picks one of two modes from the
 * probability: an odds row shows a chance and ignores boost events, while a button row listens,
 * shows the owned count and may carry a price. SetData is the part that is repeated on every
 * refresh event, and m_Count and m_Cost, stored while filling the row, later decide what a press
 * on activate or buy does.
 */
#include "economy/BoostBar.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/StoreEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "economy/BoostManager.h"
#include "events/EventRewardInfoType.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/EStoreSection.h"
#include "store/ProductID.h"
#include "ui/AnimatedButton.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenManager.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <cstdio>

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
} // namespace

void BoostBar::Initialize(const std::string& boost_id, bool is_purchasable, float probability)
{
    // Zero is still a chance and shows as "0.0%"; only -1 or less selects the row with buttons.
    m_ShowProbability = probability > -1.0f;
    if (m_ShowProbability)
    {
        char chance[32];
        // One decimal, and "%%" prints the percent sign: 12.34 becomes "12.3%".
        std::snprintf(chance, sizeof chance, "%.1f%%", static_cast<double>(probability));
        SetText(m_ProbabilityText, chance);
        // A row that showed buttons before may still be listening; as an odds row it must not
        // refresh counts any more.
        ClearEventHandles();
    }
    else if (IsActiveAndEnabled())
        Listen();
    SetShown(m_Buttons, !m_ShowProbability);
    SetShown(m_Probability, m_ShowProbability);

    // The id has to be stored before SetData below, which reads the count and the running boost by
    // m_BoostID.
    m_BoostID = boost_id;
    const BoostInfo info = BoostManager::GetBoostInfo(boost_id, "");
    if (Engine::UI::Image* portrait = m_Portrait.Get())
        portrait->SetSprite(info.Icon);
    SetText(m_MultLabel,
            StringExtension::FormatSafe(LocalizationManager::Get("BOOST_NAME"), info.MultiplierText));
    SetText(m_TimeLabel, info.TimerText);
    // An odds row ends here: its count, button states, price and product are left as they were.
    if (m_ShowProbability)
        return;
    SetData();
    SetShown(m_PurchaseButton, is_purchasable);
    // Clears what an earlier Initialize left behind. An empty m_Cost is how OnBoostPurchase knows
    // that the row sells nothing.
    m_Cost.reset();
    m_product.reset();
    if (is_purchasable)
    {
        // The boost's product is named by the boost id.
        m_product = Catalog::GetProduct(ProductID(boost_id));
        // The cost is kept as read here, so the price on the label and the one tested by
        // OnBoostPurchase are the same.
        m_Cost.emplace(m_product->CurrentCost());
        SetText(m_PriceLabel, StringExtension::FormatSafe(LocalizationManager::Get("BOOST_BUY_TEXT"), 1,
                                                          m_Cost->ToString()));
    }
}

void BoostBar::SetData()
{
    m_Count = BoostManager::GetBoostCount(m_BoostID, false, true);
    SetText(m_InventoryLabel, LocalizationManager::Get("YOU_GOT") + std::to_string(m_Count));
    const BoostManager::BoostList& running = BoostManager::GetActiveProdBoosts();
    // Only the first running boost is compared. With three units owned, the button is off while
    // this boost is first in the list, but stays on when it runs in second place. With none owned
    // it is off in either case.
    const bool interactive = (running.empty() || running.front()->id() != m_BoostID) && m_Count > 0;
    if (AnimatedButton* button = m_ActivateButton.Get();
        button != nullptr && button->Interactive() != interactive)
        button->SetInteractive(interactive, false);
}

void BoostBar::OnBoostActivated()
{
    // Uses the count from the last SetData rather than asking again.
    if (m_Count > 0)
        BoostManager::ActivateBoost(m_BoostID, [this] { OnBoostReplace(); });
}

void BoostBar::OnBoostReplace()
{
    // Index 0 is the first running boost, the same one SetData compares with.
    BoostManager::ReplaceBoost(m_BoostID, 0);
}

void BoostBar::OnBoostPurchase()
{
    if (!m_Cost)
        return; // not sold in this row
    ScreenManager* screens = ScreenManager::Instance();
    if (m_Cost->CanAfford())
    {
        Engine::WeakRef<BoostBar> self(this);
        EventManager::EventListenerHandle announced;
        bool bought = false;
        // Listens just for the length of the OnBuyBoost call to learn whether the purchase was
        // announced. The lambda refers to the local variable bought, so the listener must be
        // removed before this method returns.
        announced = EventManager::AddListener<GameEvents::BoostPurchasedEvent>(
            EventManager::EventDelegate<GameEvents::BoostPurchasedEvent>(
                [&bought](const GameEvents::BoostPurchasedEvent&) { bought = true; }));
        BoostManager::OnBuyBoost(m_BoostID);
        announced.Remove();
        // Announced only once the purchase has answered success.
        if (bought && screens != nullptr)
            screens->ShowOkPopup(
                LocalizationManager::Get("ITEM_ADDED_TITLE"), LocalizationManager::Get("BOOST_ADDED"),
                [self]
                {
                    if (BoostBar* bar = self.Get())
                        bar->SetData();
                },
                false);
        return;
    }
    if (screens != nullptr)
        screens->ShowInsufficientCurrencyPopup(
            "Premium", [this] { OnGoToStore(); }, false, nullptr);
}

void BoostBar::OnGoToStore()
{
    EventManager::Raise(GameEvents::GoToStoreLink(Store::EStoreSection::Premium));
}

void BoostBar::OnInfoPressed()
{
    EventManager::Raise(
        GameEvents::ProdBoostInfoEvent(m_BoostID, EventRewardInfoType::GachaBoostInfo, nullptr));
    EventManager::Raise(GameEvents::UIInteractionEvent("click-info"));
}

void BoostBar::Listen()
{
    // Both Initialize and OnEnable come here. Dropping the old listener first keeps the row at
    // one, so SetData runs once per event.
    m_BoostRefreshedHandle.Remove();
    m_BoostRefreshedHandle = EventManager::AddListener<GameEvents::ActiveBoostRefreshEvent>(
        EventManager::EventDelegate<GameEvents::ActiveBoostRefreshEvent>(
            [this](const GameEvents::ActiveBoostRefreshEvent&) { SetData(); }));
}

void BoostBar::ClearEventHandles()
{
    m_BoostRefreshedHandle.Remove();
}

void BoostBar::OnEnable()
{
    // A row enabled before Initialize also listens, since m_ShowProbability starts out false;
    // Initialize drops that listener if the row turns out to show odds.
    if (!m_ShowProbability)
        Listen();
}

void BoostBar::OnDisable()
{
    // A disabled row misses refresh events; OnEnable subscribes again but does not itself call
    // SetData.
    ClearEventHandles();
}

void BoostBar::OnDestroy()
{
    ClearEventHandles();
}

void BoostBar::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BoostBar>("BoostBar")
        .Field("m_Portrait", &BoostBar::m_Portrait)
        .Field("m_MultLabel", &BoostBar::m_MultLabel)
        .Field("m_TimeLabel", &BoostBar::m_TimeLabel)
        .Field("m_InventoryLabel", &BoostBar::m_InventoryLabel)
        .Field("m_PriceLabel", &BoostBar::m_PriceLabel)
        .Field("m_PurchaseButton", &BoostBar::m_PurchaseButton)
        .Field("m_ActivateButton", &BoostBar::m_ActivateButton)
        .Field("m_Buttons", &BoostBar::m_Buttons)
        .Field("m_Probability", &BoostBar::m_Probability)
        .Field("m_ProbabilityText", &BoostBar::m_ProbabilityText)
        .Field("m_BoostID", &BoostBar::m_BoostID);
    Engine::UI::EventMethodRegistry::Register<BoostBar>("OnBoostActivated", &BoostBar::OnBoostActivated);
    Engine::UI::EventMethodRegistry::Register<BoostBar>("OnBoostPurchase", &BoostBar::OnBoostPurchase);
    Engine::UI::EventMethodRegistry::Register<BoostBar>("OnInfoPressed", &BoostBar::OnInfoPressed);
}
