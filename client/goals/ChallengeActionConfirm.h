#pragma once

// ChallengeActionConfirm: the popup that asks the player to confirm a challenge action ("Start",
// "Quit", "Retry", "Claim", "Complete") and, once confirmed, performs it through ChallengesManager
// after the popup's pop-out, never on the press. Init info: "ConfirmType", "MapID", "ChallengeID",
// "ChallengeMapID" (each followed by its text). A type it does not know shows no texts and no
// buttons, and closing it does nothing. The back key never performs the action.
//
// Buttons (layout data): the primary calls OnActionButtonTapped(true), the secondary
// OnActionButtonTapped(false), the single button OnActionButtonTapped(true).

#include "ui/ScreenBase.h"

#include "Engine/Color.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class ContentSizeFitter;
class Image;
class Text;
} // namespace Engine::UI

class ChallengeActionConfirm : public ScreenBase
{
public:
    static constexpr const char* CONFIRM_TYPE = "ConfirmType";
    static constexpr const char* MAP_ID = "MapID";
    static constexpr const char* CHALLENGE_ID = "ChallengeID";
    static constexpr const char* CHALLENGE_MAP_ID = "ChallengeMapID";

    void OnActionButtonTapped(bool shouldTakeAction);
    void OnCancel();
    void OnAndroidBack() override;

    const std::string& ConfirmType() const { return m_ConfirmType; }
    bool TakeAction() const { return m_TakeAction; }

    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void SetButtons(bool warning);
    void SetSingle(const std::string& buttonTextID, const std::string& labelTextID);

    Engine::WeakRef<Engine::UI::Text> m_Title;
    Engine::WeakRef<Engine::UI::Text> m_TitleShadow;
    Engine::WeakRef<Engine::UI::Text> m_Description;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_DescripitionContentSizeFitter;
    Engine::WeakRef<Engine::UI::Text> m_ClaimRewardLabel;
    Engine::WeakRef<Engine::GameObject> m_SingleButtonCombo;
    Engine::WeakRef<Engine::UI::Text> m_SingleButtonText;
    Engine::WeakRef<Engine::GameObject> m_DoubleButtonCombo;
    Engine::WeakRef<Engine::UI::Text> m_PrimaryButtonText;
    Engine::WeakRef<Engine::UI::Image> m_PrimaryButtonBacking;
    Engine::WeakRef<Engine::UI::Image> m_PrimaryButtonFill;
    Engine::WeakRef<Engine::UI::Text> m_SecondaryButtonText;
    Engine::WeakRef<Engine::UI::Image> m_SecondaryButtonBacking;
    Engine::WeakRef<Engine::UI::Image> m_SecondaryButtonFill;
    Engine::WeakRef<Engine::Sprite> m_PrimarySprite;
    Engine::WeakRef<Engine::Sprite> m_SecondarySprite;
    Engine::Color m_GreyBold{1, 1, 1, 1};
    Engine::Color m_GreyBoldShadow{1, 1, 1, 1};
    Engine::Color m_RedBold{1, 1, 1, 1};
    Engine::Color m_RedBoldShadow{1, 1, 1, 1};

    bool m_TakeAction = false;
    std::string m_ConfirmType;
    std::string m_MapID;
    std::string m_ChallengeID;
    std::string m_ChallengeMapID;
};
