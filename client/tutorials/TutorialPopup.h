#pragma once

// TutorialPopup: the speech popup of one tutorial step, the only screen of its tutorial screen
// (TutorialBase), which pushes it with the init info [TutorialStep] and waits while KeepWaiting. It
// shows the localized "Text" on its panel (the panel hidden for a blank text) with the portrait that
// "Portrait" names, and its dismiss button when the step shows one, and closes on that button, on the
// back key (only while the button shows) or on the step's "RegisterEvent" raised at the highlighted
// element's registry path; its "AudioEvent" plays as it closes. The object is named
// "Tutorial PopupNew": the screen framework leaves the HUD menu open for it.
//
// Layout: the panel sits at the anchored position "PanelOffset", on the backing with room for the
// button (m_Backing1) when the button shows, else on the other (m_Backing2); its height is the
// button's height (when it shows) + the text's fitted height + twice the text's distance from the
// panel's top (|anchored y|); its width stays.
//
//   popup->Push(...)                    // by its tutorial screen only
//   while (popup->KeepWaiting()) ...    // the step's wait; false once the popup has popped out

#include "tutorials/TutorialStep.h"

#include "core/UDictionary.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class ContentSizeFitter;
class Image;
class Text;
} // namespace Engine::UI
class CameraHandlerReference;
class TutorialArrow;
class TutorialInputWindow;
class UIRegistry;

class TutorialPopup : public ScreenBase
{
public:
    // Portrait name -> portrait image.
    class PortraitDictionary : public UDictionary<std::string, Engine::WeakRef<Engine::UI::Image>>
    {
    public:
        using UDictionary::UDictionary;
    };

    // True from the push until the popup has popped out.
    bool KeepWaiting() const { return m_KeepWaitingFlag; }
    void ResetWait() { m_KeepWaitingFlag = false; }
    // The button shows (a popup without popup data, or a highlight without "ShowButton", shows none).
    bool ShowsButton() const;
    bool ShowsPanel() const;
    const std::optional<TutorialStep>& Step() const { return m_Step; }
    // The UI element the popup points at: null until the "HighlightUI" element has registered.
    Engine::Transform* Highlighted() const;

    // Closes the popup only while it shows its button.
    void OnAndroidBack() override;
    // Bound to the dismiss button.
    void OnButtonPressed();

    void SetParts(UIRegistry* registry, Engine::GameObject* panel, Engine::UI::Text* textLabel,
                  Engine::GameObject* button);
    // The panel's backings (with room for the button, without), the text's fitter and the portraits.
    void SetLayoutParts(Engine::GameObject* backingWithButton, Engine::GameObject* backingWithoutButton,
                        Engine::UI::ContentSizeFitter* textSizeFilter, PortraitDictionary portraits);
    // The portrait shown now, or "" when none.
    std::string ShownPortrait() const;
    // The arrow and the input filter (both optional), and the camera that shows the stations.
    void SetPointers(TutorialArrow* arrow, TutorialInputWindow* inputWindow, CameraHandlerReference* camera);
    TutorialArrow* Arrow() const;
    TutorialInputWindow* InputWindow() const;

    // Registers the component type "TutorialPopup" and its fields.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;
    void OnClose() override;

private:
    void InitPopup();
    void ShowPortrait(const std::string& portrait);
    void PlayCloseSound() const;
    void ListenForClose(const TutorialStep::RegistryPath& path);
    void StopListening();
    void Highlight(Engine::Transform* element);
    void HighlightStation(const TutorialStep::RegistryPath& path);
    void ClearPointers();

    Engine::WeakRef<UIRegistry> m_UIRegistry;
    Engine::WeakRef<Engine::GameObject> m_Panel;
    Engine::WeakRef<Engine::GameObject> m_Backing1;
    Engine::WeakRef<Engine::GameObject> m_Backing2;
    Engine::WeakRef<Engine::UI::Text> m_TextLabel;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_TextSizeFilter;
    Engine::WeakRef<Engine::GameObject> m_Button;
    Engine::WeakRef<TutorialArrow> m_TutorialArrow;
    Engine::WeakRef<TutorialInputWindow> m_InputWindow;
    Engine::WeakRef<CameraHandlerReference> m_CameraHandler;
    PortraitDictionary m_PortraitLookup;
    bool m_KeepWaitingFlag = false;
    std::optional<TutorialStep> m_Step;
    // The close listener and the path it listens at, while one is added.
    std::shared_ptr<const std::function<void(Engine::Transform*)>> m_CloseListener;
    TutorialStep::RegistryPath m_CloseListenerPath;
    // The wait for the "HighlightUI" element to register, while it lasts.
    std::shared_ptr<const std::function<void(Engine::Transform*)>> m_HighlightWait;
    TutorialStep::RegistryPath m_HighlightWaitPath;
    Engine::WeakRef<Engine::Transform> m_Highlighted;
};
