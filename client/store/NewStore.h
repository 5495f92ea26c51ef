#pragma once

// NewStore: the store screen, as the screens that open it see it: pushed by its screen id with a
// section (Store::EStoreSection) and, optionally, the pairs "AssistantOfferToOpen" + Store::EStoreAssistant
// and "ReturnScreen" + the screen id to show again when the store closes. Any store link
// (GameEvents::GoToStoreLink) opens it, as a general screen, at the link's section. The sections'
// contents arrive with the store subsystem; here the screen shows the section it was opened at.

#include "core/EventManager.h"
#include "store/EStoreSection.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Text;
}

class NewStore : public ScreenBase
{
public:
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* SPECIAL_OFFER_TO_OPEN = "SpecialOfferToOpen";
    static constexpr const char* ASSISTANT_OFFER_TO_OPEN = "AssistantOfferToOpen";

    Store::EStoreSection Section() const { return m_Section; }
    Store::EStoreAssistant AssistantOffer() const { return m_AssistantOffer; }
    ScreenIDObject* ReturnScreen() const;

    // Registers the component type "NewStore", its fields and its close button.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    Engine::WeakRef<Engine::UI::Text> m_SectionLabel;
    Store::EStoreSection m_Section = Store::EStoreSection::Default;
    Store::EStoreAssistant m_AssistantOffer = Store::EStoreAssistant::None;
    Engine::WeakRef<ScreenIDObject> m_ReturnScreen;
    EventManager::EventListenerHandle m_LinkHandle;
};
