/*
 * Collects callbacks and button texts when the popup is pushed, records the player's choice, and
 * runs the matching callbacks once. WaitForClose decides when they run: before Close is called, or
 * in OnPopOut. m_Choice carries the answer between those two moments.
 */
#include "ui/ConfirmPopup.h"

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

void ConfirmPopup::SetLabels(Engine::UI::Text* yesLabel, std::string yesDefaultTextID,
                             Engine::UI::Text* noLabel, std::string noDefaultTextID)
{
    m_YesButtonLabel = yesLabel;
    m_YesButtonDefaultTextID = std::move(yesDefaultTextID);
    m_NoButtonLabel = noLabel;
    m_NoButtonDefaultTextID = std::move(noDefaultTextID);
}

void ConfirmPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    GenericPopup::OnPush(screenInitInfo);
    // Drops what an earlier push left behind, so its callbacks cannot run for this one.
    m_OnYes.clear();
    m_OnNo.clear();
    m_OnConfrim.clear();
    // False is also the answer when the popup is popped without a press: if WaitForClose holds,
    // OnPopOut then runs the no callbacks.
    m_Choice = false;
    // Only these defaults are localized and put in upper case here; texts from the init info
    // replace them as read.
    std::string yesText = LocToText::ToUpper(LocalizationManager::Get(m_YesButtonDefaultTextID));
    std::string noText = LocToText::ToUpper(LocalizationManager::Get(m_NoButtonDefaultTextID));
    // The labels are shown whatever the reading of the init info came to.
    struct ShowLabels
    {
        ConfirmPopup* Popup;
        std::string& Yes;
        std::string& No;
        // Runs when OnPush ends, even by an exception from the walk. It holds references, so it
        // shows the texts as last assigned, and being declared after both strings it is destroyed
        // before them.
        ~ShowLabels()
        {
            if (Engine::UI::Text* label = Popup->m_YesButtonLabel.Get())
            {
                label->SetText(Yes);
            }
            if (Engine::UI::Text* label = Popup->m_NoButtonLabel.Get())
            {
                label->SetText(No);
            }
        }
    } show{this, yesText, noText};
    ScreenInitInfoReader::Walk(
        screenInitInfo,
        {ON_YES_CALLBACK_KEY, ON_NO_CALLBACK_KEY, CONFIRM_CALLBACK_KEY, YES_BUTTON_TEXT, NO_BUTTON_TEXT},
        [&](std::string_view key, const std::any& value)
        {
            if (key == ON_YES_CALLBACK_KEY || key == ON_NO_CALLBACK_KEY)
            {
                // A value of another type or an empty function is skipped; calling an empty
                // std::function would throw.
                if (const auto* callback = ScreenInitInfoReader::As<std::function<void()>>(value);
                    callback && *callback)
                {
                    (key == ON_YES_CALLBACK_KEY ? m_OnYes : m_OnNo).push_back(*callback);
                }
            }
            else if (key == CONFIRM_CALLBACK_KEY)
            {
                if (const auto* callback = ScreenInitInfoReader::As<std::function<void(bool)>>(value);
                    callback && *callback)
                {
                    m_OnConfrim.push_back(*callback);
                }
            }
            else if (key == YES_BUTTON_TEXT)
            {
                yesText = ScreenInitInfoReader::Text(value);
            }
            else if (key == NO_BUTTON_TEXT)
            {
                noText = ScreenInitInfoReader::Text(value);
            }
        });
}

void ConfirmPopup::OnYes()
{
    Choose(true);
}

void ConfirmPopup::OnNo()
{
    Choose(false);
}

void ConfirmPopup::OnAndroidBack()
{
    // The back key counts as a no, callbacks included.
    OnNo();
}

void ConfirmPopup::Choose(bool yes)
{
    // A pop the layer would refuse (a transition runs, or the popup is already closing) is a press
    // that did not happen: nothing runs, nothing changes.
    if (!CanClose())
    {
        return;
    }
    // Stored before anything runs, because RunChoice reads it, possibly only once the popup has
    // popped out.
    m_Choice = yes;
    // When waiting, the callbacks are left to OnPopOut; the same test there keeps them from
    // running at both points.
    if (!WaitForClose())
    {
        RunChoice();
    }
    Close();
}

void ConfirmPopup::OnPopOut()
{
    GenericPopup::OnPopOut();
    if (WaitForClose())
    {
        RunChoice();
    }
}

void ConfirmPopup::RunChoice()
{
    // Taken before running: the callbacks run once, even when one of them closes or pushes again.
    std::vector<std::function<void()>> chosen = std::move(m_Choice ? m_OnYes : m_OnNo);
    // The confirm callbacks are taken whichever button was chosen, and run after the yes or no
    // callbacks.
    std::vector<std::function<void(bool)>> confirm = std::move(m_OnConfrim);
    // A moved-from vector has unspecified contents, so the lists are emptied explicitly; this also
    // discards the callbacks of the button not chosen.
    m_OnYes.clear();
    m_OnNo.clear();
    m_OnConfrim.clear();
    // Copied because a callback that pushes this popup again resets m_Choice to false, and the
    // confirm callbacks must still get the original answer.
    const bool choice = m_Choice;
    for (const std::function<void()>& callback : chosen)
    {
        callback();
    }
    for (const std::function<void(bool)>& callback : confirm)
    {
        callback(choice);
    }
}

void ConfirmPopup::RegisterType()
{
    RegisterGenericFields(Engine::ComponentRegistry::RegisterComponent<ConfirmPopup>("ConfirmPopup"))
        .Field("m_YesButtonLabel", &ConfirmPopup::m_YesButtonLabel)
        .Field("m_YesButtonDefaultTextID", &ConfirmPopup::m_YesButtonDefaultTextID)
        .Field("m_NoButtonLabel", &ConfirmPopup::m_NoButtonLabel)
        .Field("m_NoButtonDefaultTextID", &ConfirmPopup::m_NoButtonDefaultTextID);
    // Registered by name so that events set up in scene and prefab files can call the two methods.
    Engine::UI::EventMethodRegistry::Register<ConfirmPopup>("OnYes", &ConfirmPopup::OnYes);
    Engine::UI::EventMethodRegistry::Register<ConfirmPopup>("OnNo", &ConfirmPopup::OnNo);
}
