#include "store/NewStore.h"

#include "boot/GameManager.h"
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
}

void NewStore::OnDestroy()
{
    m_LinkHandle.Remove();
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
        .Field("m_SectionLabel", &NewStore::m_SectionLabel);
    Engine::UI::EventMethodRegistry::Register<NewStore>("Close", &NewStore::Close);
}

ScreenIDObject* NewStore::ReturnScreen() const
{
    return m_ReturnScreen.Get();
}
