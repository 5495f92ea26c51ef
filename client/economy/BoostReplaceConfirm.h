#pragma once

// BoostReplaceConfirm: the screen that answers ReplaceBoostConfirmEvent: the limit of running boosts is
// reached, and it offers to replace the first running boost (its icon, "BOOST_NAME" and time left,
// counted down every frame). Confirm runs the event's action when there is one (a boost row's action
// replaces the first running boost; a caller that gave none replaces nothing) and closes; cancel
// closes; any ActiveBoostRefreshEvent while it is shown closes it. While no production boost runs the
// event opens nothing.
//
// It answers the event only once it exists: its screen id is made when its layer wakes
// (m_PreInstantiate), and it subscribes when made after the boot flow has completed.

#include "core/EventManager.h"
#include "economy/ProductionBoost.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <memory>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

class BoostReplaceConfirm : public ScreenBase
{
public:
    void OnActivate();
    void OnCancel();

    const std::shared_ptr<ProductionBoost>& CurrentBoost() const { return m_CurrentBoost; }

    // Registers the component type "BoostReplaceConfirm", its fields and its button methods.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    Engine::WeakRef<Engine::UI::Image> m_BoostIcon;
    Engine::WeakRef<Engine::UI::Text> m_BoostMult;
    Engine::WeakRef<Engine::UI::Text> m_BoostTimeRemaining;
    std::shared_ptr<ProductionBoost> m_CurrentBoost;
    std::function<void()> m_ReplaceAction;
    EventManager::EventListenerHandle m_ConfirmHandle;
    EventManager::EventListenerHandle m_RefreshHandle;
};
