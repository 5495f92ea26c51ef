#include "tutorials/TutorialPopup.h"

#include "tutorials/TutorialArrow.h"
#include "tutorials/TutorialInputWindow.h"

#include "tuning/detail/Documents.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandler.h"
#include "world/CameraHandlerReference.h"
#include "world/ICameraFocus.h"
#include "world/IWorldSelector.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/World/Camera.h"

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

void TutorialPopup::SetPointers(TutorialArrow* arrow, TutorialInputWindow* inputWindow,
                                CameraHandlerReference* camera)
{
    m_TutorialArrow = arrow;
    m_InputWindow = inputWindow;
    m_CameraHandler = camera;
}

TutorialArrow* TutorialPopup::Arrow() const
{
    return m_TutorialArrow.Get();
}

TutorialInputWindow* TutorialPopup::InputWindow() const
{
    return m_InputWindow.Get();
}

void TutorialPopup::ClearPointers()
{
    if (TutorialInputWindow* window = m_InputWindow.Get())
        window->Clear();
    if (TutorialArrow* arrow = m_TutorialArrow.Get())
        arrow->Hide();
}

void TutorialPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    m_KeepWaitingFlag = true;
    StopListening();
    ClearPointers();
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
    if (popup.HighlightStation() && registry != nullptr)
    {
        HighlightStation(*popup.HighlightStation());
        if (popup.HasEvent())
            ListenForClose(*popup.HighlightStation());
    }
}

void TutorialPopup::HighlightStation(const TutorialStep::RegistryPath& path)
{
    UIRegistry* registry = m_UIRegistry.Get();
    Engine::Transform* target =
        registry != nullptr && registry->HasObject(path) ? registry->GetObject(path) : nullptr;
    if (target == nullptr)
    {
        Engine::Debug::LogWarning("Tutorial popup: nothing is registered at \"HighlightStation\" " +
                                  UIRegister::PathToString(path) + "; nothing is pointed at");
        return;
    }
    Engine::GameObject* object = target->GetGameObject();
    if (auto* selector = object->GetComponentInParent<IWorldSelector>())
        if (TutorialInputWindow* window = m_InputWindow.Get())
            window->SetWorldSelector(selector);
    Engine::Vector3 point = target->GetPosition();
    if (auto* focus = object->GetComponent<ICameraFocus>())
        point = focus->Position();
    const CameraHandlerReference* reference = m_CameraHandler.Get();
    const CameraHandler* handler = reference != nullptr ? reference->Reference() : nullptr;
    const Engine::World::Camera* camera = handler != nullptr ? handler->GetCamera() : nullptr;
    TutorialArrow* arrow = m_TutorialArrow.Get();
    if (camera == nullptr || arrow == nullptr)
        return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(point);
    const Engine::Vector2 offset = m_Step->PopupData()->ArrowOffset();
    // The arrow stays at this point even if the camera moves later.
    arrow->SetHighlight(Engine::Vector2{screen.x + offset.x, screen.y + offset.y},
                        m_Step->PopupData()->ArrowDirection());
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
    auto* rect =
        element != nullptr ? element->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (rect == nullptr || !m_Step || !m_Step->PopupData())
        return;
    if (TutorialInputWindow* window = m_InputWindow.Get())
        window->SetWindow(rect);
    if (TutorialArrow* arrow = m_TutorialArrow.Get())
        arrow->SetHighlight(rect, m_Step->PopupData()->ArrowOffset(), m_Step->PopupData()->ArrowDirection());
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
    ClearPointers();
}

void TutorialPopup::OnPopOut()
{
    m_KeepWaitingFlag = false;
    StopListening();
    ClearPointers();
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
        .Field("m_Button", &TutorialPopup::m_Button)
        .Field("m_TutorialArrow", &TutorialPopup::m_TutorialArrow)
        .Field("m_InputWindow", &TutorialPopup::m_InputWindow)
        .Field("m_CameraHandler", &TutorialPopup::m_CameraHandler);
    Engine::UI::EventMethodRegistry::Register<TutorialPopup>("OnButtonPressed",
                                                             &TutorialPopup::OnButtonPressed);
}
