/*
 * Takes requests to open a screen and hands them to the handler of one layer, holding layers and
 * ids by weak reference only. Plain pushes meet in PushOn; delayed ones wait in WaitThenPush and
 * then call the matching plain push; most standard popups fill a list of named values and show it
 * through their id object. ActiveScreen feeds the guard against repeated pushes. The back key,
 * polled in Update, is settled from the main layer's touch blocker, the tutorial and the two
 * screen searches.
 */
#include "ui/ScreenManager.h"

#include "platform/LocalNotificationManager.h"
#include "tutorials/TutorialHandlerReference.h"
#include "tutorials/TutorialManager.h"
#include "ui/IScreenHandler.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Input.h"

#include <any>

namespace
{
Engine::WeakRef<ScreenManager> s_Instance;

// Indexed like Layer and m_Layers, so the three must keep one order: entry 2, "m_Popups", belongs
// to Layer::Popups. The strings serve both as field keys in scene files and as layer names in
// error messages.
constexpr const char* LAYER_FIELDS[] = {"m_MainScreen",        "m_HalfScreen",          "m_Popups",
                                        "m_NewFullScreens",    "m_NewFullScreenPopups", "m_NewPopups",
                                        "m_EventRewardPopups", "m_GenericPopups",       "m_DebugScreen"};

std::string NameOf(const ScreenIDObject* screenID)
{
    return screenID != nullptr ? screenID->GetName() : std::string("null");
}

// Holds a touch lock for as long as it lives, so that a waiting routine that is stopped early (its
// object deactivated or destroyed) does not leave the layer blocked.
class HeldLock
{
public:
    // Locks at once if there is a blocker; a null blocker gives an object that locks nothing, so
    // callers need no test of their own.
    HeldLock(TouchBlocker* blocker, std::string key) : m_Blocker(blocker), m_Key(std::move(key))
    {
        if (TouchBlocker* held = m_Blocker.Get())
        {
            held->Lock(m_Key);
        }
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void Release()
    {
        if (TouchBlocker* held = m_Blocker.Get())
        {
            held->Release(m_Key);
        }
        // Forgetting the blocker makes a second call do nothing: WaitThenPush releases by hand,
        // and the destructor then runs as well.
        m_Blocker = nullptr;
    }

private:
    Engine::WeakRef<TouchBlocker> m_Blocker;
    std::string m_Key;
};
} // namespace

ScreenManager* ScreenManager::Instance()
{
    return s_Instance.Get();
}

void ScreenManager::Awake()
{
    // The first manager to wake keeps the slot; a second one alive at the same time does not
    // replace it.
    if (s_Instance.Get() == nullptr)
    {
        s_Instance = this;
    }
}

void ScreenManager::OnDestroy()
{
    // Tested so that destroying a manager that never registered leaves the registered one in
    // place.
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
    }
}

void ScreenManager::SetLayer(Layer layer, Engine::Object* handler)
{
    m_Layers[static_cast<std::size_t>(layer)] = handler;
}

IScreenHandler* ScreenManager::GetLayer(Layer layer) const
{
    // Null for an empty slot, a destroyed object or an object that does not implement
    // IScreenHandler, so callers treat the three alike.
    return dynamic_cast<IScreenHandler*>(m_Layers[static_cast<std::size_t>(layer)].Get());
}

ScreenIDObject* ScreenManager::LoadingID() const
{
    return m_LoadingID.Get();
}

ScreenIDObject* ScreenManager::ConfirmPopupID() const
{
    return m_ConfirmPopupID.Get();
}

ScreenIDObject* ScreenManager::OkPopupID() const
{
    return m_OkPopupID.Get();
}

ScreenIDObject* ScreenManager::InsufficentCurrencyPopupID() const
{
    return m_InsufficentCurrencyPopupID.Get();
}

ScreenIDObject* ScreenManager::MoreCashID() const
{
    return m_MoreCashID.Get();
}

ScreenIDObject* ScreenManager::InsufficientPremiumID() const
{
    return m_InsufficientPremiumID.Get();
}

ScreenIDObject* ScreenManager::StoreID() const
{
    return m_StoreID.Get();
}

ScreenIDObject* ScreenManager::LocalNotificationsPromptID() const
{
    return m_LocalNotificationsPromptID.Get();
}

ScreenIDObject* ScreenManager::DebugPopupID() const
{
    return m_DebugPopupID.Get();
}

void ScreenManager::SetStandardIDs(const StandardIDs& ids)
{
    // Overwrites all nine ids: one left out of the struct is null by default and clears what scene
    // data had set.
    m_LoadingID = ids.Loading;
    m_ConfirmPopupID = ids.ConfirmPopup;
    m_OkPopupID = ids.OkPopup;
    m_InsufficentCurrencyPopupID = ids.InsufficentCurrencyPopup;
    m_MoreCashID = ids.MoreCash;
    m_InsufficientPremiumID = ids.InsufficientPremium;
    m_StoreID = ids.Store;
    m_LocalNotificationsPromptID = ids.LocalNotificationsPrompt;
    m_DebugPopupID = ids.DebugPopup;
}

void ScreenManager::SetTutorialHandler(TutorialHandlerReference* reference)
{
    m_TutorialHandler = reference;
}

ScreenBase* ScreenManager::ActiveScreen() const
{
    // The base layers come first: with only a main screen and a generic popup open, the answer is
    // the main screen, whereas TopScreen gives the popup.
    static constexpr Layer ORDER[] = {Layer::HalfScreen,          Layer::MainScreen,   Layer::Popups,
                                      Layer::EventRewardPopups,   Layer::NewPopups,    Layer::NewFullScreens,
                                      Layer::NewFullScreenPopups, Layer::GenericPopups};
    for (Layer layer : ORDER)
    {
        if (IScreenHandler* handler = GetLayer(layer))
        {
            if (ScreenBase* screen = handler->ActiveScreen())
            {
                return screen;
            }
        }
    }
    return nullptr;
}

std::string ScreenManager::TopScreenName()
{
    const ScreenManager* screens = Instance();
    const ScreenBase* top = screens != nullptr ? screens->TopScreen() : nullptr;
    return top != nullptr ? top->GetGameObject()->GetName() : std::string();
}

ScreenBase* ScreenManager::TopScreen() const
{
    // Covers the same eight layers as ActiveScreen, so both give null in the same cases. It is not
    // the exact reverse: in both lists the event reward and new popups come before the new full
    // screen layers.
    static constexpr Layer ORDER[] = {Layer::GenericPopups,       Layer::EventRewardPopups, Layer::NewPopups,
                                      Layer::NewFullScreenPopups, Layer::NewFullScreens,    Layer::Popups,
                                      Layer::MainScreen,          Layer::HalfScreen};
    for (Layer layer : ORDER)
    {
        if (IScreenHandler* handler = GetLayer(layer))
        {
            if (ScreenBase* screen = handler->ActiveScreen())
            {
                return screen;
            }
        }
    }
    return nullptr;
}

void ScreenManager::InstantiateScreen(ScreenIDObject* screenID)
{
    static constexpr Layer ORDER[] = {
        Layer::MainScreen,        Layer::HalfScreen,          Layer::Popups,
        Layer::NewFullScreens,    Layer::NewFullScreenPopups, Layer::NewPopups,
        Layer::EventRewardPopups, Layer::GenericPopups,       Layer::DebugScreen};
    for (Layer layer : ORDER)
    {
        IScreenHandler* handler = GetLayer(layer);
        // The first owner wins and the search ends there, so an id claimed by two layers is made
        // by the earlier one only.
        if (handler != nullptr && handler->IsHandlerFor(screenID))
        {
            handler->InstantiateScreen(screenID);
            return;
        }
    }
    Engine::Debug::LogError("No screen handler found for screen ID: " + NameOf(screenID));
}

bool ScreenManager::SkipGuard(const ScreenIDObject* screenID) const
{
    const ScreenBase* active = ActiveScreen();
    // Compares with the one screen ActiveScreen picks, so an id open on another layer goes
    // unnoticed: while a half screen is active, pushing the id of the main screen is not skipped.
    // A null id is not skipped either.
    return active != nullptr && screenID != nullptr && active->ScreenID() == screenID;
}

void ScreenManager::PushOn(Layer layer, ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    IScreenHandler* handler = GetLayer(layer);
    if (handler == nullptr)
    {
        Engine::Debug::LogError(std::string("No screen layer ") +
                                LAYER_FIELDS[static_cast<std::size_t>(layer)] +
                                " for screen ID: " + NameOf(screenID));
        return;
    }
    handler->Push(screenID, info);
}

void ScreenManager::Push(ScreenIDObject* screenID)
{
    Push(screenID, {});
}

void ScreenManager::Push(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    if (!SkipGuard(screenID))
    {
        PushOn(Layer::MainScreen, screenID, info);
    }
}

void ScreenManager::PushNewFullScreen(ScreenIDObject* screenID, bool general)
{
    PushNewFullScreen(screenID, general, {});
}

void ScreenManager::PushNewFullScreen(ScreenIDObject* screenID, bool general, const ScreenInitInfo& info)
{
    if (!SkipGuard(screenID))
    {
        PushOn(general ? Layer::NewFullScreens : Layer::NewFullScreenPopups, screenID, info);
    }
}

void ScreenManager::PushHalf(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    // Goes to its layer without SkipGuard, as the popup pushes below do, so a repeat of the active
    // id still reaches the handler.
    PushOn(Layer::HalfScreen, screenID, info);
}

void ScreenManager::PushPopup(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    PushOn(Layer::Popups, screenID, info);
}

void ScreenManager::PushNewPopup(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    PushOn(Layer::NewPopups, screenID, info);
}

void ScreenManager::PushEventRewardPopup(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    PushOn(Layer::EventRewardPopups, screenID, info);
}

void ScreenManager::PushDebugPopup(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    PushOn(Layer::DebugScreen, screenID, info);
}

// The id is held weakly and the action by value because both must last in the coroutine frame
// across the wait, when the caller's arguments may be gone. After the wait only frame data is
// used, not the manager.
Engine::Coroutine ScreenManager::WaitThenPush(Layer lockLayer, Engine::WeakRef<ScreenIDObject> screenID,
                                              float seconds, std::function<void(ScreenIDObject*)> push)
{
    IScreenHandler* handler = GetLayer(lockLayer);
    // An id named "Shop" gives the key "Waiting for: Shop". With no handler nothing is locked, yet
    // the wait and the push still take place.
    HeldLock lock(handler != nullptr ? handler->TouchBlocker() : nullptr,
                  WAITING_FOR + NameOf(screenID.Get()));
    co_await Engine::WaitForSeconds{seconds};
    // Released by hand so that the screen opens without this key; the destructor alone would run
    // only after the push had returned.
    lock.Release();
    push(screenID.Get());
}

Engine::Coroutine ScreenManager::StartPushWithWait(ScreenIDObject* screenID, ScreenInitInfo info)
{
    // The callback runs after the wait, so it holds the manager weakly and drops the push if the
    // manager is gone by then.
    const Engine::WeakRef<ScreenManager> self = this;
    return WaitThenPush(Layer::MainScreen, screenID, WaitForPushDelay,
                        [self, info = std::move(info)](ScreenIDObject* id)
                        {
                            if (ScreenManager* manager = self.Get())
                            {
                                manager->Push(id, info);
                            }
                        });
}

Engine::Coroutine ScreenManager::StartPushNewWithWait(ScreenIDObject* screenID, bool isGlobalScreen,
                                                      ScreenInitInfo info)
{
    const Engine::WeakRef<ScreenManager> self = this;
    // The lock goes on the main layer although the push goes to one of the new full screen layers.
    return WaitThenPush(Layer::MainScreen, screenID, WaitForPushDelay,
                        [self, isGlobalScreen, info = std::move(info)](ScreenIDObject* id)
                        {
                            if (ScreenManager* manager = self.Get())
                            {
                                manager->PushNewFullScreen(id, isGlobalScreen, info);
                            }
                        });
}

Engine::Coroutine ScreenManager::StartPushEventRewardPopupWithWait(ScreenIDObject* screenID,
                                                                   ScreenInitInfo info)
{
    const Engine::WeakRef<ScreenManager> self = this;
    return WaitThenPush(Layer::EventRewardPopups, screenID, WaitForPushEventPopupsDelay,
                        [self, info = std::move(info)](ScreenIDObject* id)
                        {
                            if (ScreenManager* manager = self.Get())
                            {
                                manager->PushEventRewardPopup(id, info);
                            }
                        });
}

void ScreenManager::PushWithWait(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    StartCoroutine(StartPushWithWait(screenID, info));
}

void ScreenManager::PushNewWithWait(ScreenIDObject* screenID, bool isGlobalScreen, const ScreenInitInfo& info)
{
    StartCoroutine(StartPushNewWithWait(screenID, isGlobalScreen, info));
}

void ScreenManager::PushEventRewardPopupWithWait(ScreenIDObject* screenID, const ScreenInitInfo& info)
{
    StartCoroutine(StartPushEventRewardPopupWithWait(screenID, info));
}

void ScreenManager::ShowConfirmPopup(const std::string& title, const std::string& body, Callback onYes,
                                     Callback onNo, bool wait)
{
    // With no id set, nothing is shown and neither callback is called; the other Show methods
    // below treat a missing id the same way.
    if (ScreenIDObject* id = ConfirmPopupID())
    {
        // Names and values alternate. Names are built as std::string, so the entries are strings
        // and not char pointers; a null callback still fills its place as an empty std::function.
        id->Show({std::string("Title"), title, std::string("Description"), body, std::string("WaitForClose"),
                  wait, std::string("OnYes"), std::move(onYes), std::string("OnNo"), std::move(onNo)});
    }
}

// One callback taking a bool, stored as "OnConfirm", replaces the "OnYes" and "OnNo" pair. The
// overloads take five, four and six arguments, so passing a lambda or nullptr does not make a call
// ambiguous.
void ScreenManager::ShowConfirmPopup(const std::string& title, const std::string& body,
                                     ConfirmCallback onConfirm, bool wait)
{
    if (ScreenIDObject* id = ConfirmPopupID())
    {
        id->Show({std::string("Title"), title, std::string("Description"), body, std::string("WaitForClose"),
                  wait, std::string("OnConfirm"), std::move(onConfirm)});
    }
}

void ScreenManager::ShowConfirmPopup(const std::string& title, const std::string& body,
                                     const std::string& yesButtonText, const std::string& noButtonText,
                                     ConfirmCallback onConfirm, bool wait)
{
    if (ScreenIDObject* id = ConfirmPopupID())
    {
        id->Show({std::string("Title"), title, std::string("Description"), body, std::string("WaitForClose"),
                  wait, std::string("OnConfirm"), std::move(onConfirm), std::string("YesButtonText"),
                  yesButtonText, std::string("NoButtonText"), noButtonText});
    }
}

void ScreenManager::ShowOkPopup(const std::string& title, const std::string& body, Callback onOK, bool wait)
{
    if (ScreenIDObject* id = OkPopupID())
    {
        id->Show({std::string("Title"), title, std::string("Description"), body, std::string("WaitForClose"),
                  wait, std::string("OnOK"), std::move(onOK)});
    }
}

void ScreenManager::ShowLoadingPopup(const ScreenInitInfo& info)
{
    if (ScreenIDObject* id = LoadingID())
    {
        id->Show(info);
    }
}

void ScreenManager::ShowInsufficientCurrencyPopup(const std::string& currencyType, Callback onOK, bool wait,
                                                  Callback onClose)
{
    const char* title = nullptr;
    const char* text = nullptr;
    if (currencyType == "Premium")
    {
        title = NOT_ENOUGH_PREMIUM_TITLE;
        text = NOT_ENOUGH_PREMIUM_DESC;
    }
    else if (currencyType == "Regular")
    {
        title = NOT_ENOUGH_REGULAR_TITLE;
        text = NOT_ENOUGH_REGULAR_DESC;
    }
    else
    {
        return;
    }
    if (ScreenIDObject* id = InsufficentCurrencyPopupID())
    {
        // Unlike the general popups, this one localizes its own texts; onOK is stored as "OnYes"
        // and onClose as "OnNo".
        id->Show({std::string("Title"), LocalizationManager::Get(title), std::string("Description"),
                  LocalizationManager::Get(text), std::string("WaitForClose"), wait, std::string("OnYes"),
                  std::move(onOK), std::string("OnNo"), std::move(onClose)});
    }
}

void ScreenManager::ShowInsufficientCurrencyForStationUpgrade(const std::string& currencyType, Callback onOK,
                                                              MapsTuning::Upgrade* stationUpgrade,
                                                              int stationIndex)
{
    if (currencyType == "Premium")
    {
        ShowInsufficientCurrencyPopup("Premium", std::move(onOK), false, nullptr);
    }
    else if (currencyType == "Regular")
    {
        if (ScreenIDObject* id = MoreCashID())
        {
            // Two bare values, upgrade then index, without the names used by the other popups, so
            // their order matters.
            id->Show({stationUpgrade, stationIndex});
        }
    }
}

bool ScreenManager::TryShowLocalNotificationPrompt(const std::string& notificationID)
{
    const bool show =
        Vantor::LocalNotifications::LocalNotificationManager::ShouldDisplayPrompt(notificationID);
    if (show)
    {
        // The false picks the NewFullScreenPopups layer. The result is the service's answer, so it
        // is true even when the guard skips the push because the prompt is already active.
        PushNewFullScreen(LocalNotificationsPromptID(), false, {notificationID});
    }
    return show;
}

void ScreenManager::Update()
{
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
    {
        OnBackKey();
    }
}

void ScreenManager::OnBackKey()
{
    if (IScreenHandler* main = MainScreen())
    {
        // While the main layer's blocker is active the press is dropped, not delayed; the blockers
        // of other layers are not asked.
        if (const TouchBlocker* blocker = main->TouchBlocker(); blocker != nullptr && blocker->Active())
        {
            return;
        }
    }
    // In a tutorial, having no active screen does not bring up the quit question, so the press can
    // go on to the tutorial's own screen.
    if (ActiveScreen() == nullptr && !TutorialManager::Instance().IsInTutorial())
    {
        ShowConfirmPopup(
            LocalizationManager::Get("QUIT_TITLE"), LocalizationManager::Get("QUIT_DESC"),
            [] { Engine::Application::Quit(); }, nullptr, false);
        return;
    }
    // Asked before the layers, so a tutorial screen takes the press even when a popup is open.
    // Without a reference, a handler or an active tutorial screen the press falls through.
    if (const TutorialHandlerReference* reference = m_TutorialHandler.Get())
    {
        if (TutorialHandler* tutorials = reference->Reference())
        {
            if (ScreenBase* screen = tutorials->ActiveScreen())
            {
                screen->OnAndroidBack();
                return;
            }
        }
    }
    // Null only during a tutorial, since otherwise the lack of a screen has already led to the
    // quit question.
    if (ScreenBase* top = TopScreen())
    {
        top->OnAndroidBack();
    }
}

void ScreenManager::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<ScreenManager>("ScreenManager");
    // The layers share one array, and Field takes a pointer to a member, which cannot name an
    // array element; hence a pair of callbacks for each slot.
    for (std::size_t i = 0; i < std::size(LAYER_FIELDS); ++i)
    {
        builder.CustomField(
            LAYER_FIELDS[i],
            [i](ScreenManager& manager, const Engine::FieldValue& value, Engine::FieldReadContext& context,
                std::string& error)
            {
                // The index is captured by value because the callbacks run after the loop has
                // moved on: the pass with i = 1 binds "m_HalfScreen" to m_Layers[1].
                return Engine::FieldTraits<Engine::WeakRef<Engine::Object>>::Read(value, manager.m_Layers[i],
                                                                                  context, error);
            },
            [i](ScreenManager& manager, const ScreenManager& source, const Engine::ObjectRemap& remap)
            {
                // Copied first, then remapped in place; the other way round, the copy would
                // overwrite the remapped reference.
                manager.m_Layers[i] = source.m_Layers[i];
                Engine::FieldTraits<Engine::WeakRef<Engine::Object>>::Remap(manager.m_Layers[i], remap);
            });
    }
    builder.Field("m_LoadingID", &ScreenManager::m_LoadingID)
        .Field("m_ConfirmPopupID", &ScreenManager::m_ConfirmPopupID)
        .Field("m_OkPopupID", &ScreenManager::m_OkPopupID)
        .Field("m_InsufficentCurrencyPopupID", &ScreenManager::m_InsufficentCurrencyPopupID)
        .Field("m_MoreCashID", &ScreenManager::m_MoreCashID)
        .Field("m_InsufficientPremiumID", &ScreenManager::m_InsufficientPremiumID)
        .Field("m_StoreID", &ScreenManager::m_StoreID)
        .Field("m_LocalNotificationsPromptID", &ScreenManager::m_LocalNotificationsPromptID)
        .Field("m_DebugPopupID", &ScreenManager::m_DebugPopupID)
        .Field("m_TutorialHandler", &ScreenManager::m_TutorialHandler)
        .Field("m_ScreenNameLookup", &ScreenManager::m_ScreenNameLookup);
}
