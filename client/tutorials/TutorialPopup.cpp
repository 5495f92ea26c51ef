/*
 * Runs one tutorial step's popup from push to pop-out. OnPush copies the step out of the init
 * info, InitPopup lays out the panel, and the highlight methods then aim the input window and the
 * arrow and add the listener that closes the popup. The button, the back key and that listener all
 * end in Close, and both OnClose and OnPopOut take the listeners and pointers down again. Most
 * methods read the shared m_Step, and StopListening needs the old step to remove its listener, so
 * it has to run before m_Step is replaced.
 */
#include "tutorials/TutorialPopup.h"

#include "tutorials/TutorialArrow.h"
#include "tutorials/TutorialInputWindow.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "tuning/detail/Documents.h"
#include "ui/ButtonBase.h"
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
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/World/Camera.h"

#include <cmath>
#include <exception>

// InitPopup, the button handler and the back key all ask this one test, so a popup can be
// dismissed by hand exactly when its step shows the button. Without a step or popup data the
// answer is false.
bool TutorialPopup::ShowsButton() const
{
    return m_Step && m_Step->PopupData() && m_Step->PopupData()->ShowButton();
}

bool TutorialPopup::ShowsPanel() const
{
    return m_Step && m_Step->PopupData() && !TuningDetail::IsBlank(m_Step->PopupData()->Text());
}

// The parts are held as weak references: the popup owns none of them, and each use fetches the
// pointer again and tests it for null.
void TutorialPopup::SetParts(UIRegistry* registry, Engine::GameObject* panel, Engine::UI::Text* textLabel,
                             Engine::GameObject* button)
{
    m_UIRegistry = registry;
    m_Panel = panel;
    m_TextLabel = textLabel;
    m_Button = button;
}

void TutorialPopup::SetLayoutParts(Engine::GameObject* backingWithButton,
                                   Engine::GameObject* backingWithoutButton,
                                   Engine::UI::ContentSizeFitter* textSizeFilter,
                                   PortraitDictionary portraits)
{
    m_Backing1 = backingWithButton;
    m_Backing2 = backingWithoutButton;
    m_TextSizeFilter = textSizeFilter;
    m_PortraitLookup = std::move(portraits);
}

std::string TutorialPopup::ShownPortrait() const
{
    // Reads the answer from the scene objects instead of a stored name. Keys and images are
    // parallel lists, so the index is bounded by both sizes, and an entry with no key or a
    // destroyed image is passed over.
    const auto& keys = m_PortraitLookup.Keys();
    const auto& images = m_PortraitLookup.Values();
    for (std::size_t i = 0; i < keys.size() && i < images.size(); ++i)
        if (const Engine::UI::Image* image = images[i].Get();
            keys[i] && image != nullptr && image->GetGameObject()->GetActiveSelf())
            return *keys[i];
    return {};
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
    // Set before the registry is asked for anything: a wait for an element that is already
    // registered calls back at once, and the callback ignores elements while this flag is false.
    m_KeepWaitingFlag = true;
    // Has to come before m_Step is reset, because the listener of an earlier push is removed under
    // the event key held by that step.
    StopListening();
    ClearPointers();
    m_Step.reset();
    // The pointer form of any_cast gives null for another type instead of throwing, so an empty
    // init info or a foreign first entry simply leaves the popup without a step.
    if (!screenInitInfo.empty())
        if (const auto* step = std::any_cast<TutorialStep>(&screenInitInfo.front()))
            m_Step = *step;
    // Runs even without a step, so that a panel or button left active by an earlier push is hidden
    // before the early return.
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
                // The listener goes to the path that the found element's own UIRegister reports,
                // not to the path the step searched with.
                if (auto* entry = found->GetGameObject()->GetComponent<::UIRegister>();
                    entry != nullptr && popup.HasEvent())
                    ListenForClose(entry->GetPath());
            }
        }
        else
        {
            // Called at once when the element is registered already, else the moment it registers.
            Engine::WeakRef<TutorialPopup> self(this);
            // Path and callback are kept as members because StopListening must hand the same pair
            // back to StopWaiting. They are assigned before WaitForObject, which may call back
            // immediately.
            m_HighlightWaitPath = *popup.HighlightUI();
            m_HighlightWait = UIRegistry::MakeCallback(
                [self](Engine::Transform* element)
                {
                    // The element may register long after the push. The weak reference covers a
                    // destroyed popup, the flag one that has already popped out.
                    if (TutorialPopup* shown = self.Get(); shown != nullptr && shown->m_KeepWaitingFlag)
                        shown->Highlight(element);
                });
            registry->WaitForObject(m_HighlightWaitPath, m_HighlightWait);
            // The close event is listened for at the step's path straight away, without waiting
            // for the element to register.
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
    // HasObject is asked first, so a path with nothing registered ends in the warning below and
    // leaves window and arrow untouched.
    Engine::Transform* target =
        registry != nullptr && registry->HasObject(path) ? registry->GetObject(path) : nullptr;
    if (target == nullptr)
    {
        Engine::Debug::LogWarning("Tutorial popup: nothing is registered at \"HighlightStation\" " +
                                  UIRegister::PathToString(path) + "; nothing is pointed at");
        return;
    }
    Engine::GameObject* object = target->GetGameObject();
    // The input window gets its selector before the camera is looked up, so taps are still
    // filtered when the arrow cannot be placed.
    if (auto* selector = object->GetComponentInParent<IWorldSelector>())
        if (TutorialInputWindow* window = m_InputWindow.Get())
            window->SetWorldSelector(selector);
    // The object's own position is only the fallback; a camera focus on the same object supplies
    // the point instead.
    Engine::Vector3 point = target->GetPosition();
    if (auto* focus = object->GetComponent<ICameraFocus>())
        point = focus->Position();
    const CameraHandlerReference* reference = m_CameraHandler.Get();
    const CameraHandler* handler = reference != nullptr ? reference->Reference() : nullptr;
    const Engine::World::Camera* camera = handler != nullptr ? handler->GetCamera() : nullptr;
    TutorialArrow* arrow = m_TutorialArrow.Get();
    if (camera == nullptr || arrow == nullptr)
        return;
    // The offset is added after projection, so it counts in screen units, not world units: a point
    // projected to (400, 250) with "ArrowOffset" [0, 40] puts the arrow at (400, 290).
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
    const bool showButton = ShowsButton();
    // Switched before the panel test, because a popup with a blank text returns early and its
    // button must still match the step.
    if (button != nullptr)
        button->SetActive(showButton);
    if (!ShowsPanel())
    {
        if (panel != nullptr)
            panel->SetActive(false);
        return;
    }
    const TutorialStep::PopupInitData& popup = *m_Step->PopupData();
    ShowPortrait(popup.Portrait());
    auto* panelRect = panel != nullptr ? panel->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (panel != nullptr)
        panel->SetActive(true);
    if (panelRect != nullptr)
        panelRect->SetAnchoredPosition(popup.PanelOffset());
    // The two backings get opposite states, so one of them shows at a time.
    if (Engine::GameObject* backing = m_Backing1.Get())
        backing->SetActive(showButton);
    if (Engine::GameObject* backing = m_Backing2.Get())
        backing->SetActive(!showButton);
    Engine::UI::Text* label = m_TextLabel.Get();
    if (label == nullptr)
        return;
    label->SetText(LocalizationManager::Get(popup.Text()));
    auto* textRect = label->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (textRect == nullptr || panelRect == nullptr)
        return;
    // The fitter sizes the text to its preferred height; without one the preferred height is used.
    float textHeight = label->GetPreferredHeight();
    // The text was changed just above and layout normally runs later in the frame. Without the
    // forced rebuild the rect would still give the height of the previous text.
    if (m_TextSizeFilter.Get() != nullptr)
    {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(textRect);
        textHeight = textRect->GetRect().height;
    }
    float buttonHeight = 0.0f;
    // A hidden button adds no height, which matches the backing without room for it.
    if (showButton && button != nullptr)
        if (const auto* buttonRect = button->GetComponent<Engine::UI::RectTransform>())
            buttonHeight = buttonRect->GetRect().height;
    // The anchored y is negative for a text hanging below its anchor, hence the absolute value; it
    // is doubled to leave the same margin at the bottom. With a button of 80, a text of 120 and y
    // = -30 the height is 80 + 120 + 60 = 260, or 180 without the button.
    const float height = buttonHeight + textHeight + 2.0f * std::fabs(textRect->GetAnchoredPosition().y);
    panelRect->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, height);
}

void TutorialPopup::ShowPortrait(const std::string& portrait)
{
    // All portraits are hidden before one is shown, so the portrait of an earlier step cannot stay
    // beside the new one and ShownPortrait finds at most one.
    for (const Engine::WeakRef<Engine::UI::Image>& image : m_PortraitLookup.Values())
        if (Engine::UI::Image* shown = image.Get())
            shown->GetGameObject()->SetActive(false);
    if (portrait.empty())
        return;
    Engine::WeakRef<Engine::UI::Image> image;
    // The warning is for a name the dictionary lacks; a known name whose image is gone shows
    // nothing, silently.
    if (m_PortraitLookup.TryGetValue(portrait, image))
    {
        if (Engine::UI::Image* shown = image.Get())
            shown->GetGameObject()->SetActive(true);
    }
    else
        Engine::Debug::LogWarning("Tutorial popup: no portrait \"" + portrait + "\"; none is shown");
}

void TutorialPopup::PlayCloseSound() const
{
    if (!m_Step || !m_Step->PopupData() || !m_Step->PopupData()->HasAudioEvent())
        return;
    // A sound that throws must not stop OnClose, which still has to remove the listeners and clear
    // the pointers after this call.
    try
    {
        if (UIAudioLookup* sounds = AudioManagerBehaviour::GetUIAudioLookup())
            sounds->Play(m_Step->PopupData()->GetAudioEvent());
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string("Tutorial popup: the close sound failed: ") + error.what());
    }
}

void TutorialPopup::ListenForClose(const TutorialStep::RegistryPath& path)
{
    UIRegistry* registry = m_UIRegistry.Get();
    if (registry == nullptr)
        return;
    // The registry may hold the callback longer than the popup lives, so it captures a weak
    // reference instead of this. The caller must have checked that the step has popup data.
    Engine::WeakRef<TutorialPopup> self(this);
    m_CloseListenerPath = path;
    m_CloseListener = UIRegistry::MakeCallback(
        [self](Engine::Transform*)
        {
            if (TutorialPopup* popup = self.Get())
            {
                // Unsubscribed before closing, so the same event raised again while the popup
                // closes does not call Close a second time.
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
    // Stored before the rect test, so Highlighted reports the element even when it has no
    // RectTransform to point at.
    m_Highlighted = element;
    auto* rect =
        element != nullptr ? element->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (rect == nullptr || !m_Step || !m_Step->PopupData())
        return;
    if (TutorialInputWindow* window = m_InputWindow.Get())
        window->SetWindow(rect);
    if (TutorialArrow* arrow = m_TutorialArrow.Get())
        arrow->SetHighlight(rect, m_Step->PopupData()->ArrowOffset(), m_Step->PopupData()->ArrowDirection());
    // A highlighted button takes the tap itself rather than handing a drag to its scrolling parent.
    if (auto* button = element->GetGameObject()->GetComponent<ButtonBase>())
        button->AllowDrag(false);
}

// Called on push, on the close event, on close and on pop-out. Both callbacks are reset once
// removed, so a repeated call finds them null and only clears m_Highlighted.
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
    // Removal needs the same event, path and callback that were added. If the registry is already
    // gone, dropping the callback is all that remains to do.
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
    // KeepWaiting stays true through the close; only OnPopOut ends the step's wait.
    PlayCloseSound();
    StopListening();
    ClearPointers();
}

void TutorialPopup::OnPopOut()
{
    m_KeepWaitingFlag = false;
    // Repeats the teardown of OnClose, so a pop-out that did not pass through it leaves no
    // listener or pointer behind either.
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
    // The inherited screen fields go into the same builder first. The strings are independent of
    // the C++ names: renaming a member does not rename its registered field.
    RegisterScreenFields(builder);
    builder.Field("m_UIRegistry", &TutorialPopup::m_UIRegistry)
        .Field("m_Panel", &TutorialPopup::m_Panel)
        .Field("m_Backing1", &TutorialPopup::m_Backing1)
        .Field("m_Backing2", &TutorialPopup::m_Backing2)
        .Field("m_TextLabel", &TutorialPopup::m_TextLabel)
        .Field("m_TextSizeFilter", &TutorialPopup::m_TextSizeFilter)
        .Field("m_Button", &TutorialPopup::m_Button)
        .Field("m_TutorialArrow", &TutorialPopup::m_TutorialArrow)
        .Field("m_InputWindow", &TutorialPopup::m_InputWindow)
        .Field("m_CameraHandler", &TutorialPopup::m_CameraHandler)
        .Field("m_PortraitLookup", &TutorialPopup::m_PortraitLookup);
    Engine::UI::EventMethodRegistry::Register<TutorialPopup>("OnButtonPressed",
                                                             &TutorialPopup::OnButtonPressed);
}
