#pragma once

// EventEndedDisplay: the popup that closes an ended live event for the player. The map loader raises
// GameEvents::ShowEventEndedPresentation for an event it may show as expired; the popup (unless it is
// showing already) keeps the record's key and close action and pushes itself on the NewPopups layer.
//
// At each push it completes the event once with "CommandCompleteEvent": at once for an event without
// a leaderboard, and for a leaderboard event only after its own "EventEnd" queue post has come back
// (the board then holds the final score). Completions of other posts and EventsDataRefreshed only make
// EventsManager re-read the schedule. A failed post leaves the popup under its loading mask (the server
// error is shown by GameManager).
//
// It then shows the event's title, the total reached, the final place (EventPlaceText) or the threshold
// subtitle, and the claim button presents every reward of the answer (unclaimed milestone rewards
// first, then leaderboard rewards) in one reward presentation; the popup closes when it ends. The close
// action runs after each pop-out.
//
// It answers the records only once it exists: its screen id is made when its layer wakes
// (m_PreInstantiate), and it subscribes when made after the boot flow has completed.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI
class CatalogItem;
class SpriteLookup;
class ToolTipButton;

class EventEndedDisplay final : public ScreenBase
{
public:
    static constexpr const char* POST_BULK_COMMAND_REASON = "EventEnd";
    static constexpr const char* POST_BULK_COMMAND_SESSION = "EventEndSession";
    static constexpr const char* COMMAND_COMPLETE_EVENT = "CommandCompleteEvent";

    // What the popup reads of a "CommandCompleteEvent" answer. A missing key, or one of another kind,
    // reads as "" / 0 / none; a rank that is not a whole number from 0 to MAX_RANK reads as none.
    struct Completion
    {
        std::string Title;
        std::string ThresholdType;
        double TotalEarnings = 0.0;
        std::optional<std::int64_t> LeaderboardRank;
        std::string LeaderboardID;
        std::vector<std::string> UnclaimedMilestoneRewards;
        std::vector<std::string> LeaderboardRewards;
    };
    static constexpr std::int64_t MAX_RANK = 1'000'000'000;
    // Null when the answer is not an object.
    static std::optional<Completion> ReadCompletion(const QSDK::JSONNode& answer);

    void CloseButtonPressed();

    const std::string& EventKey() const { return m_EventKey; }
    bool Initialized() const { return m_Initialized; }
    const std::vector<std::shared_ptr<CatalogItem>>& RewardItems() const { return m_RewardItems; }

    // Forgets which events were completed in this process (tests).
    static void ResetForTests();

    // Registers the component type "EventEndedDisplay", its fields, CloseButtonPressed and Close.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_EventName;
    Engine::WeakRef<Engine::UI::Text> m_TotalEarnings;
    Engine::WeakRef<Engine::UI::Text> m_ButtonText;
    Engine::WeakRef<Engine::UI::Text> m_LeaderboardRank;
    Engine::WeakRef<Engine::GameObject> m_LoadingMask;
    Engine::WeakRef<ToolTipButton> m_ToolTipButton;
    Engine::WeakRef<SpriteLookup> m_MapIcons;
    Engine::WeakRef<Engine::UI::Image> m_MapImage;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPopOut() override;

private:
    void OnShowEventEndedPresentation(const std::string& eventKey, std::function<void()> closeCallback);
    // A queue post or a schedule refresh came back: the schedule is read again.
    void OnEventsDataChanged();
    // The completion and the filling of the popup, once per push.
    void InternalInit();
    void OnMilestoneRewardPresentationEnded();

    std::string m_EventKey;
    bool m_Initialized = false;
    std::function<void()> m_CloseCallback;
    std::vector<std::shared_ptr<CatalogItem>> m_RewardItems;
    // Counts pushes, so that the answer of an earlier push's post does not complete a later push.
    int m_PushNumber = 0;
    EventManager::EventListenerHandle m_ShowHandle;
    EventManager::EventListenerHandle m_PostHandle;
    EventManager::EventListenerHandle m_RefreshHandle;
    EventManager::EventListenerHandle m_PresentationEndedHandle;
};
