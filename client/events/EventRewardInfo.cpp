#include "events/EventRewardInfo.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/StringExtension.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cctype>

namespace
{
void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text)
{
    if (Engine::UI::Text* shown = label.Get())
        shown->SetText(text);
}

void SetShown(const Engine::WeakRef<Engine::UI::Text>& label, bool shown)
{
    if (Engine::UI::Text* text = label.Get())
        text->GetGameObject()->SetActive(shown);
}
} // namespace

void EventRewardInfo::Awake()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return;
    m_ProdBoostInfoHandle = EventManager::AddListener<GameEvents::ProdBoostInfoEvent>(
        EventManager::EventDelegate<GameEvents::ProdBoostInfoEvent>(
            [this](const GameEvents::ProdBoostInfoEvent& e)
            {
                m_RewardInfoType = e.m_BoostInfoType;
                m_RewardID = e.m_BoostID;
                m_CloseCallback = e.m_CloseCallback;
                Show({});
            }));
}

void EventRewardInfo::OnDestroy()
{
    m_ProdBoostInfoHandle.Remove();
    ScreenBase::OnDestroy();
}

void EventRewardInfo::OnPush(const ScreenInitInfo&)
{
    SetShown(m_InfoHeader, true);
    if (Engine::GameObject* panel = m_BoostPanel.Get())
        panel->SetActive(false);
    switch (m_RewardInfoType)
    {
    case EventRewardInfoType::Milestone_Achieved:
        SetText(m_InfoTitle, LocalizationManager::Get("EVENT_REWARD"));
        SetText(m_InfoHeader, LocalizationManager::Get("READY"));
        break;
    case EventRewardInfoType::EventReward_Received:
        SetText(m_InfoTitle, LocalizationManager::Get("EVENT_REWARD"));
        SetText(m_InfoHeader, LocalizationManager::Get("RECEIVED"));
        break;
    case EventRewardInfoType::GachaBoostInfo:
        SetShown(m_InfoHeader, false);
        break;
    case EventRewardInfoType::EventReward_Info:
        SetText(m_InfoTitle, LocalizationManager::Get("EVENT_REWARD"));
        SetText(m_InfoHeader, LocalizationManager::Get("LIMITED_TIME"));
        break;
    }
    // A boost carries no catalog item: the boost panel serves every type.
    SetBoostPanel();
}

void EventRewardInfo::SetBoostPanel()
{
    if (Engine::GameObject* panel = m_BoostPanel.Get())
        panel->SetActive(true);
    const BoostInfo info = BoostManager::GetBoostInfo(m_RewardID, "");
    if (Engine::UI::Image* icon = m_BoostIcon.Get())
        icon->SetSprite(info.Icon);
    const std::string name =
        StringExtension::FormatSafe(LocalizationManager::Get("BOOST_NAME"), info.MultiplierText);
    SetText(m_BoostName, name);
    SetShown(m_BoostBody, true);
    SetShown(m_BoostBody_info, true);
    SetText(m_BoostFooterText, LocalizationManager::Get("BOOST_INFO_FOOTER"));
    const bool earnings = BoostManager::ProdBoostType() == BoostManager::EARNINGS_BOOSTS;
    if (m_RewardInfoType == EventRewardInfoType::GachaBoostInfo)
    {
        SetText(m_InfoTitle, name);
        SetShown(m_InfoHeader, false);
        SetShown(m_BoostBody, false);
    }
    else
        SetText(m_BoostBody, LocalizationManager::Get(earnings ? "INCREASE_PROFIT" : "DECREASE_TIMER"));
    const std::string eventKey = EventsManager::GetActiveMapDataKey();
    if (!EventsManager::IsInEvent() || eventKey.empty())
    {
        SetText(m_BoostBody_info,
                StringExtension::FormatSafe(LocalizationManager::Get(earnings ? "INCREASE_PROFIT_AVAILABLE"
                                                                              : "DECREASE_TIMER_AVAILABLE"),
                                            info.MultiplierText, info.TimerText));
        return;
    }
    const QSDK::JSONNode title = EventsManager::GetEventTuningNode(eventKey).Get("title");
    std::string eventTitle = LocalizationManager::Get(title.IsString() ? title.GetString() : std::string());
    std::transform(eventTitle.begin(), eventTitle.end(), eventTitle.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(m_BoostBody_info, StringExtension::FormatSafe(LocalizationManager::Get("BOOST_INFO_DESC"),
                                                          info.MultiplierText, info.TimerText, eventTitle));
}

void EventRewardInfo::OnPopOut()
{
    ScreenBase::OnPopOut();
    std::function<void()> callback = std::move(m_CloseCallback);
    m_CloseCallback = nullptr;
    if (callback)
        callback();
}

void EventRewardInfo::RegisterType()
{
    RegisterScreenFields(Engine::ComponentRegistry::RegisterComponent<EventRewardInfo>("EventRewardInfo"))
        .Field("m_InfoTitle", &EventRewardInfo::m_InfoTitle)
        .Field("m_InfoHeader", &EventRewardInfo::m_InfoHeader)
        .Field("m_BoostName", &EventRewardInfo::m_BoostName)
        .Field("m_BoostBody", &EventRewardInfo::m_BoostBody)
        .Field("m_BoostBody_info", &EventRewardInfo::m_BoostBody_info)
        .Field("m_BoostFooterText", &EventRewardInfo::m_BoostFooterText)
        .Field("m_BoostPanel", &EventRewardInfo::m_BoostPanel)
        .Field("m_BoostIcon", &EventRewardInfo::m_BoostIcon);
    Engine::UI::EventMethodRegistry::Register<EventRewardInfo>("Close", &EventRewardInfo::Close);
}
