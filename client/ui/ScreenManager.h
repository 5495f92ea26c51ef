#pragma once

// ScreenManager: the root of the user interface, one component in the main scene. It holds the nine
// screen layers (engine objects implementing IScreenHandler), the ids of the standard popups and the
// screen-name lookup; it answers which screen is active and which is on top, routes the making of a
// screen to the layer that owns its id, offers one push operation per layer, builds the init info of
// the standard popups, and handles the device's back key.
//
//   ScreenManager::Instance()->ShowConfirmPopup(title, body, onYes, onNo, false);
//   ScreenManager::Instance()->PushWithWait(storeID, {});      // 1 s later, touches blocked meanwhile
//
// There is no queue: a push onto a layer whose active screen still animates is refused and lost,
// which is why code that opens a screen right after another uses the "WithWait" operations. Every
// `info` may be empty. Texts given to the popups are shown as given: callers localize them.

#include "core/AnimationKey.h"
#include "core/UDictionary.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenInitInfo.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <array>
#include <functional>
#include <string>

class IScreenHandler;
class ScreenBase;
class ScreenIDObject;
class TutorialHandlerReference;

class ScreenManager : public Engine::Behaviour
{
public:
    enum class Layer
    {
        MainScreen,
        HalfScreen,
        Popups,
        NewFullScreens,
        NewFullScreenPopups,
        NewPopups,
        EventRewardPopups,
        GenericPopups,
        DebugScreen,
    };
    // Screen name -> id (scene data), so that tuning can name a screen by text.
    class ScreenNameLookup : public UDictionary<std::string, Engine::WeakRef<ScreenIDObject>>
    {
    public:
        using UDictionary::UDictionary;
    };

    using Callback = std::function<void()>;
    using ConfirmCallback = std::function<void(bool)>;

    static constexpr const char* NOT_ENOUGH_PREMIUM_TITLE = "NOT_ENOUGH_PREMIUM_TITLE";
    static constexpr const char* NOT_ENOUGH_PREMIUM_DESC = "NOT_ENOUGH_PREMIUM_DESC";
    static constexpr const char* NOT_ENOUGH_REGULAR_TITLE = "NOT_ENOUGH_REGULAR_TITLE";
    static constexpr const char* NOT_ENOUGH_REGULAR_DESC = "NOT_ENOUGH_REGULAR_DESC";
    static constexpr const char* WAITING_FOR = "Waiting for: ";
    // Game time before the waiting pushes push (event reward popups wait the shorter time).
    static constexpr float WaitForPushDelay = 1.0f;
    static constexpr float WaitForPushEventPopupsDelay = 0.5f;

    // The registered manager: the first that woke and is still alive, or null.
    static ScreenManager* Instance();

    // The active screen of the first layer that has one, in the order HalfScreen, MainScreen, Popups,
    // EventRewardPopups, NewPopups, NewFullScreens, NewFullScreenPopups, GenericPopups; null when none
    // has. The debug layer is not consulted.
    ScreenBase* ActiveScreen() const;
    // The same over GenericPopups, EventRewardPopups, NewPopups, NewFullScreenPopups, NewFullScreens,
    // Popups, MainScreen, HalfScreen.
    ScreenBase* TopScreen() const;
    // The object name of the running manager's top screen; empty when there is none (the screen a
    // report names as where something was done).
    static std::string TopScreenName();

    IScreenHandler* GetLayer(Layer layer) const;
    IScreenHandler* MainScreen() const { return GetLayer(Layer::MainScreen); }
    IScreenHandler* HalfScreen() const { return GetLayer(Layer::HalfScreen); }
    IScreenHandler* Popups() const { return GetLayer(Layer::Popups); }
    IScreenHandler* NewFullScreens() const { return GetLayer(Layer::NewFullScreens); }
    IScreenHandler* NewFullScreenPopups() const { return GetLayer(Layer::NewFullScreenPopups); }
    IScreenHandler* NewPopups() const { return GetLayer(Layer::NewPopups); }
    IScreenHandler* EventRewardPopups() const { return GetLayer(Layer::EventRewardPopups); }
    IScreenHandler* GenericPopups() const { return GetLayer(Layer::GenericPopups); }
    IScreenHandler* DebugScreen() const { return GetLayer(Layer::DebugScreen); }
    // The engine object (implementing IScreenHandler) that holds a layer: scene data.
    void SetLayer(Layer layer, Engine::Object* handler);

    ScreenIDObject* LoadingID() const;
    ScreenIDObject* ConfirmPopupID() const;
    ScreenIDObject* OkPopupID() const;
    ScreenIDObject* InsufficentCurrencyPopupID() const;
    ScreenIDObject* MoreCashID() const;
    ScreenIDObject* InsufficientPremiumID() const;
    ScreenIDObject* StoreID() const;
    ScreenIDObject* LocalNotificationsPromptID() const;
    ScreenIDObject* DebugPopupID() const;
    ScreenNameLookup& ScreenLookup() { return m_ScreenNameLookup; }

    // Scene data for managers built in code.
    struct StandardIDs
    {
        ScreenIDObject* Loading = nullptr;
        ScreenIDObject* ConfirmPopup = nullptr;
        ScreenIDObject* OkPopup = nullptr;
        ScreenIDObject* InsufficentCurrencyPopup = nullptr;
        ScreenIDObject* MoreCash = nullptr;
        ScreenIDObject* InsufficientPremium = nullptr;
        ScreenIDObject* Store = nullptr;
        ScreenIDObject* LocalNotificationsPrompt = nullptr;
        ScreenIDObject* DebugPopup = nullptr;
    };
    void SetStandardIDs(const StandardIDs& ids);
    void SetTutorialHandler(TutorialHandlerReference* reference);

    // Has the first layer (in the order MainScreen, HalfScreen, Popups, NewFullScreens,
    // NewFullScreenPopups, NewPopups, EventRewardPopups, GenericPopups, DebugScreen) that owns the id
    // make its screen; "No screen handler found for screen ID: " + name when none does.
    void InstantiateScreen(ScreenIDObject* screenID);

    // Plain pushes on the named layer (its back stack cleared first). Push and PushNewFullScreen are
    // skipped when ActiveScreen (on whatever layer) has this id.
    void Push(ScreenIDObject* screenID);
    void Push(ScreenIDObject* screenID, const ScreenInitInfo& info);
    void PushNewFullScreen(ScreenIDObject* screenID, bool general);
    void PushNewFullScreen(ScreenIDObject* screenID, bool general, const ScreenInitInfo& info);
    void PushHalf(ScreenIDObject* screenID, const ScreenInitInfo& info);
    void PushPopup(ScreenIDObject* screenID, const ScreenInitInfo& info);
    void PushNewPopup(ScreenIDObject* screenID, const ScreenInitInfo& info);
    void PushEventRewardPopup(ScreenIDObject* screenID, const ScreenInitInfo& info);
    void PushDebugPopup(ScreenIDObject* screenID, const ScreenInitInfo& info);
    // After 1 s (0.5 s for event reward popups) of game time, holding the touch lock
    // "Waiting for: " + the id's name on the main layer (the event reward layer) meanwhile; the guard of
    // the plain push is tested after the wait. Two waits for the same id share one key.
    void PushWithWait(ScreenIDObject* screenID, const ScreenInitInfo& info);
    void PushNewWithWait(ScreenIDObject* screenID, bool isGlobalScreen, const ScreenInitInfo& info);
    void PushEventRewardPopupWithWait(ScreenIDObject* screenID, const ScreenInitInfo& info);
    // The waiting routines, not started (a caller may start them on the manager). The lock is released
    // also when the routine is stopped early.
    Engine::Coroutine StartPushWithWait(ScreenIDObject* screenID, ScreenInitInfo info);
    Engine::Coroutine StartPushNewWithWait(ScreenIDObject* screenID, bool isGlobalScreen,
                                           ScreenInitInfo info);
    Engine::Coroutine StartPushEventRewardPopupWithWait(ScreenIDObject* screenID, ScreenInitInfo info);

    // The standard popups: "Title", "Description", "WaitForClose" and the callbacks, in that order.
    void ShowConfirmPopup(const std::string& title, const std::string& body, Callback onYes, Callback onNo,
                          bool wait);
    void ShowConfirmPopup(const std::string& title, const std::string& body, ConfirmCallback onConfirm,
                          bool wait);
    void ShowConfirmPopup(const std::string& title, const std::string& body, const std::string& yesButtonText,
                          const std::string& noButtonText, ConfirmCallback onConfirm, bool wait);
    void ShowOkPopup(const std::string& title, const std::string& body, Callback onOK, bool wait);
    void ShowLoadingPopup(const ScreenInitInfo& info);
    // "Premium" and "Regular" only; any other currency shows nothing.
    void ShowInsufficientCurrencyPopup(const std::string& currencyType, Callback onOK, bool wait,
                                       Callback onClose);
    void ShowInsufficientCurrencyForStationUpgrade(const std::string& currencyType, Callback onOK,
                                                   MapsTuning::Upgrade* stationUpgrade, int stationIndex);
    // Pushes the notification permission prompt when the notification service says it should be shown
    // now; answers that.
    bool TryShowLocalNotificationPrompt(const std::string& notificationID);
    void ShowDebugPopup() {}

    // Registers the component type "ScreenManager" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool SkipGuard(const ScreenIDObject* screenID) const;
    void PushOn(Layer layer, ScreenIDObject* screenID, const ScreenInitInfo& info);
    Engine::Coroutine WaitThenPush(Layer lockLayer, Engine::WeakRef<ScreenIDObject> screenID, float seconds,
                                   std::function<void(ScreenIDObject*)> push);
    void OnBackKey();

    std::array<Engine::WeakRef<Engine::Object>, 9> m_Layers;
    Engine::WeakRef<ScreenIDObject> m_LoadingID;
    Engine::WeakRef<ScreenIDObject> m_ConfirmPopupID;
    Engine::WeakRef<ScreenIDObject> m_OkPopupID;
    Engine::WeakRef<ScreenIDObject> m_InsufficentCurrencyPopupID;
    Engine::WeakRef<ScreenIDObject> m_MoreCashID;
    Engine::WeakRef<ScreenIDObject> m_InsufficientPremiumID;
    Engine::WeakRef<ScreenIDObject> m_StoreID;
    Engine::WeakRef<ScreenIDObject> m_LocalNotificationsPromptID;
    Engine::WeakRef<ScreenIDObject> m_DebugPopupID;
    Engine::WeakRef<TutorialHandlerReference> m_TutorialHandler;
    ScreenNameLookup m_ScreenNameLookup;
};
