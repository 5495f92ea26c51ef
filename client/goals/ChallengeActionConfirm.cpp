/*
 * Asks the player to confirm a challenge action and carries it out only when the popup is popped.
 * OnPush reads the action type and the ids from the push data and picks texts, colours and buttons
 * to match. A button press stores the choice in m_TakeAction and closes the popup; OnPopOut then
 * reads that choice and calls the matching ChallengesManager method. OnPush and OnPopOut test the
 * same type strings, so a new action needs a branch in both.
 */
#include "goals/ChallengeActionConfirm.h"

#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/StringExtension.h"
#include "goals/ChallengesManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

namespace
{
// The scene references can be unset, so this helper and the ones below skip a null target and the
// rest of the popup is still filled in.
void ShowObject(Engine::GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void Write(Engine::UI::Text* text, const std::string& value)
{
    if (text != nullptr)
        text->SetText(value);
}

void Tint(Engine::UI::Text* text, Engine::Color color)
{
    if (text != nullptr)
        text->SetColor(color);
}

void Face(Engine::UI::Image* image, Engine::Sprite* sprite)
{
    // A missing sprite keeps the picture the image already has.
    if (image != nullptr && sprite != nullptr)
        image->SetSprite(sprite);
}
} // namespace

void ChallengeActionConfirm::OnPush(const ScreenInitInfo& screenInitInfo)
{
    // Everything is cleared first, because a key absent from the push data would otherwise keep
    // its value from an earlier push.
    m_TakeAction = false;
    m_ConfirmType.clear();
    m_MapID.clear();
    m_ChallengeID.clear();
    m_ChallengeMapID.clear();
    ScreenInitInfoReader::Walk(screenInitInfo, {CONFIRM_TYPE, MAP_ID, CHALLENGE_ID, CHALLENGE_MAP_ID},
                               [this](std::string_view key, const std::any& value)
                               {
                                   const std::string text = ScreenInitInfoReader::Text(value);
                                   // The last branch stands for CHALLENGE_MAP_ID, the one
                                   // requested key not tested before it. Another key added to the
                                   // list needs its own branch, or its value would land in
                                   // m_ChallengeMapID.
                                   if (key == CONFIRM_TYPE)
                                       m_ConfirmType = text;
                                   else if (key == MAP_ID)
                                       m_MapID = text;
                                   else if (key == CHALLENGE_ID)
                                       m_ChallengeID = text;
                                   else
                                       m_ChallengeMapID = text;
                               });

    // Both button groups and the reward label start hidden, and SetButtons or SetSingle shows the
    // ones needed. A type that matches no branch below therefore leaves the popup with empty texts
    // and no buttons.
    ShowObject(m_SingleButtonCombo.Get(), false);
    ShowObject(m_DoubleButtonCombo.Get(), false);
    if (Engine::UI::Text* label = m_ClaimRewardLabel.Get())
        ShowObject(label->GetGameObject(), false);

    // The text key is built from the challenge id: the id "c1" looks up "c1_TITLE".
    const std::string name = LocalizationManager::Get(m_ChallengeID + "_TITLE");
    std::string title;
    std::string description;
    if (m_ConfirmType == "Start")
    {
        title = LocalizationManager::Get("START_CHALLENGE_TITLE");
        description = LocalizationManager::Get("START_CHALLENGE_DESC");
        Tint(m_Title.Get(), m_GreyBold);
        Tint(m_TitleShadow.Get(), m_GreyBold);
        SetButtons(false);
        Write(m_PrimaryButtonText.Get(), LocalizationManager::Get("PLAY_LABEL"));
    }
    else if (m_ConfirmType == "Quit" || m_ConfirmType == "Retry")
    {
        // Quit and Retry share the warning look, with red titles and swapped button faces. Only
        // the Retry title contains the challenge name.
        const bool quit = m_ConfirmType == "Quit";
        title = quit ? LocalizationManager::Get("EXIT_CHALLENGE_TITLE")
                     : StringExtension::FormatSafe(LocalizationManager::Get("PLAY_LABEL_CHALLENGE"), name);
        description = LocalizationManager::Get(quit ? "EXIT_CHALLENGE_DESC" : "RETRY_DESC");
        Tint(m_Title.Get(), m_RedBold);
        Tint(m_TitleShadow.Get(), m_RedBoldShadow);
        SetButtons(true);
        Write(m_PrimaryButtonText.Get(), LocalizationManager::Get(quit ? "QUIT_TITLE" : "PLAY_LABEL"));
    }
    else if (m_ConfirmType == "Claim" || m_ConfirmType == "Complete")
    {
        // Claim and Complete differ only in their texts; OnPopOut ends the challenge with the same
        // call for both.
        const bool claim = m_ConfirmType == "Claim";
        title = LocalizationManager::Get(claim ? "CHALLENGE_COMPLETED" : "CHALLENGE_FAILED");
        description = StringExtension::FormatSafe(
            LocalizationManager::Get(claim ? "CHALLENGE_COMPLETED_SUCCESS" : "CHALLENGE_COMPLETED_THANK"),
            name);
        Tint(m_Title.Get(), m_GreyBold);
        Tint(m_TitleShadow.Get(), m_GreyBoldShadow);
        if (Engine::UI::Text* text = m_Description.Get())
            text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
        SetSingle(claim ? "CLAIM_CAMEL" : "FINISH_LABEL", claim ? "CLAIM_REWARDS" : "RETURN_TO_THEATER");
    }

    Write(m_Title.Get(), title);
    Write(m_TitleShadow.Get(), title);
    Write(m_Description.Get(), description);
    // The popup takes the height of its laid-out description (its width unchanged).
    if (Engine::UI::Text* text = m_Description.Get())
    {
        // The casts give null when a transform is not a RectTransform, and the popup then keeps
        // its height. The same happens without a content size fitter, which is tested for presence
        // but not called.
        auto* described = dynamic_cast<Engine::UI::RectTransform*>(text->GetGameObject()->GetTransform());
        auto* own = dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform());
        if (described != nullptr && own != nullptr && m_DescripitionContentSizeFitter.Get() != nullptr)
        {
            // The rebuild has to come after the description is written and before its height is
            // read; otherwise the height would still belong to the old text. A description laid
            // out 180 high makes the popup 180 high.
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(described);
            own->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical,
                                           described->GetRect().height);
        }
    }
}

void ChallengeActionConfirm::SetButtons(bool warning)
{
    // With warning set, the faces trade places: the cancel button gets the primary sprite and
    // white text, the action button the secondary sprite and red text. This makes cancelling the
    // prominent choice. The action button's text is left to the caller, as it depends on the type.
    ShowObject(m_DoubleButtonCombo.Get(), true);
    Face(m_SecondaryButtonBacking.Get(), warning ? m_PrimarySprite.Get() : m_SecondarySprite.Get());
    Face(m_PrimaryButtonBacking.Get(), warning ? m_SecondarySprite.Get() : m_PrimarySprite.Get());
    Tint(m_SecondaryButtonText.Get(), warning ? Engine::Color::White() : m_GreyBold);
    Tint(m_PrimaryButtonText.Get(), warning ? m_RedBold : Engine::Color::White());
    Write(m_SecondaryButtonText.Get(), LocalizationManager::Get("CANCEL"));
}

void ChallengeActionConfirm::SetSingle(const std::string& buttonTextID, const std::string& labelTextID)
{
    ShowObject(m_SingleButtonCombo.Get(), true);
    Write(m_SingleButtonText.Get(), LocalizationManager::Get(buttonTextID));
    // The label's object was hidden in OnPush, so it has to be shown again as well as written.
    if (Engine::UI::Text* label = m_ClaimRewardLabel.Get())
    {
        ShowObject(label->GetGameObject(), true);
        label->SetText(LocalizationManager::Get(labelTextID));
    }
}

void ChallengeActionConfirm::OnActionButtonTapped(bool shouldTakeAction)
{
    // Only the choice is stored here. The action waits for OnPopOut, so it does not run while the
    // popup is still open.
    m_TakeAction = shouldTakeAction;
    Close();
}

void ChallengeActionConfirm::OnCancel()
{
    m_TakeAction = false;
    Close();
}

void ChallengeActionConfirm::OnAndroidBack()
{
    // Leaving with the back button counts as a refusal, even if a choice had been stored before.
    m_TakeAction = false;
    ScreenBase::OnAndroidBack();
}

void ChallengeActionConfirm::OnPopOut()
{
    ScreenBase::OnPopOut();
    // Any way of closing that did not confirm ends here without touching the challenge.
    if (!m_TakeAction)
        return;
    GameDebug::Log("ChallengeActionConfirm: " + m_ConfirmType + " confirmed for " + m_ChallengeID);
    // Taken first: an action that pushes this popup again starts from a fresh choice.
    m_TakeAction = false;
    // Copied because an action that pushes this popup again makes OnPush clear m_ConfirmType.
    const std::string type = m_ConfirmType;
    // The ids needed depend on the type: Start uses the map and challenge ids, Quit, Claim and
    // Complete use only m_ChallengeMapID, and Retry uses all three. Only Start raises the
    // action-taken event here.
    if (type == "Start")
    {
        ChallengesManager::StartChallengeMode(m_MapID, m_ChallengeID);
        EventManager::Raise(GameEvents::ChallengeActionTakenEvent());
    }
    else if (type == "Quit")
        ChallengesManager::ExitChallenge(m_ChallengeMapID);
    else if (type == "Claim" || type == "Complete")
        ChallengesManager::CompleteChallenge(m_ChallengeMapID, false);
    else if (type == "Retry")
        ChallengesManager::SwitchActiveChallenge(m_ChallengeMapID, m_MapID, m_ChallengeID);
}

void ChallengeActionConfirm::RegisterType()
{
    // The strings are the names under which the fields are registered, so data that refers to a
    // field has to change together with its string.
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<ChallengeActionConfirm>("ChallengeActionConfirm"))
        .Field("m_Title", &ChallengeActionConfirm::m_Title)
        .Field("m_TitleShadow", &ChallengeActionConfirm::m_TitleShadow)
        .Field("m_Description", &ChallengeActionConfirm::m_Description)
        .Field("m_DescripitionContentSizeFitter", &ChallengeActionConfirm::m_DescripitionContentSizeFitter)
        .Field("m_ClaimRewardLabel", &ChallengeActionConfirm::m_ClaimRewardLabel)
        .Field("m_SingleButtonCombo", &ChallengeActionConfirm::m_SingleButtonCombo)
        .Field("m_SingleButtonText", &ChallengeActionConfirm::m_SingleButtonText)
        .Field("m_DoubleButtonCombo", &ChallengeActionConfirm::m_DoubleButtonCombo)
        .Field("m_PrimaryButtonText", &ChallengeActionConfirm::m_PrimaryButtonText)
        .Field("m_PrimaryButtonBacking", &ChallengeActionConfirm::m_PrimaryButtonBacking)
        .Field("m_PrimaryButtonFill", &ChallengeActionConfirm::m_PrimaryButtonFill)
        .Field("m_SecondaryButtonText", &ChallengeActionConfirm::m_SecondaryButtonText)
        .Field("m_SecondaryButtonBacking", &ChallengeActionConfirm::m_SecondaryButtonBacking)
        .Field("m_SecondaryButtonFill", &ChallengeActionConfirm::m_SecondaryButtonFill)
        .Field("m_PrimarySprite", &ChallengeActionConfirm::m_PrimarySprite)
        .Field("m_SecondarySprite", &ChallengeActionConfirm::m_SecondarySprite)
        .Field("m_GreyBold", &ChallengeActionConfirm::m_GreyBold)
        .Field("m_GreyBoldShadow", &ChallengeActionConfirm::m_GreyBoldShadow)
        .Field("m_RedBold", &ChallengeActionConfirm::m_RedBold)
        .Field("m_RedBoldShadow", &ChallengeActionConfirm::m_RedBoldShadow);
    // The method takes a bool, so one registered name can serve both the confirming and the
    // declining button.
    Engine::UI::EventMethodRegistry::Register<ChallengeActionConfirm>(
        "OnActionButtonTapped", &ChallengeActionConfirm::OnActionButtonTapped);
    Engine::UI::EventMethodRegistry::Register<ChallengeActionConfirm>("OnCancel",
                                                                      &ChallengeActionConfirm::OnCancel);
}
