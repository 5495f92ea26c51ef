/*
 * Presents one manager on a popup. OnPush resets the look, resolves the id on the current map,
 * fills the texts, portrait and card, and spawns a particle effect; OnPopOut clears the effect
 * away again. m_Manager is a plain pointer to the map's manager, does not keep it alive, and is
 * null after a push whose id was not found.
 */
#include "managers/ManagerPurchasedToaster.h"

#include "core/GameDebug.h"
#include "core/SceneObjectExtension.h"
#include "managers/ManagerLookups.h"
#include "managers/ManagerReward.h"
#include "tuning/Rarity.h"
#include "tuning/RarityLookup.h"
#include "tuning/maps/ManagerRarity.h"
#include "world/SpriteLookup.h"
#include "tuning/maps/Manager.h"
#include "tuning/maps/Map.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void ManagerPurchasedToaster::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Set first, so that a manager without a rarity asset, or an unknown id, does not keep the
    // colour of the previous popup.
    if (Engine::UI::Image* backing = m_Backing.Get())
        backing->SetColor(m_DefaultBackingColor);
    if (Engine::UI::Canvas* overlay = m_ParticleOverlayUI.Get())
        overlay->SetSortingLayerName(FOREGROUND);
    // An empty init info gives an empty id, which goes through the same lookup as any other.
    const std::string managerID = screenInitInfo.empty() ? std::string() : ScreenInitInfoReader::Text(screenInitInfo[0]);
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    m_Manager = map != nullptr ? map->GetManager(managerID) : nullptr;
    if (m_Manager == nullptr)
    {
        GameDebug::LogWarning("ManagerPurchasedToaster: \"" + managerID + "\" is no manager of the current map");
        return;
    }
    m_Manager->New(false);
    if (Engine::UI::Text* header = m_Header.Get())
        header->SetText(LocalizationManager::Get("MANAGER_STATE_NEW"));
    if (Engine::UI::Text* subHeader = m_SubHeader.Get())
        subHeader->SetText(LocalizationManager::Get("MANAGER_STATE_UNLOCKED"));
    if (Rarity* rarity = ManagerLookups::RarityOf(m_RarityLookup, *m_Manager))
    {
        if (Engine::UI::Text* text = m_RarityText.Get())
            text->SetText(rarity->ToString());
        if (Engine::UI::Image* backing = m_Backing.Get())
            backing->SetColor(rarity->Color());
    }
    if (Engine::UI::Image* icon = m_ManagerIcon.Get())
        icon->SetSprite(ManagerLookups::SpriteOf(m_ManagerLookup, m_Manager->PortraitID()));
    // The card is told that the manager is unlocked, so it skips its station part. With showInfo
    // false the event requirement stays hidden, and with no station so does the assign button.
    if (ManagerReward* card = m_ManagerInfoPanel.Get())
        card->Initialize(managerID, true, false, false, "", nullptr, 0);

    // A missing rarity record becomes an empty id, which matches no name below and so gives no
    // effect. The comparison is exact: "rare" would not match "Rare".
    const std::string rarityID = m_Manager->Rarity() != nullptr ? m_Manager->Rarity()->RarityID() : "";
    Engine::GameObject* particle = rarityID == "Common"      ? m_ManagerCommonParticle.Get()
                                   : rarityID == "Rare"      ? m_ManagerRareParticle.Get()
                                   : rarityID == "Legendary" ? m_ManagerLegendaryParticle.Get()
                                   : rarityID == "Mythic"    ? m_ManagerMythicParticle.Get()
                                                             : nullptr;
    if (Engine::GameObject* parent = m_ParticleParent.Get(); parent != nullptr && particle != nullptr)
    {
        Engine::GameObject* effect = Engine::Instantiate(particle, parent->GetTransform());
        // The copy is named after the rarity, "RareParticle" for "Rare", and activated explicitly
        // in case its template is inactive.
        effect->SetName(rarityID + "Particle");
        effect->SetActive(true);
    }
}

void ManagerPurchasedToaster::OnPopOut()
{
    ScreenBase::OnPopOut();
    // Clears everything under the particle parent, so nothing permanent may live there. Without
    // this step each push would add another effect beside the last one.
    SceneObjectExtension::DestroyChildren(m_ParticleParent.Get());
}

void ManagerPurchasedToaster::Close()
{
    ScreenBase::Close();
}

void ManagerPurchasedToaster::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<ManagerPurchasedToaster>("ManagerPurchasedToaster"))
        .Field("m_RarityLookup", &ManagerPurchasedToaster::m_RarityLookup)
        .Field("m_ManagerLookup", &ManagerPurchasedToaster::m_ManagerLookup)
        .Field("m_Backing", &ManagerPurchasedToaster::m_Backing)
        .Field("m_DefaultBackingColor", &ManagerPurchasedToaster::m_DefaultBackingColor)
        .Field("m_Header", &ManagerPurchasedToaster::m_Header)
        .Field("m_SubHeader", &ManagerPurchasedToaster::m_SubHeader)
        .Field("m_RarityText", &ManagerPurchasedToaster::m_RarityText)
        .Field("m_ManagerIcon", &ManagerPurchasedToaster::m_ManagerIcon)
        .Field("m_ManagerInfoPanel", &ManagerPurchasedToaster::m_ManagerInfoPanel)
        .Field("m_ParticleOverlayUI", &ManagerPurchasedToaster::m_ParticleOverlayUI)
        .Field("m_ParticleParent", &ManagerPurchasedToaster::m_ParticleParent)
        .Field("m_ManagerCommonParticle", &ManagerPurchasedToaster::m_ManagerCommonParticle)
        .Field("m_ManagerRareParticle", &ManagerPurchasedToaster::m_ManagerRareParticle)
        .Field("m_ManagerLegendaryParticle", &ManagerPurchasedToaster::m_ManagerLegendaryParticle)
        .Field("m_ManagerMythicParticle", &ManagerPurchasedToaster::m_ManagerMythicParticle);
    Engine::UI::EventMethodRegistry::Register<ManagerPurchasedToaster>("Close", &ManagerPurchasedToaster::Close);
}
