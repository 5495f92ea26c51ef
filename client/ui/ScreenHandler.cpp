/*
 * Runs the screen transitions of one layer. Push and PushOver make sure that the screen exists,
 * refuse while the active one moves, adjust the back stack and hand over to RunPush; Pop picks the
 * entry to return to and starts both halves itself. The work ends later, in OnPushComplete and
 * OnPopComplete, which the screens reach through callbacks. m_CurrentScreenData names the arriving
 * screen from the start of its push, and a finished pop clears it only if it still names the
 * screen that left.
 */
#include "ui/ScreenHandler.h"

#include "boot/GameManager.h"
#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/CurrencyDisplayNew.h"
#include "ui/EventHeaderAnimation.h"
#include "ui/Fade.h"
#include "ui/IScreenPushBackInitializer.h"
#include "ui/ScreenAssetLookup.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"
#include "ui/SideButtons.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace
{
// Accepts null, so log lines can be built without a check.
std::string NameOf(const ScreenIDObject* screenID)
{
    return screenID != nullptr ? screenID->GetName() : std::string("null");
}

// The templates nobody asked for yet load in the background, one a frame, once the boot has handed over
// and its scene is gone: until then a template loads when its screen is first pushed, so the frames up to
// the map's first carry only the screens the boot shows.
Engine::Coroutine LoadTemplatesAfterTheBoot(Engine::WeakRef<ScreenAssetLookup> lookup)
{
    co_await Engine::WaitUntil{[]
                               { return !Engine::SceneManager::GetSceneByName(GameManager::BOOTFLOW_SCENE).IsLoaded(); }};
    // Looked up again after the wait, because the lookup may have gone in the meantime.
    if (ScreenAssetLookup* live = lookup.Get())
        co_await live->LoadAll();
}

// The name is that of the game object, not of the id; the touch-lock keys are built from it.
std::string NameOf(const ScreenBase* screen)
{
    return screen != nullptr ? screen->GetGameObject()->GetName() : std::string("null");
}

// Skips entries whose object is gone. The result is a separate list, so a caller may change the
// source while it loops, as RunPush does when HudGone erases from m_HudScreens.
template <class T> std::vector<T*> Live(const std::vector<Engine::WeakRef<T>>& list)
{
    std::vector<T*> live;
    for (const Engine::WeakRef<T>& entry : list)
    {
        if (T* item = entry.Get())
        {
            live.push_back(item);
        }
    }
    return live;
}
} // namespace

ScreenHandler::QueueData::QueueData(ScreenIDObject* screenID, ::ScreenInitInfo screenInitInfo)
    : QueueData(screenID, false, std::move(screenInitInfo))
{
}

ScreenHandler::QueueData::QueueData(ScreenIDObject* screenID, bool isGlobalScreen,
                                    ::ScreenInitInfo screenInitInfo)
    : ScreenID(screenID), ScreenInitInfo(std::move(screenInitInfo)), IsGlobalScreen(isGlobalScreen)
{
    // Only logged: the entry is still built, ScreenOf answers null for it, and the push is refused
    // there.
    if (screenID == nullptr)
    {
        Engine::Debug::LogAssertion("ScreenID is null.");
    }
}

// Null when there is no entry or its screen has gone. While the last screen pops out it is still
// the answer, until OnPopComplete clears the entry.
ScreenBase* ScreenHandler::ActiveScreen() const
{
    return m_CurrentScreenData ? ScreenOf(*m_CurrentScreenData) : nullptr;
}

TouchBlocker* ScreenHandler::TouchBlocker() const
{
    return m_TouchBlocker.Get();
}

Fade* ScreenHandler::Fade() const
{
    return m_Fade.Get();
}

CurrencyDisplayNew* ScreenHandler::CurrencyDisplay() const
{
    return m_CurrencyDisplay.Get();
}

std::vector<SideButtons*> ScreenHandler::SideButtons() const
{
    return Live(m_SideButtons);
}

std::vector<EventHeaderAnimation*> ScreenHandler::EventHeaderAnim() const
{
    return Live(m_EventHeader);
}

ScreenAssetLookup* ScreenHandler::ScreenAssetsLookup() const
{
    return m_ScreenAssetsLookup.Get();
}

// Null both for an id that was never taken and for one whose screen has since been destroyed.
ScreenBase* ScreenHandler::LoadedScreen(const ScreenIDObject* screenID) const
{
    const auto found = m_LoadedScreens.find(screenID);
    return found != m_LoadedScreens.end() ? found->second.Get() : nullptr;
}

bool ScreenHandler::IsHandlerFor(const ScreenIDObject* screenID) const
{
    ScreenAssetLookup* lookup = m_ScreenAssetsLookup.Get();
    return lookup != nullptr && lookup->Contains(screenID);
}

// A destroyed screen does not count as entered, so EnsureScreen makes a new one for the id.
bool ScreenHandler::Entered(const ScreenIDObject* screenID) const
{
    return LoadedScreen(screenID) != nullptr;
}

// Asks the id for its registered screen and does not consult m_LoadedScreens.
ScreenBase* ScreenHandler::ScreenOf(const QueueData& entry) const
{
    ScreenIDObject* id = entry.ScreenID.Get();
    return id != nullptr ? id->Reference() : nullptr;
}

ScreenBase* ScreenHandler::EnsureScreen(const QueueData& entry)
{
    ScreenIDObject* id = entry.ScreenID.Get();
    if (id != nullptr && !Entered(id))
    {
        InstantiateScreen(id);
    }
    // Read after the attempt, since InstantiateScreen reports failure only in the log; a null here
    // is what makes the callers refuse.
    return ScreenOf(entry);
}

void ScreenHandler::Awake()
{
    const GameManager* game = GameManager::Instance();
    ScreenAssetLookup* lookup = m_ScreenAssetsLookup.Get();
    if (game == nullptr || !game->BootflowComplete || lookup == nullptr)
    {
        return;
    }
    for (const Engine::WeakRef<ScreenBase>& placed : m_Screens)
    {
        ScreenBase* screen = placed.Get();
        if (screen == nullptr)
        {
            continue;
        }
        // Set before the activation below, so that code run by it can already reach the layer.
        screen->SetReference(this);
        // Entered before the lookup is walked, so the loop below does not make a second copy of a
        // placed screen.
        m_LoadedScreens[screen->ScreenID()] = screen;
        // Activated once so that the screen's own creation code runs, then hidden.
        screen->GetGameObject()->SetActive(true);
        screen->GetGameObject()->SetActive(false);
    }
    for (const auto& [id, key] : lookup->m_LookupTable)
    {
        (void)key;
        // Such an id is expected among the placed screens; one that is not there is made now, with
        // a warning.
        if (id != nullptr && id->PreInstantiate() && !Entered(id))
        {
            Engine::Debug::LogWarning("Screen not pre instantiated: " + id->GetName() + " " +
                                      GetGameObject()->GetName());
            InstantiateScreen(id);
        }
    }
    StartCoroutine(LoadTemplatesAfterTheBoot(lookup));
}

void ScreenHandler::InstantiateScreen(ScreenIDObject* screenID)
{
    if (screenID == nullptr)
    {
        Engine::Debug::LogError("Screen ID is null");
        return;
    }
    if (!IsHandlerFor(screenID))
    {
        // Does not stop the call: whether a template comes back from the lookup decides below.
        Engine::Debug::LogAssertion("Not the screen handler for this ID: " + GetGameObject()->GetName() +
                                    " " + screenID->GetName());
    }
    ScreenAssetLookup* lookup = m_ScreenAssetsLookup.Get();
    ScreenBase* screenTemplate = lookup != nullptr ? lookup->Get(screenID) : nullptr;
    if (screenTemplate == nullptr)
    {
        Engine::Debug::LogError("Screen returned from ScreenAssetsLookup is null");
        return;
    }
    Engine::UI::RectTransform* area = m_ScreenArea.Get();
    // Without a screen area the screen becomes a child of the layer itself.
    ScreenBase* screen =
        Engine::Instantiate(screenTemplate, area != nullptr ? area->GetTransform() : GetTransform());
    if (screen == nullptr)
    {
        Engine::Debug::LogError("Screen returned from ScreenAssetsLookup is null");
        return;
    }
    // Named as its template, so that lock keys and view paths read "ConfirmPopup: In".
    screen->GetGameObject()->SetName(screenTemplate->GetGameObject()->GetName());
    screen->SetReference(this);
    screen->GetGameObject()->SetActive(false);
    // Keyed by the id that the screen itself carries, so LoadedScreen finds it only if the
    // template carries the id it was asked for by.
    m_LoadedScreens[screen->ScreenID()] = screen;
}

bool ScreenHandler::Push(ScreenIDObject* screenData, ScreenInitInfo screenInitInfo)
{
    return Push(screenData, false, std::move(screenInitInfo));
}

bool ScreenHandler::Push(ScreenIDObject* screenData, bool isGlobalScreen, ScreenInitInfo screenInitInfo)
{
    QueueData entry(screenData, isGlobalScreen, std::move(screenInitInfo));
    // Refused pushes change nothing, the back stack included.
    if (EnsureScreen(entry) == nullptr)
    {
        Engine::Debug::LogError("No screen to push for screen ID: " + NameOf(screenData));
        return false;
    }
    ScreenBase* active = ActiveScreen();
    if (active != nullptr && active->IsTransitioning())
    {
        return false;
    }
    // Cleared only after both refusals. The true below makes RunPush tell the HUD that the screens
    // of the cleared entries are gone.
    m_ScreenStack.clear();
    return RunPush(std::move(entry), true);
}

bool ScreenHandler::PushOver(IScreenPushBackInitializer* pushbackInitializer, ScreenIDObject* screenData,
                             ScreenInitInfo screenInitInfo)
{
    QueueData entry(screenData, std::move(screenInitInfo));
    if (EnsureScreen(entry) == nullptr)
    {
        Engine::Debug::LogError("No screen to push for screen ID: " + NameOf(screenData));
        return false;
    }
    ScreenBase* active = ActiveScreen();
    if (active != nullptr && active->IsTransitioning())
    {
        // Refused: no back entry is added, so none can later name the screen that stayed active.
        return false;
    }
    // The initializer chooses what a later pop returns to, which need not be the active screen.
    // Without one the current entry is kept together with its init info; with no current entry
    // either, the stack stays as it is.
    if (pushbackInitializer != nullptr)
    {
        m_ScreenStack.emplace_back(pushbackInitializer->ScreenID(),
                                   pushbackInitializer->GetPushBackInitInfo());
    }
    else if (m_CurrentScreenData)
    {
        // Copied, not moved: RunPush still finds the leaving screen through m_CurrentScreenData.
        // With Store active, pushing Detail over it gives the stack [Store], and popping Detail
        // brings Store back.
        m_ScreenStack.push_back(*m_CurrentScreenData);
    }
    return RunPush(std::move(entry), false);
}

void ScreenHandler::FinishLeaving(ScreenBase* screen)
{
    // A screen whose pop-out still plays (it slid out under a faster arrival) finishes leaving at once
    // before it comes back; otherwise its pending end of pop, and the release of its lock, would be lost.
    UIAnimator* animator = screen->ScreenAnimator();
    // The active screen is not on its way out, so it is left alone even if it is the one being
    // pushed.
    if (screen == ActiveScreen() || animator == nullptr || !animator->IsAnimating())
    {
        return;
    }
    if (const UIAnimator::AnimationState* state = animator->GetCurrentState())
    {
        animator->StopAnim(state->GetAnimationKey());
    }
}

// Expects callers to have checked that the entry has a live screen and that the active one is not
// in transition; it refuses nothing itself. For Store replaced by Detail it locks "Store: Out",
// starts Store's pop, makes Detail current, locks "Detail: In" and starts Detail's push. When
// Store's pop ends, Detail is current, so the entry is kept.
bool ScreenHandler::RunPush(QueueData entry, bool plainPush)
{
    ScreenBase* arriving = ScreenOf(entry);
    // Both screens are read before m_CurrentScreenData is overwritten; afterwards ActiveScreen
    // answers the arriving one.
    ScreenBase* leaving = ActiveScreen();
    const bool again = leaving == arriving;
    // Has to come before the entry becomes current, since FinishLeaving returns at once for the
    // active screen.
    FinishLeaving(arriving);
    bool slide = false;
    // A screen pushed onto itself does not pop first, and one that is not pushed has nothing to
    // leave.
    if (leaving != nullptr && !again && leaving->IsPushed())
    {
        // Locked before Pop is called, so a pop that completes within the call releases a lock
        // that is already held.
        Lock(leaving, TOUCH_LOCK_OUT);
        slide = true;
        leaving->Pop(PopCallback(), true);
    }
    if (plainPush)
    {
        // Screens that can no longer come back stop hiding the HUD.
        for (ScreenBase* gone : Live(m_HudScreens))
        {
            // The arriving screen keeps its place, so the HUD elements are not toggled back and
            // forth for it.
            if (gone != arriving)
            {
                HudGone(gone);
            }
        }
    }
    // The entry is moved from here on; its init info is read from m_CurrentScreenData below.
    m_CurrentScreenData = std::move(entry);
    Lock(arriving, TOUCH_LOCK_IN);
    if (!again)
    {
        if (::Fade* fade = m_Fade.Get())
        {
            fade->Toggle(arriving);
        }
    }
    HudShown(arriving);
    // The flag is false only when a screen arrives with no other sliding out and was not already
    // active.
    arriving->Push(PushCallback(), slide || again, m_CurrentScreenData->ScreenInitInfo);
    return true;
}

// Three cases are refused before anything changes: no active screen, an active screen in
// transition, and a screen other than the active one.
bool ScreenHandler::Pop(ScreenBase* screen)
{
    ScreenBase* active = ActiveScreen();
    if (active == nullptr)
    {
        Engine::Debug::LogWarning("Nothing to pop on screen layer " + GetGameObject()->GetName() + ": " +
                                  NameOf(screen));
        return false;
    }
    if (active->IsTransitioning())
    {
        return false;
    }
    if (screen != active)
    {
        Engine::Debug::LogAssertion("Trying to pop screen not on top of stack: " + NameOf(screen));
        return false;
    }
    HudGone(screen);
    // An entry that cannot bring a screen back (its screen cannot be made, or it is the very screen
    // that leaves) is dropped.
    while (!m_ScreenStack.empty())
    {
        ScreenBase* candidate = EnsureScreen(m_ScreenStack.back());
        if (candidate != nullptr && candidate != screen)
        {
            break;
        }
        m_ScreenStack.pop_back();
    }
    bool slide = false;
    if (m_ScreenStack.empty())
    {
        // Nothing comes back, so m_CurrentScreenData stays as it is until OnPopComplete; meanwhile
        // the leaving screen is still active, and its transition refuses further calls.
        Lock(active, TOUCH_LOCK_OUT);
        if (::Fade* fade = m_Fade.Get())
        {
            fade->Toggle(active);
        }
    }
    else
    {
        // Moved out first, because pop_back destroys the element that back() refers to.
        QueueData back = std::move(m_ScreenStack.back());
        m_ScreenStack.pop_back();
        // As in RunPush, this must precede the change of m_CurrentScreenData, or the returning
        // screen would pass for the active one and its unfinished pop-out would be left running.
        FinishLeaving(ScreenOf(back));
        m_CurrentScreenData = std::move(back);
        ScreenBase* returning = ScreenOf(*m_CurrentScreenData);
        Lock(returning, TOUCH_LOCK_IN);
        if (::Fade* fade = m_Fade.Get())
        {
            fade->Toggle(returning);
        }
        slide = true;
        returning->Push(PushCallback(), true, m_CurrentScreenData->ScreenInitInfo);
    }
    // If a screen returns, the current entry no longer names this one and OnPopComplete keeps it;
    // if none does, OnPopComplete clears it.
    screen->Pop(PopCallback(), slide);
    return true;
}

ScreenBase::ScreenCallback ScreenHandler::PushCallback()
{
    const Engine::WeakRef<ScreenHandler> self = this;
    return [self](ScreenBase* screen)
    {
        if (ScreenHandler* layer = self.Get())
        {
            layer->OnPushComplete(screen);
        }
    };
}

ScreenBase::ScreenCallback ScreenHandler::PopCallback()
{
    const Engine::WeakRef<ScreenHandler> self = this;
    return [self](ScreenBase* screen)
    {
        if (ScreenHandler* layer = self.Get())
        {
            layer->OnPopComplete(screen);
        }
    };
}

void ScreenHandler::OnPushComplete(ScreenBase* screen)
{
    // The lock goes before the event is raised, so listeners run after its release.
    Release(screen, TOUCH_LOCK_IN);
    ScreenIDObject* id = screen->ScreenID();
    EventManager::Raise(GameEvents::ScreenPush(id), NameOf(id));
}

void ScreenHandler::OnPopComplete(ScreenBase* screen)
{
    Release(screen, TOUCH_LOCK_OUT);
    // A replaced screen may finish its pop long after another became current; that entry must
    // survive. The reset comes before the event, so a listener that pushes finds no active screen
    // after a last pop.
    if (screen == ActiveScreen())
    {
        m_CurrentScreenData.reset();
    }
    ScreenIDObject* id = screen->ScreenID();
    EventManager::Raise(GameEvents::ScreenPop(id), NameOf(id));
}

void ScreenHandler::Lock(const ScreenBase* screen, const char* suffix)
{
    ::TouchBlocker* blocker = m_TouchBlocker.Get();
    if (blocker == nullptr || screen == nullptr || screen->DisableFadeTouchBlock())
    {
        return;
    }
    // The key holds the object's name at this moment. Release builds it anew, so renaming the
    // object in between would leave the lock held.
    blocker->Lock(NameOf(screen) + suffix);
}

// Does not ask DisableFadeTouchBlock as Lock does, so the blocker also receives keys that were
// never locked.
void ScreenHandler::Release(const ScreenBase* screen, const char* suffix)
{
    if (::TouchBlocker* blocker = m_TouchBlocker.Get(); blocker != nullptr && screen != nullptr)
    {
        blocker->Release(NameOf(screen) + suffix);
    }
}

// ButtonsToggle makes the same calls for a screen that comes and one that goes, so m_HudScreens
// keeps them paired: one when a screen enters the list, one when it leaves. Pushing Store twice in
// a row toggles the elements once.
void ScreenHandler::HudShown(ScreenBase* screen)
{
    // Entries of destroyed screens are removed without a toggle, as there is no screen left to
    // pass.
    std::erase_if(m_HudScreens,
                  [](const Engine::WeakRef<ScreenBase>& held) { return held.Get() == nullptr; });
    const bool held =
        std::any_of(m_HudScreens.begin(), m_HudScreens.end(),
                    [screen](const Engine::WeakRef<ScreenBase>& entry) { return entry.Get() == screen; });
    if (!held)
    {
        m_HudScreens.emplace_back(screen);
        ButtonsToggle(screen);
    }
}

// Does nothing for a screen that is not in the list, so a second call cannot toggle the elements
// again.
void ScreenHandler::HudGone(ScreenBase* screen)
{
    const auto held =
        std::find_if(m_HudScreens.begin(), m_HudScreens.end(),
                     [screen](const Engine::WeakRef<ScreenBase>& entry) { return entry.Get() == screen; });
    if (held != m_HudScreens.end())
    {
        m_HudScreens.erase(held);
        ButtonsToggle(screen);
    }
}

void ScreenHandler::ButtonsToggle(ScreenBase* screen)
{
    if (CurrencyDisplayNew* header = m_CurrencyDisplay.Get())
    {
        header->ShowHeader(screen);
    }
    for (::SideButtons* column : SideButtons())
    {
        column->Toggle(screen);
    }
    for (EventHeaderAnimation* header : EventHeaderAnim())
    {
        header->Toggle(screen);
    }
}

void ScreenHandler::SetFade(::Fade* fade)
{
    m_Fade = fade;
}

void ScreenHandler::SetTouchBlocker(::TouchBlocker* blocker)
{
    m_TouchBlocker = blocker;
}

void ScreenHandler::SetCurrencyDisplay(CurrencyDisplayNew* header)
{
    m_CurrencyDisplay = header;
}

// Duplicates are not filtered: a column added twice is toggled twice per call.
void ScreenHandler::AddSideButtons(::SideButtons* column)
{
    m_SideButtons.emplace_back(column);
}

void ScreenHandler::AddEventHeader(EventHeaderAnimation* header)
{
    m_EventHeader.emplace_back(header);
}

void ScreenHandler::SetScreenAssetsLookup(ScreenAssetLookup* lookup)
{
    m_ScreenAssetsLookup = lookup;
}

void ScreenHandler::SetScreenArea(Engine::UI::RectTransform* area)
{
    m_ScreenArea = area;
}

// Awake is what reads this list, so a screen added after it has run is not taken by the layer.
void ScreenHandler::AddPlacedScreen(ScreenBase* screen)
{
    m_Screens.emplace_back(screen);
}

void ScreenHandler::DescribeView(std::map<std::string, std::string>& extra) const
{
    extra["ScreenHandler.Active"] = NameOf(ActiveScreen());
    std::string stack;
    // Listed from the oldest entry to the newest: "Store, Detail" means that Detail is tried first
    // at the next pop.
    for (const QueueData& entry : m_ScreenStack)
    {
        stack += (stack.empty() ? "" : ", ") + NameOf(entry.ScreenID.Get());
    }
    extra["ScreenHandler.Stack"] = stack;
}

void ScreenHandler::RegisterType()
{
    // Only references set up in the scene are registered; the current entry, the back stack and
    // the loaded screens are runtime state.
    Engine::ComponentRegistry::RegisterComponent<ScreenHandler>("ScreenHandler")
        .Field("m_Fade", &ScreenHandler::m_Fade)
        .Field("m_TouchBlocker", &ScreenHandler::m_TouchBlocker)
        .Field("m_CurrencyDisplay", &ScreenHandler::m_CurrencyDisplay)
        .Field("m_SideButtons", &ScreenHandler::m_SideButtons)
        .Field("m_EventHeader", &ScreenHandler::m_EventHeader)
        .Field("m_ScreenAssetsLookup", &ScreenHandler::m_ScreenAssetsLookup)
        .Field("m_ScreenArea", &ScreenHandler::m_ScreenArea)
        .Field("m_Screens", &ScreenHandler::m_Screens);
}
