#pragma once

// ConsumableBoostPanel: the body of the boost screen. It shows the running boost (or the no-boost state
// with the map's instruction), up to two boost boxes sold for premium, and the map's boosts as pooled
// rows: the ones for sale first (highest multiplier, then longest time, then tuning order), then the
// owned ones without a price. A running boost whose timer elapses switches the panel to the no-boost
// state on the next frame; GameEvents::ActiveBoostRefreshEvent reads the running boost again and
// rebuilds the list while the panel is enabled.
//
//   panel->Initialize(BoostManager::IsProdBoostActive() ? BoostManager::GetActiveProdBoosts()[0] : nullptr);
//
// A box bought here is opened by the reward-opening screen; the list is rebuilt when that screen plays
// "BoxOpens" (one listener, kept until then), or at once when the screen cannot be reached.

#include "core/EventManager.h"
#include "ui/UIRegister.h"

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class ScrollRect;
class Text;
} // namespace Engine::UI
namespace GameEvents
{
struct ActiveBoostRefreshEvent;
}
class BoostBarPooledList;
class ProductionBoost;
class PurchaseButton;
class ScreenIDObject;
class SpriteAssetLookup;

class ConsumableBoostPanel final : public Engine::Behaviour
{
public:
    static constexpr int MAX_ROWS = 101;
    static constexpr const char* BOOSTS = "boosts";
    static constexpr const char* SPEED_UP_BOOST_BOXES = "SpeedUpBoostBoxes";
    static constexpr const char* EARNINGS_BOOST_BOXES = "EarningsBoostBoxes";

    // One box slot of the panel.
    struct PurchaseBox
    {
        Engine::WeakRef<Engine::GameObject> m_Container;
        Engine::WeakRef<Engine::UI::Text> m_BoxName;
        Engine::WeakRef<PurchaseButton> m_BoxPrice;
        Engine::WeakRef<Engine::UI::Image> m_BoxImage;
        Engine::WeakRef<Engine::UI::Text> m_BoxDescription;
    };

    void Initialize(std::shared_ptr<ProductionBoost> boost);

    // The box buttons (event methods): buy the box of slot 0 or 1 when that many are offered.
    void PurchaseGachaBox_0();
    void PurchaseGachaBox_1();
    void PurchaseBoostBox(const std::string& productID);
    void OnInfoBoxBestPressed();
    void OnInfoBoxNormalPressed();
    // The running boost's information (only while one runs).
    void OnInfoPressed();

    const std::shared_ptr<ProductionBoost>& CurrentBoost() const { return m_CurrentBoost; }
    const std::vector<std::string>& PurchaseBoxProducts() const { return m_purchaseBoxProducts; }
    // The box ids of the current map's boost type, in tuning order (empty when tuning lacks them).
    static std::vector<std::string> BoxList();

    // Registers the component type "ConsumableBoostPanel", its fields and its event methods.
    static void RegisterType();

    Engine::WeakRef<SpriteAssetLookup> m_CatalogAssetLookup;
    Engine::WeakRef<ScreenIDObject> m_GachaScreen;
    Engine::WeakRef<ScreenIDObject> m_BoostBoxInfoScreen;
    Engine::WeakRef<Engine::GameObject> m_NoBoost;
    Engine::WeakRef<Engine::UI::Text> m_NoBoostDesc;
    Engine::WeakRef<Engine::UI::Image> m_NoBoostIcon;
    Engine::WeakRef<Engine::GameObject> m_WithBoost;
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    Engine::WeakRef<Engine::UI::Text> m_BoostMultiplier;
    Engine::WeakRef<Engine::UI::Text> m_BoostTitle;
    Engine::WeakRef<Engine::UI::Text> m_BoostTimer;
    std::vector<PurchaseBox> m_PurchaseBoxes;
    Engine::WeakRef<Engine::UI::ScrollRect> m_BoostListScroll;
    Engine::WeakRef<BoostBarPooledList> m_BoostList;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetActiveBoostData();
    void SetPurchaseBoostData();
    void PopulateBoosts();
    void OnBoxOpened();
    void PushBoxInfo(std::size_t slot);
    void OnActiveBoostRefresh(const GameEvents::ActiveBoostRefreshEvent& e);
    void StopListeningForBoxOpened();

    std::shared_ptr<ProductionBoost> m_CurrentBoost;
    std::vector<std::string> m_purchaseBoxProducts;
    EventManager::EventListenerHandle m_BoostRefreshedHandle;
    // The one "BoxOpens" listener, and the register it is held at (null while none is).
    UIRegister::Callback m_BoxOpenedCallback;
    Engine::WeakRef<UIRegister> m_BoxOpenedRegister;

    static inline std::vector<std::string> s_PurchaseBoostIds;
    static inline std::vector<std::string> s_NoPurchaseBoostIds;
};
ENGINE_STRUCT_FIELDS(ConsumableBoostPanel::PurchaseBox)
