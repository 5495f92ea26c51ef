/*
 * Runs a one-button popup from push to pop. OnPush collects the callbacks and the label text from
 * the init info, OnOk starts the close, and RunOk empties the callback list as it runs it.
 * WaitForClose decides whether RunOk is called at the press or from OnPopOut.
 */
#include "ui/OkPopup.h"

#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/Transform.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include "ui/LocToText.h"
#include "ui/LocalizationManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void OkPopup::SetLabel(Engine::UI::Text* label, std::string defaultTextID)
{
    m_ButtonLabel = label;
    m_ButtonDefaultTextID = std::move(defaultTextID);
}

void OkPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    GenericPopup::OnPush(screenInitInfo);
    // Drops callbacks left from an earlier push that was never confirmed, so they cannot run for
    // this one.
    m_OnOK.clear();
    std::string text = LocToText::ToUpper(LocalizationManager::Get(m_ButtonDefaultTextID));
    // Writes the label when OnPush ends, after Walk has had its chance to replace the default
    // text. It is declared after text and so destroyed before it, which keeps the reference valid.
    struct ShowLabel
    {
        OkPopup* Popup;
        std::string& Text;
        ~ShowLabel()
        {
            if (Engine::UI::Text* label = Popup->m_ButtonLabel.Get())
            {
                label->SetText(Text);
            }
        }
    } show{this, text};
    ScreenInitInfoReader::Walk(screenInitInfo, {ON_OK_CALLBACK_KEY, OK_BUTTON_TEXT},
                               [&](std::string_view key, const std::any& value)
                               {
                                   if (key == ON_OK_CALLBACK_KEY)
                                   {
                                       // An empty std::function is skipped here, because calling
                                       // it in RunOk would throw.
                                       if (const auto* callback =
                                               ScreenInitInfoReader::As<std::function<void()>>(value);
                                           callback && *callback)
                                       {
                                           m_OnOK.push_back(*callback);
                                       }
                                   }
                                   else
                                   {
                                       text = ScreenInitInfoReader::Text(value);
                                   }
                               });
}

void OkPopup::OnOk()
{
    if (!CanClose())
    {
        return;
    }
    // Without the wait the callbacks run first, while the popup is still open.
    if (!WaitForClose())
    {
        RunOk();
    }
    Close();
}

void OkPopup::OnAndroidBack()
{
    OnOk();
}

void OkPopup::OnPopOut()
{
    GenericPopup::OnPopOut();
    if (WaitForClose())
    {
        RunOk();
    }
}

void OkPopup::RunOk()
{
    // The list is moved to a local first, so a callback that pushes this popup again can refill
    // m_OnOK without disturbing the loop, and a second RunOk finds nothing to run.
    std::vector<std::function<void()>> callbacks = std::move(m_OnOK);
    m_OnOK.clear();
    for (const std::function<void()>& callback : callbacks)
    {
        callback();
    }
}

void OkPopup::RegisterType()
{
    RegisterGenericFields(Engine::ComponentRegistry::RegisterComponent<OkPopup>("OkPopup"))
        .Field("m_ButtonLabel", &OkPopup::m_ButtonLabel)
        .Field("m_ButtonDefaultTextID", &OkPopup::m_ButtonDefaultTextID);
    Engine::UI::EventMethodRegistry::Register<OkPopup>("OnOk", &OkPopup::OnOk);
}
