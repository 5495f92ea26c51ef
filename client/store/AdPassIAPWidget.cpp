/*
 * Shows the ownership state of the ad pass and keeps it for the popup that hosts the widget. Awake
 * fills the icon and texts once and subscribes to map changes, but it does not call UpdateState;
 * the owner has to. UpdateState reads the ownership record, sets the two owned flags and switches
 * the three parts from them. The flag getters and the remaining time answer from that last read.
 */
#include "store/AdPassIAPWidget.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "core/GameEvents/BootEvents.h"
#include "economy/AssistantsManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "world/SpriteAssetLookup.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// A part whose reference yields null is skipped, so a layout may leave parts out.
void SetActive(const Engine::WeakRef<Engine::GameObject>& part, bool active)
{
    if (Engine::GameObject* object = part.Get())
        object->SetActive(active);
}

// True only when the key is present and holds a boolean true; a record that is no object, a
// missing key or a number such as 1 reads false.
bool Flag(const QSDK::JSONNode& record, std::string_view key)
{
    return record.IsObject() && record.HasKey(key) && record.Get(key).IsBool() && record.Get(key).GetBool();
}
} // namespace

void AdPassIAPWidget::Awake()
{
    const QSDK::JSONNode id = GameManager::GetTuning("assistants")
                                  .Get("assistants")
                                  .Get(AssistantsManager::AD_PASS)
                                  .Get("product_id");
    const std::shared_ptr<CatalogProduct> product =
        id.IsString() ? Catalog::GetProduct(ProductID(id.GetString())) : nullptr;
    if (product != nullptr)
    {
        if (Engine::UI::Image* icon = m_AdPassIcon.Get())
        {
            Engine::World::Sprite* sprite = nullptr;
            if (SpriteAssetLookup* lookup = m_CatalogAssetLookup.Get())
                lookup->TryGetValue(product->ItemID(), sprite);
            icon->SetSprite(sprite);
        }
        if (Engine::UI::Text* name = m_AdPassNameLabel.Get())
            name->SetText(product->Name());
        if (Engine::UI::Text* desc = m_AdPassDescLabel.Get())
            desc->SetText(product->Description());
    }
    // Subscribed even when no product was found, because the ownership state does not depend on
    // the catalog.
    m_MapChanged =
        EventManager::AddListener<GameEvents::MapChangedEvent>(this, &AdPassIAPWidget::OnMapChanged);
}

void AdPassIAPWidget::OnDestroy()
{
    // The listener is bound to this object, so it must be gone before the object is.
    m_MapChanged.Remove();
}

void AdPassIAPWidget::OnMapChanged(const GameEvents::MapChangedEvent&)
{
    // Clearing this flag is what lets UpdateState read the record again. The parts and the
    // remaining time keep their old state until that call.
    m_AdPassPurchased = false;
    m_LimitedAdPassPurchased = false;
}

bool AdPassIAPWidget::AdPassTokensEnabled() const
{
    const QSDK::JSONNode active = GameManager::GetTuning("game").Get("AdPassTokensActive");
    // Only a boolean false switches tokens off; a value of another type counts as on.
    return !active.IsBool() || active.GetBool();
}

void AdPassIAPWidget::UpdateState()
{
    // Everything is hidden first because the offer button is not touched again once the full pass
    // is known.
    SetActive(m_AdPassButton, false);
    SetActive(m_AdPassLimitedButton, false);
    SetActive(m_IAPPurchasedLabel, false);
    // Only the full pass stops the reading. A limited pass is read again on each call, which keeps
    // its remaining time and its end up to date.
    if (!m_AdPassPurchased)
    {
        m_InventoryItemData = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
        m_AdPassPurchased = Flag(m_InventoryItemData, "has_item");
        // The full pass wins: a record with both flags true gives purchased true and limited
        // false, so the two are never true together.
        m_LimitedAdPassPurchased = !m_AdPassPurchased && Flag(m_InventoryItemData, "has_item_prefix");
        SetActive(m_AdPassButton, !m_AdPassPurchased && !m_LimitedAdPassPurchased);
    }
    // Independent of ownership: with tokens on and a balance of 1, this entry shows beside the
    // owned label too.
    SetActive(m_AdPassLimitedButton,
              AdPassTokensEnabled() && Currency::GetCurrency(Currency::AD_PASS_TOKEN) > 0.0);
    SetActive(m_IAPPurchasedLabel, m_AdPassPurchased || m_LimitedAdPassPurchased);
}

std::int64_t AdPassIAPWidget::GetLimitedAdPassTimeRemaining() const
{
    if (!m_InventoryItemData.IsObject() || !m_InventoryItemData.HasKey("item_prefix_time_remaining"))
        return 0;
    const QSDK::JSONNode left = m_InventoryItemData.Get("item_prefix_time_remaining");
    // The cast drops the fraction, so 59.9 seconds reads as 59.
    return left.IsNumber() ? static_cast<std::int64_t>(left.GetDouble()) : 0;
}

void AdPassIAPWidget::UI_OnPressed()
{
    if (OnPressed)
        OnPressed();
}

void AdPassIAPWidget::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AdPassIAPWidget>("AdPassIAPWidget")
        .Field("m_CatalogAssetLookup", &AdPassIAPWidget::m_CatalogAssetLookup)
        .Field("m_AdPassButton", &AdPassIAPWidget::m_AdPassButton)
        .Field("m_AdPassLimitedButton", &AdPassIAPWidget::m_AdPassLimitedButton)
        .Field("m_AdPassIcon", &AdPassIAPWidget::m_AdPassIcon)
        .Field("m_AdPassNameLabel", &AdPassIAPWidget::m_AdPassNameLabel)
        .Field("m_AdPassDescLabel", &AdPassIAPWidget::m_AdPassDescLabel)
        .Field("m_IAPPurchasedLabel", &AdPassIAPWidget::m_IAPPurchasedLabel);
    Engine::UI::EventMethodRegistry::Register<AdPassIAPWidget>("UI_OnPressed",
                                                               &AdPassIAPWidget::UI_OnPressed);
}
