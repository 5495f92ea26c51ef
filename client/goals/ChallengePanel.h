#pragma once

// ChallengePanel: one challenge of the challenges list: its name, description, time limit (or its
// cooldown, or the time left of its run), the stars held, the three tiers with their texts and rewards
// (the participation reward for a tier already earned, else the first-time reward), and the action
// buttons of its state: Play (confirm "Start", or "Retry" when the map has a run of another
// challenge), Continue and Exit (confirm "Quit") while its run goes on, Claim or Finish once it ended.
// Its timers switch it when the run or the cooldown ends, without rebuilding the list.
//
// The primary and expand buttons' UI registers take the challenge id as their dynamic key.

#include "core/ServerTimer.h"
#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Coroutine.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Object;
class Sprite;
} // namespace Engine
namespace Engine::UI
{
class ContentSizeFitter;
class Image;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class ScreenIDObject;
class ToolTipButton;
class UIRegister;
class VerticalList;

class ChallengePanel : public Engine::Behaviour
{
public:
    enum class ButtonState
    {
        Inactive = 0,
        Start = 1,
        Claim = 2,
        Exit = 3,
        Complete = 4,
        Retry = 5,
    };

    void InitializeEmpty();
    bool Initialize(const std::string& challengeID, const std::string& mapID, const QSDK::JSONNode& data,
                    Engine::UI::ContentSizeFitter* panelList);
    void RefreshButton();
    void OnExpand(bool visible);
    void OnPrimaryButtonPressed();
    void OnSecondaryButtonPressed();

    const std::string& ChallengeID() const { return m_ChallengeID; }
    ButtonState State() const { return m_ButtonState; }
    int TiersCompleted() const { return m_TiersCompleted; }
    bool Expanded() const;

    static void RegisterType();

protected:
    void Update() override;

private:
    void SetTimerTexts(const std::string& text);
    void SetTimerColor(Engine::Color color);
    void OpenConfirm(const char* type, bool withChallengeMapID);
    Engine::Coroutine ToggleLater(bool visible);

public:
    // A tier's star images (one list a tier).
    struct StarList
    {
        std::vector<Engine::WeakRef<Engine::UI::Image>> m_list;
    };

private:
    Engine::WeakRef<ScreenIDObject> m_ConfirmScreenID;
    Engine::WeakRef<VerticalList> m_PanelSizer;
    Engine::WeakRef<Engine::GameObject> m_ExpandButton;
    Engine::WeakRef<Engine::GameObject> m_CollapsedContainer;
    Engine::WeakRef<Engine::GameObject> m_ExpandedContainer;
    Engine::WeakRef<Engine::UI::Text> m_CollapsedTitle;
    Engine::WeakRef<Engine::UI::Text> m_ExpandedTitle;
    Engine::WeakRef<Engine::UI::Text> m_CollapsedTimer;
    Engine::WeakRef<Engine::UI::Text> m_ExpandedTimer;
    Engine::Color m_InactiveFontColor{1, 1, 1, 1};
    Engine::Color m_ActiveFontColor{1, 1, 1, 1};
    std::vector<Engine::WeakRef<Engine::GameObject>> m_CollapsedActiveStars;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_ExpandedActiveStars;
    Engine::WeakRef<Engine::Sprite> m_GoldStar;
    Engine::WeakRef<Engine::Sprite> m_BlueStar;
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_Main3DStars;
    Engine::WeakRef<Engine::Object> m_DefaultMaterial;
    Engine::WeakRef<Engine::Object> m_GreyscaleMaterial;
    Engine::WeakRef<Engine::UI::Text> m_MainDescription;
    std::vector<StarList> m_TierStars;
    std::vector<Engine::WeakRef<Engine::UI::Text>> m_TierDescriptions;
    std::vector<Engine::WeakRef<Engine::UI::Image>> m_TierRewards;
    std::vector<Engine::WeakRef<Engine::UI::Text>> m_TierRewardAmounts;
    std::vector<Engine::WeakRef<ToolTipButton>> m_TierRewardToolTipButtons;
    Engine::WeakRef<Engine::GameObject> m_SingleButtonCombo;
    Engine::WeakRef<AnimatedButton> m_SinglePrimaryButton;
    Engine::WeakRef<Engine::UI::Text> m_SinglePrimaryButtonText;
    Engine::WeakRef<Engine::GameObject> m_DoubleButtonCombo;
    Engine::WeakRef<Engine::UI::Text> m_DoublePrimaryButtonText;
    Engine::WeakRef<Engine::UI::Text> m_DoubleSecondaryButtonText;
    Engine::WeakRef<UIRegister> m_PrimaryRegister;
    Engine::WeakRef<UIRegister> m_ExpandRegister;

    int m_TimeLimit = 0;
    int m_TiersCompleted = 0;
    std::string m_TimerPrefix;
    std::string m_ChallengeID;
    std::string m_ChallengeMapId;
    std::string m_MapID;
    QSDK::JSONNode m_Data;
    std::unique_ptr<ServerTimer> m_ChallengeActiveTimer;
    std::unique_ptr<ServerTimer> m_ChallengeCoolTimer;
    Engine::WeakRef<Engine::UI::ContentSizeFitter> m_PanelList;
    ButtonState m_ButtonState = ButtonState::Inactive;
};

ENGINE_STRUCT_FIELDS(ChallengePanel::StarList)
