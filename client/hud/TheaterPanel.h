#pragma once

// TheaterPanel: one map's panel on the map selection screen (TheaterSelect). It shows the map's name,
// description, thumbnail and goal progress in one of three looks, first match winning:
//
//   locked   the goal total is -1, or the map is neither current nor unlocked   "0/" + total, no check
//   here     the map is current                                               done "/" total, check when done
//   open     every other map                                                  done "/" total, check when done
//
// with the unlock conditions of a locked map while early map completion is on, and for a franchised
// map its franchise reward (collect button and timer) and its challenge (status, time left, stars).
// Everything comes from "GetMapData", "GetStarsProgressForMap", the challenges manager and the
// franchise manager; the panel decides nothing itself. The main button records the map as the
// screen's next map and closes the screen (the switch starts when the screen's object is disabled); on
// the current map it only closes; on a map whose challenge has ended it opens the challenge
// confirmation popup and closes the screen as well. An empty map id is the coming-soon panel.
//
//   panel->Initialize("Map_002", screen, false, false, false);
//   panel->Button()->...   // the presentation's ribbon cut highlights it

#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/Coroutine.h"
#include "Engine/FieldTraits.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Object;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
namespace Engine::World
{
class Material;
}
class AnimatedButton;
class ScreenIDObject;
class ServerTimer;
class SpriteLookup;
class TheaterSelect;

class TheaterPanel : public Engine::Behaviour
{
public:
    struct UnlockDetailsPanel
    {
        Engine::WeakRef<Engine::GameObject> Panel;
        Engine::WeakRef<Engine::UI::Text> MapGoalText;
        Engine::WeakRef<Engine::UI::Text> MainGoalText;
    };

    TheaterPanel();
    ~TheaterPanel() override;

    // Of the three flags only isEvent is read. A panel may be initialised again, for the same map or
    // another: it then shows only what the new answers say, as a fresh copy of its template would.
    virtual void Initialize(const std::string& mapID, TheaterSelect* parent, bool isEvent,
                            bool isEventsUnlocked, bool isLeaderboardEventsUnlocked);
    // Stops the panel's countdowns, its pending button routine and its franchise listener, for a panel
    // kept while its screen is away; the next Initialize starts what its answers call for.
    void Release();
    virtual void SetButtonDynamicKeys() { SetButtonDynamicKeys(false, false); }
    // Registry keys of the buttons: with setFranchise, "First" (when first) and the map id on the
    // thumbnail, challenge and franchise-info buttons; without, the map id on the main and collect
    // buttons.
    void SetButtonDynamicKeys(bool setFranchise, bool first);
    AnimatedButton* Button() const;

    // The button actions bound in the scene.
    void OnTheaterSelect();
    void OnFranchiseCollect();
    void OnChallengeButtonPressed();
    void OnFranchiseInfoPressed();
    void OnInfoButtonsToggled();

    const std::string& MapID() const { return m_MapID; }
    bool IsUnlocked() const { return m_IsUnlocked; }
    bool IsCurrent() const { return m_IsCurrent; }
    bool ChallengeClaimable() const { return m_ChallengeClaimable; }

    // Registers the component type "TheaterPanel", its fields and its button actions.
    static void RegisterType();

    Engine::WeakRef<ScreenIDObject> m_ConfirmScreenID;
    Engine::WeakRef<ScreenIDObject> m_ChallengesDisplayID;
    Engine::WeakRef<ScreenIDObject> m_FranchiseInfoID;
    Engine::WeakRef<SpriteLookup> m_MapIconLookup;
    Engine::WeakRef<Engine::UI::Text> m_NameLabel;
    Engine::WeakRef<Engine::UI::Text> m_DescriptionLabel;
    Engine::WeakRef<Engine::UI::Text> m_QuestProgressLabel;
    Engine::WeakRef<Engine::UI::Image> m_Thumbnail;
    Engine::WeakRef<AnimatedButton> m_ThumbnailButton;
    Engine::WeakRef<Engine::UI::Text> m_ButtonLabel;
    Engine::WeakRef<Engine::UI::Image> m_ButtonFill;
    Engine::WeakRef<AnimatedButton> m_Button;
    Engine::WeakRef<Engine::UI::Text> m_CollectButtonLabel;
    Engine::WeakRef<AnimatedButton> m_CollectButton;
    Engine::WeakRef<Engine::UI::Text> m_FranchiseLabel;
    Engine::WeakRef<Engine::GameObject> m_FranchiseContainer;
    Engine::WeakRef<Engine::GameObject> m_ChallengeTrophy;
    Engine::WeakRef<Engine::GameObject> m_CheckBox;
    Engine::WeakRef<Engine::GameObject> m_CheckBoxCheck;
    Engine::WeakRef<Engine::GameObject> m_LockIcon;
    Engine::WeakRef<Engine::World::Material> m_GreyScaleMaterial;
    std::string m_HereTextID;
    std::string m_EnterTextID;
    std::string m_CollectTextID;
    std::string m_LockedTextID;
    Engine::Color m_HereColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_UnlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_LockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::WeakRef<Engine::UI::Image> m_BackgroundImage;
    Engine::Color m_FranchiseBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_DefaultBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color m_ChallengeActiveBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::WeakRef<Engine::GameObject> m_QuestProgressContainer;
    Engine::WeakRef<Engine::GameObject> m_ChallengeStarsProgressContainer;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeStarsProgressText;
    Engine::WeakRef<Engine::GameObject> m_ChallengeActiveContainer;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeActiveStatus;
    Engine::WeakRef<Engine::UI::Text> m_ChallengeTimer;
    Engine::WeakRef<AnimatedButton> m_ChallengeButton;
    Engine::WeakRef<AnimatedButton> m_FranchiseInfoButton;
    Engine::WeakRef<Engine::GameObject> m_ToggleButtons;
    UnlockDetailsPanel m_UnlockDetailsPanel;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // What the template shows before any set-up, taken at the first Initialize and given back at each
    // later one (the set-up changes these only in some of its looks).
    struct TemplateLook
    {
        bool Taken = false;
        Engine::WeakRef<Engine::Object> ThumbnailMaterial;
        Engine::Color FillColor{1.0f, 1.0f, 1.0f, 1.0f};
        bool UnlockDetailsShown = false;
        bool ButtonShown = true;
        bool ProgressShown = true;
        bool FranchiseLabelShown = true;
    };
    void TakeOrRestoreTemplateLook();
    void SetUp(bool isEvent);
    void SetUpFranchise();
    void UpdateFranchiseLabel();
    void RefreshCollectButton();
    void SetEndedChallengeButton(std::int64_t tiersCompleted);
    void OpenChallengeConfirm();
    void StopButtonRoutine();
    void CloseScreen();
    Engine::Coroutine EnableCollectLater();

    std::string m_MapID;
    std::string m_MapChallengeID;
    std::string m_ChallengeID;
    Engine::WeakRef<TheaterSelect> m_PopupParent;
    bool m_IsUnlocked = false;
    bool m_IsCurrent = false;
    bool m_ChallengeActive = false;
    bool m_ChallengeClaimable = false;
    std::unique_ptr<ServerTimer> m_CollectTimer;
    std::unique_ptr<ServerTimer> m_ChallengeActiveTimer;
    Engine::RoutineHandle m_ButtonStateCoroutine;
    std::int64_t m_FranchiseAssistantMaxCollectTime = 0;
    EventManager::EventListenerHandle m_Handle;
    TemplateLook m_TemplateLook;
    bool m_FranchiseKeysSet = false;
};

ENGINE_STRUCT_FIELDS(TheaterPanel::UnlockDetailsPanel)
