#include "tutorials/TutorialPopup.h"

#include "tuning/detail/Documents.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

bool TutorialPopup::ShowsButton() const
{
    return m_Step && m_Step->PopupData() && m_Step->PopupData()->ShowButton();
}

bool TutorialPopup::ShowsPanel() const
{
    return m_Step && m_Step->PopupData() && !TuningDetail::IsBlank(m_Step->PopupData()->Text());
}

void TutorialPopup::SetParts(UIRegistry* registry, Engine::GameObject* panel, Engine::UI::Text* textLabel,
                             Engine::GameObject* button)
{
    m_UIRegistry = registry;
    m_Panel = panel;
    m_TextLabel = textLabel;
    m_Button = button;
}

void TutorialPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_KeepWaitingFlag = true;
    StopListening();
    m_Step.reset();
    if (!screenInitInfo.empty())
        if (const auto* step = std::any_cast<TutorialStep>(&screenInitInfo.front()))
            m_Step = *step;
    InitPopup();
    if (!m_Step || !m_Step->PopupData())
        return;
    const TutorialStep::PopupInitData& popup = *m_Step->PopupData();
    UIRegistry* registry = m_UIRegistry.Get();
    if (popup.HighlightUI() && registry != nullptr)
    {
        if (popup.FindNext())
        {
            if (Engine::Transform* found = registry->FindNext(*popup.HighlightUI()))
            {
                Highlight(found);
                if (auto* entry = found->GetGameObject()->GetComponent<::UIRegister>();
                    entry != nullptr && popup.HasEvent())
                    ListenForClose(entry->GetPath());
            }
        }
        else
        {
            // Called at once when the element is registered already, else the moment it registers.
            Engine::WeakRef<TutorialPopup> self(this);
            m_HighlightWaitPath = *popup.HighlightUI();
            m_HighlightWait = UIRegistry::MakeCallback(
                [self](Engine::Transform* element)
                {
                    if (TutorialPopup* shown = self.Get(); shown != nullptr && shown->m_KeepWaitingFlag)
                        shown->Highlight(element);
                });
            registry->WaitForObject(m_HighlightWaitPath, m_HighlightWait);
            if (popup.HasEvent())
                ListenForClose(*popup.HighlightUI());
        }
    }
    if (popup.HighlightStation() && registry != nullptr && popup.HasEvent())
        ListenForClose(*popup.HighlightStation());
}

void TutorialPopup::InitPopup()
{
    Engine::GameObject* panel = m_Panel.Get();
    Engine::GameObject* button = m_Button.Get();
    if (button != nullptr)
        button->SetActive(ShowsButton());
    if (!ShowsPanel())
    {
        if (panel != nullptr)
            panel->SetActive(false);
        return;
    }
    if (panel != nullptr)
        panel->SetActive(true);
    if (Engine::UI::Text* label = m_TextLabel.Get())
        label->SetText(LocalizationManager::Get(m_Step->PopupData()->Text()));
}

void TutorialPopup::ListenForClose(const TutorialStep::RegistryPath& path)
{
    UIRegistry* registry = m_UIRegistry.Get();
    if (registry == nullptr)
        return;
    Engine::WeakRef<TutorialPopup> self(this);
    m_CloseListenerPath = path;
    m_CloseListener = UIRegistry::MakeCallback(
        [self](Engine::Transform*)
        {
            if (TutorialPopup* popup = self.Get())
            {
                popup->StopListening();
                popup->Close();
            }
        });
    registry->AddEvent(m_Step->PopupData()->GetEvent(), path, m_CloseListener);
}

Engine::Transform* TutorialPopup::Highlighted() const
{
    return m_Highlighted.Get();
}

void TutorialPopup::Highlight(Engine::Transform* element)
{
    m_Highlighted = element;
}

void TutorialPopup::StopListening()
{
    if (m_HighlightWait != nullptr)
    {
        if (UIRegistry* registry = m_UIRegistry.Get())
            registry->StopWaiting(m_HighlightWaitPath, m_HighlightWait);
        m_HighlightWait.reset();
    }
    m_Highlighted = nullptr;
    if (m_CloseListener == nullptr)
        return;
    if (UIRegistry* registry = m_UIRegistry.Get(); registry != nullptr && m_Step && m_Step->PopupData())
        registry->RemoveEvent(m_Step->PopupData()->GetEvent(), m_CloseListenerPath, m_CloseListener);
    m_CloseListener.reset();
}

void TutorialPopup::OnButtonPressed()
{
    if (ShowsButton())
        Close();
}

void TutorialPopup::OnClose()
{
    StopListening();
}

void TutorialPopup::OnPopOut()
{
    m_KeepWaitingFlag = false;
    StopListening();
}

void TutorialPopup::OnAndroidBack()
{
    if (ShowsButton())
        Close();
}

void TutorialPopup::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<TutorialPopup>("TutorialPopup");
    RegisterScreenFields(builder);
    builder.Field("m_UIRegistry", &TutorialPopup::m_UIRegistry)
        .Field("m_Panel", &TutorialPopup::m_Panel)
        .Field("m_TextLabel", &TutorialPopup::m_TextLabel)
        .Field("m_Button", &TutorialPopup::m_Button);
    Engine::UI::EventMethodRegistry::Register<TutorialPopup>("OnButtonPressed",
                                                             &TutorialPopup::OnButtonPressed);
}
