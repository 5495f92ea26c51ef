#pragma once

// GenericPopup: a popup that shows a title, a description and an optional piece of content, and sizes
// itself to them; the base of ConfirmPopup and OkPopup. Configured by its init info:
//   "Title" (text), "Description" (text; the popup's height follows it), "Content" (a UI rectangle,
//   moved into the content area, which takes its height), "WaitForClose" (bool: the button callbacks
//   run when the popup has finished closing instead of at the press).
// Texts are shown as given. A value of the wrong kind under a text key reads as empty; under
// "WaitForClose" or "Content" it ends the reading of the init info (logged).
//
// Height: the description's height when it is shown, plus the content area's when it is active.

#include "ui/ScreenBase.h"

namespace Engine::UI
{
class ContentSizeFitter;
class RectTransform;
class Text;
} // namespace Engine::UI

class GenericPopup : public ScreenBase
{
public:
    static constexpr const char* TITLE_KEY = "Title";
    static constexpr const char* DESCRIPTION_KEY = "Description";
    static constexpr const char* CONTENT_KEY = "Content";
    static constexpr const char* WAIT_FOR_CLOSE_KEY = "WaitForClose";

    bool WaitForClose() const { return m_WaitForClose; }

    // Scene data for popups built in code.
    void SetParts(Engine::UI::Text* title, Engine::UI::Text* description,
                  Engine::UI::ContentSizeFitter* fitter, Engine::UI::RectTransform* content);

    // Registers the fields of every generic popup type.
    template <class T> static Engine::TypeBuilder<T>& RegisterGenericFields(Engine::TypeBuilder<T>&& builder)
    {
        return RegisterGenericFields(builder);
    }
    template <class T> static Engine::TypeBuilder<T>& RegisterGenericFields(Engine::TypeBuilder<T>& builder)
    {
        return RegisterScreenFields(builder)
            .Field("m_Title", &GenericPopup::m_Title)
            .Field("m_Descripition", &GenericPopup::m_Descripition)
            .Field("m_DescripitionContentSizeFitter", &GenericPopup::m_DescripitionContentSizeFitter)
            .Field("m_Content", &GenericPopup::m_Content)
            .Field("m_Buttons", &GenericPopup::m_Buttons);
    }
    // Registers the component type "GenericPopup".
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::UI::Text> m_Descripition;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_DescripitionContentSizeFitter;
    Engine::WeakRef<Engine::UI::RectTransform> m_Content;
    Engine::WeakRef<Engine::UI::RectTransform> m_Buttons;
    bool m_WaitForClose = false;
};
