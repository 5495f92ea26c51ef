#pragma once

// ManagerPurchasedToaster: the popup that presents a manager just obtained from the store. Init info:
// [manager id]. It clears the manager's new flag, shows "MANAGER_STATE_NEW" / "MANAGER_STATE_UNLOCKED",
// the rarity's name and colour, the portrait and the large card, and plays the rarity's particle effect
// ("Common", "Rare", "Legendary" or "Mythic"; none for another rarity) under m_ParticleParent until it
// has popped out. An id that names no manager of the current map is logged and shows nothing new.

#include "tuning/MapsTuning.h"
#include "ui/ScreenBase.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Canvas;
class Image;
class Text;
} // namespace Engine::UI
class ManagerReward;
class RarityLookup;
class SpriteLookup;

class ManagerPurchasedToaster final : public ScreenBase
{
public:
    static constexpr const char* FOREGROUND = "Foreground";

    const MapsTuning::Manager* Manager() const { return m_Manager; }
    void Close() override;

    // Registers the component type "ManagerPurchasedToaster", its fields and Close.
    static void RegisterType();

    Engine::WeakRef<RarityLookup> m_RarityLookup;
    Engine::WeakRef<SpriteLookup> m_ManagerLookup;
    Engine::WeakRef<Engine::UI::Image> m_Backing;
    Engine::Color m_DefaultBackingColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::WeakRef<Engine::UI::Text> m_Header;
    Engine::WeakRef<Engine::UI::Text> m_SubHeader;
    Engine::WeakRef<Engine::UI::Text> m_RarityText;
    Engine::WeakRef<Engine::UI::Image> m_ManagerIcon;
    Engine::WeakRef<ManagerReward> m_ManagerInfoPanel;
    Engine::WeakRef<Engine::UI::Canvas> m_ParticleOverlayUI;
    Engine::WeakRef<Engine::GameObject> m_ParticleParent;
    Engine::WeakRef<Engine::GameObject> m_ManagerCommonParticle;
    Engine::WeakRef<Engine::GameObject> m_ManagerRareParticle;
    Engine::WeakRef<Engine::GameObject> m_ManagerLegendaryParticle;
    Engine::WeakRef<Engine::GameObject> m_ManagerMythicParticle;

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    MapsTuning::Manager* m_Manager = nullptr;
};
