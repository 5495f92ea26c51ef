/*
 * Fills the popup's four texts when it is pushed and hands the player's yes or no to one stored
 * callback. Both buttons end in Answer, which empties the stored callback before it closes the
 * popup, so one push yields at most one answer.
 */
#include "store/TrackingRequestPopup.h"

#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

void TrackingRequestPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Emptied first, so a push without a usable callback can't reuse the one from an earlier push;
    // the buttons then only close the popup.
    m_ConfirmAction = nullptr;
    if (!screenInitInfo.empty())
        if (const auto* action = ScreenInitInfoReader::As<std::function<void(bool)>>(screenInitInfo.front()))
            m_ConfirmAction = *action;
    const auto set = [](const Engine::WeakRef<Engine::UI::Text>& text, const char* id)
    {
        if (Engine::UI::Text* part = text.Get())
            part->SetText(LocalizationManager::Get(id));
    };
    set(m_TitleText, "TRACKING_REQUEST_POPUP_TITLE");
    set(m_DescText, "TRACKING_REQUEST_POPUP_DESC");
    set(m_PositiveLabel, "TRACKING_REQUEST_POPUP_POSITIVE");
    set(m_NegativeLabel, "TRACKING_REQUEST_POPUP_NEGATIVE");
}

void TrackingRequestPopup::OnPositive()
{
    Answer(true);
}

void TrackingRequestPopup::OnNegative()
{
    Answer(false);
}

void TrackingRequestPopup::Answer(bool agreed)
{
    // Taken first: a second tap while the popup pops answers nothing more.
    std::function<void(bool)> action = std::move(m_ConfirmAction);
    // A moved-from std::function has an unspecified value, so this explicit null is what makes a
    // second call find nothing to run.
    m_ConfirmAction = nullptr;
    // The callback is a local by now, so it can still run after Close, whatever closing does to
    // the members.
    Close();
    if (action)
        action(agreed);
}

void TrackingRequestPopup::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<TrackingRequestPopup>("TrackingRequestPopup"))
        .Field("m_TitleText", &TrackingRequestPopup::m_TitleText)
        .Field("m_DescText", &TrackingRequestPopup::m_DescText)
        .Field("m_PositiveLabel", &TrackingRequestPopup::m_PositiveLabel)
        .Field("m_NegativeLabel", &TrackingRequestPopup::m_NegativeLabel);
    Engine::UI::EventMethodRegistry::Register<TrackingRequestPopup>("OnPositive",
                                                                    &TrackingRequestPopup::OnPositive);
    Engine::UI::EventMethodRegistry::Register<TrackingRequestPopup>("OnNegative",
                                                                    &TrackingRequestPopup::OnNegative);
}
