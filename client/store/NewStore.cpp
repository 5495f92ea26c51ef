#include "store/NewStore.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "economy/AssistantItem.h"
#include "economy/AssistantsManager.h"
#include "economy/DropCardActivePanel.h"
#include "economy/DropCardPanel.h"
#include "economy/GoldDropManager.h"
#include "store/ProductID.h"
#include "Engine/GameObject.h"
#include "core/GameEvents/StoreEvents.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <string>

void NewStore::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_LinkHandle = EventManager::AddListener<GameEvents::GoToStoreLink>(
        EventManager::EventDelegate<GameEvents::GoToStoreLink>(
            [this](const GameEvents::GoToStoreLink& e)
            {
                if (ScreenIDObject* id = ScreenID())
                    id->ShowNew(true, {e.storeSection});
            }));
    m_RefreshHandle = EventManager::AddListener(this, &NewStore::OnStoreRefresh);
    m_ToggleHandle = EventManager::AddListener(this, &NewStore::OnDropCardToggled);
}

void NewStore::OnDestroy()
{
    m_LinkHandle.Remove();
    m_RefreshHandle.Remove();
    m_ToggleHandle.Remove();
    ScreenBase::OnDestroy();
}

void NewStore::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_Section = Store::EStoreSection::Default;
    m_AssistantOffer = Store::EStoreAssistant::None;
    m_ReturnScreen = nullptr;
    std::size_t next = 0;
    if (!screenInitInfo.empty())
        if (const auto* section = std::any_cast<Store::EStoreSection>(&screenInitInfo[0]))
        {
            m_Section = *section;
            next = 1;
        }
    for (std::size_t i = next; i + 1 < screenInitInfo.size(); ++i)
    {
        const auto* key = std::any_cast<std::string>(&screenInitInfo[i]);
        if (key == nullptr)
            continue;
        if (*key == ASSISTANT_OFFER_TO_OPEN)
        {
            if (const auto* offer = std::any_cast<Store::EStoreAssistant>(&screenInitInfo[i + 1]))
                m_AssistantOffer = *offer;
            ++i;
        }
        else if (*key == RETURN_SCREEN)
        {
            if (const auto* id = std::any_cast<ScreenIDObject*>(&screenInitInfo[i + 1]))
                m_ReturnScreen = *id;
            ++i;
        }
    }
    if (Engine::UI::Text* label = m_SectionLabel.Get())
        label->SetText(std::string(Store::ToString(m_Section)));
    FillAssistants();
    FillDropCards();
}

void NewStore::FillAssistants()
{
    static const std::vector<std::string> types{AssistantsManager::BANKER, AssistantsManager::AD_PASS,
                                                AssistantsManager::MARKET_GURU,
                                                AssistantsManager::FRANCHISE_ASSISTANT};
    for (std::size_t i = 0; i < m_AssistantItems.size(); ++i)
    {
        AssistantItem* tile = m_AssistantItems[i].Get();
        if (tile == nullptr)
            continue;
        if (i >= types.size())
        {
            tile->GetGameObject()->SetActive(false);
            continue;
        }
        bool owned = false;
        tile->InitializeProductID(ProductID(AssistantsManager::GetAssistantProductID(types[i], owned)));
    }
}

void NewStore::FillDropCards()
{
    const bool enabled = GoldDropManager::IsEnabled();
    const std::vector<std::string> offers = enabled ? GoldDropManager::GetAvailabelGoldIDs() : std::vector<std::string>();
    for (std::size_t i = 0; i < m_DropCardOffers.size(); ++i)
        if (DropCardPanel* panel = m_DropCardOffers[i].Get())
        {
            panel->GetGameObject()->SetActive(i < offers.size());
            if (i < offers.size())
                panel->Initialize(offers[i]);
        }
    const std::vector<std::string> owned = enabled ? GoldDropManager::GetUniqueActiveGoldIDs() : std::vector<std::string>();
    for (std::size_t i = 0; i < m_DropCardActivePanels.size(); ++i)
        if (DropCardActivePanel* panel = m_DropCardActivePanels[i].Get())
        {
            panel->GetGameObject()->SetActive(i < owned.size());
            if (i < owned.size())
                panel->Initialize(owned[i], false);
        }
    if (DropCardActivePanel* expanded = m_DropCardExpanded.Get())
    {
        // An expanded card that is no longer owned (retired, or the cards went off) closes.
        const std::string& shown = expanded->GoldDropID();
        bool stillOwned = false;
        for (const std::string& id : owned)
            stillOwned = stillOwned || id == shown;
        if (expanded->GetGameObject()->GetActiveSelf() && stillOwned)
            expanded->Initialize(shown, false);
        else
            expanded->GetGameObject()->SetActive(false);
    }
}

void NewStore::OnStoreRefresh(const GameEvents::StoreRefreshEvent&)
{
    if (IsPushed())
    {
        FillAssistants();
        FillDropCards();
    }
}

void NewStore::OnDropCardToggled(const GameEvents::DropCardToggled& e)
{
    DropCardActivePanel* expanded = m_DropCardExpanded.Get();
    if (expanded == nullptr)
        return;
    expanded->GetGameObject()->SetActive(e.m_shouldExpand);
    if (e.m_shouldExpand)
        expanded->Initialize(e.m_DropCardID, true);
    else
        FillDropCards();
}

void NewStore::OnPopOut()
{
    ScreenBase::OnPopOut();
    if (ScreenIDObject* back = m_ReturnScreen.Get())
    {
        m_ReturnScreen = nullptr;
        back->Show();
    }
}

void NewStore::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<NewStore>("NewStore"))
        .Field("m_SectionLabel", &NewStore::m_SectionLabel)
        .Field("m_AssistantItems", &NewStore::m_AssistantItems)
        .Field("m_DropCardOffers", &NewStore::m_DropCardOffers)
        .Field("m_DropCardActivePanels", &NewStore::m_DropCardActivePanels)
        .Field("m_DropCardExpanded", &NewStore::m_DropCardExpanded);
    Engine::UI::EventMethodRegistry::Register<NewStore>("Close", &NewStore::Close);
}

ScreenIDObject* NewStore::ReturnScreen() const
{
    return m_ReturnScreen.Get();
}
