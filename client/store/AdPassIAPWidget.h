#pragma once

// AdPassIAPWidget: the ad-pass part of a watch-video popup. It reads the player's ownership record of
// the ad pass (AssistantsManager::GetAssistantData("Ad_Pass"): "has_item", "has_item_prefix" for the
// limited pass, "item_prefix_time_remaining" seconds), tells the popup which state applies and offers
// the pass for purchase: the offer shows while neither pass is owned, the second entry while ad tokens
// are on and the player holds some, the owned label while either pass is owned. A pass once seen owned
// is not read again until the map changes. Pressing the widget calls OnPressed (the popup routes the
// player to the store's ad-pass offer).
//
//   widget->OnPressed = [this] { OnIAPSelected(); };
//   widget->UpdateState();
//   if (widget->AdPassPurchased() || widget->LimitedAdPassPurchased()) ...

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct MapChangedEvent;
}
class SpriteAssetLookup;

class AdPassIAPWidget final : public Engine::Behaviour
{
public:
    void UpdateState();
    // "item_prefix_time_remaining" of the last record read; 0 without one.
    std::int64_t GetLimitedAdPassTimeRemaining() const;
    // The widget's button.
    void UI_OnPressed();

    bool AdPassPurchased() const { return m_AdPassPurchased; }
    bool LimitedAdPassPurchased() const { return m_LimitedAdPassPurchased; }
    // Tuning "game"."AdPassTokensActive"; true when the key is missing.
    bool AdPassTokensEnabled() const;

    std::function<void()> OnPressed;

    // Registers the component type "AdPassIAPWidget", its fields and UI_OnPressed.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<Engine::GameObject> m_AdPassButton;
    Engine::WeakRef<Engine::GameObject> m_AdPassLimitedButton;
    Engine::WeakRef<Engine::UI::Image> m_AdPassIcon;
    Engine::WeakRef<Engine::UI::Text> m_AdPassNameLabel;
    Engine::WeakRef<Engine::UI::Text> m_AdPassDescLabel;
    Engine::WeakRef<Engine::GameObject> m_IAPPurchasedLabel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMapChanged(const GameEvents::MapChangedEvent&);

    bool m_AdPassPurchased = false;
    bool m_LimitedAdPassPurchased = false;
    QSDK::JSONNode m_InventoryItemData;
    EventManager::EventListenerHandle m_MapChanged;
};
