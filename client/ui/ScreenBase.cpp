/*
 * Carries out a screen's half of being pushed and popped, while the layer decides when that
 * happens. Push and Pop each run a hook, store the layer's one-shot callback and try to play an
 * animation; PushedIn and PoppedOut complete the transition, called either by the animation's
 * finish or directly when nothing plays. The hooks run inside handlers that log an exception and
 * carry on, so a failing subclass does not keep the transition from completing. Show, PushOver and
 * Close work the other way round: they only ask the layer, which must have been bound with
 * SetReference.
 */
#include "ui/ScreenBase.h"

#include "core/EventManager.h"
#include "core/GameEvents/UIEvents.h"
#include "ui/IScreenHandler.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace
{
// The type of the exception being handled, as C++ spells it; called inside a handler.
std::string CurrentExceptionType()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr)
    {
        return "unknown exception";
    }
    int status = 0;
    // The demangler allocates its result with malloc, hence the release with free. If it fails,
    // the raw type name is returned.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name != nullptr ? name.get() : type->name();
}

// "<thrown type>: <message>\n<stack>". A C++ exception carries no stack of its throw, so the stack
// part names the thrown type and where it was caught: "<thrown type> caught in <where>".
std::string FailureText(std::exception_ptr failure, const std::string& caughtIn)
{
    // Rethrowing is the way to get at the exception behind the pointer. A std::runtime_error "bad
    // id" gives "std::runtime_error: bad id", then on the next line "std::runtime_error caught in"
    // and the place.
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& e)
    {
        const std::string type = CurrentExceptionType();
        return type + ": " + e.what() + "\n" + type + " caught in " + caughtIn;
    }
    catch (...)
    {
        const std::string type = CurrentExceptionType();
        return type + ": no message\n" + type + " caught in " + caughtIn;
    }
}
} // namespace

// The first four keys name states played on the UIAnimator; ON_PUSH and ON_POP are events raised
// on the UIRegister.
const AnimationKey ScreenBase::PUSH_IN{"PushIn"};
const AnimationKey ScreenBase::POP_OUT{"PopOut"};
const AnimationKey ScreenBase::SLIDE_IN{"SlideIn"};
const AnimationKey ScreenBase::SLIDE_OUT{"SlideOut"};
const AnimationKey ScreenBase::ON_PUSH{"OnPush"};
const AnimationKey ScreenBase::ON_POP{"OnPop"};

ScreenIDObject* ScreenBase::ScreenID() const
{
    return m_ScreenID.Get();
}

void ScreenBase::SetScreenID(ScreenIDObject* screenID)
{
    m_ScreenID = screenID;
}

UIAnimator* ScreenBase::ScreenAnimator() const
{
    return m_ScreenAnimator.Get();
}

void ScreenBase::SetScreenAnimator(UIAnimator* animator)
{
    m_ScreenAnimator = animator;
}

UIRegister* ScreenBase::UIRegister() const
{
    return m_UIRegister.Get();
}

void ScreenBase::SetUIRegister(::UIRegister* entry)
{
    m_UIRegister = entry;
}

IScreenHandler* ScreenBase::ScreenHandler() const
{
    // A layer that is an engine object counts as gone once it is destroyed.
    if (m_HandlerIsObject)
    {
        // The flag is needed because an empty weak reference alone could mean either a destroyed
        // layer or one that is no engine object. The raw pointer is not used here, since it may
        // dangle.
        return dynamic_cast<IScreenHandler*>(m_ScreenHandlerObject.Get());
    }
    return m_ScreenHandler;
}

bool ScreenBase::IsTransitioning() const
{
    const UIAnimator* animator = m_ScreenAnimator.Get();
    return animator != nullptr && animator->IsAnimating();
}

void ScreenBase::SetReference(IScreenHandler* screenHandler)
{
    // This tests for a live layer, so a screen whose layer object has been destroyed can be bound
    // again.
    if (ScreenHandler() != nullptr)
    {
        Engine::Debug::LogError("Screen handler already set: " + GetGameObject()->GetName());
        return;
    }
    m_ScreenHandler = screenHandler;
    m_ScreenHandlerObject = dynamic_cast<Engine::Object*>(screenHandler);
    m_HandlerIsObject = m_ScreenHandlerObject.Get() != nullptr;
    if (ScreenIDObject* id = m_ScreenID.Get())
    {
        id->SetReference(this);
        // Remembered so that UnsetReference withdraws from the id only what was registered here; a
        // screen bound without an id registers nothing.
        m_Registered = true;
    }
}

void ScreenBase::UnsetReference()
{
    m_ScreenHandler = nullptr;
    m_ScreenHandlerObject = nullptr;
    m_HandlerIsObject = false;
    if (m_Registered)
    {
        if (ScreenIDObject* id = m_ScreenID.Get())
        {
            id->UnsetReference(this);
        }
        m_Registered = false;
    }
}

void ScreenBase::OnDestroy()
{
    UnsetReference();
}

void ScreenBase::LogFailure(const char* where, std::exception_ptr failure) const
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string(where) + " of " + GetGameObject()->GetName() +
                                " failed: " + e.what());
    }
    catch (...)
    {
        Engine::Debug::LogError(std::string(where) + " of " + GetGameObject()->GetName() + " failed");
    }
}

// True leaves the end of the transition to finished; on false the caller must run the end step
// itself.
bool ScreenBase::PlayTransition(const AnimationKey& key, std::function<void()> finished, bool requireState)
{
    UIAnimator* animator = m_ScreenAnimator.Get();
    if (animator == nullptr || !animator->GetGameObject()->GetActiveInHierarchy())
    {
        return false;
    }
    // A pop asks for this check, so a screen without a pop state finishes at once. A push skips it
    // and relies on what PlayAnim answers.
    if (requireState && animator->GetState(key) == nullptr)
    {
        return false;
    }
    try
    {
        return animator->PlayAnim(key, std::move(finished));
    }
    catch (...)
    {
        // A listener of the key's UI event (or a broken clip) failed before the state started: the
        // transition finishes at once instead, so that the layer gets its callback.
        LogFailure(key.ToString().c_str(), std::current_exception());
        return false;
    }
}

void ScreenBase::RaiseUIEvent(const AnimationKey& key)
{
    ::UIRegister* entry = m_UIRegister.Get();
    if (entry == nullptr)
    {
        return;
    }
    try
    {
        entry->PlayEvent(key);
    }
    catch (...)
    {
        LogFailure(key.ToString().c_str(), std::current_exception());
    }
}

void ScreenBase::Push(ScreenCallback onPushIn, bool slide, const ScreenInitInfo& screenInitInfo)
{
    // Activation comes first because PlayTransition refuses an animator that is inactive in the
    // hierarchy, and so that OnPush runs on an active object.
    GetGameObject()->SetActive(true);
    try
    {
        OnPush(screenInitInfo);
    }
    catch (...)
    {
        // The push goes on with whatever OnPush set up before it failed.
        Engine::Debug::LogError(
            FailureText(std::current_exception(), "ScreenBase::Push of " + GetGameObject()->GetName()));
    }
    // Stored before the animation is tried, because PushedIn takes the callback from this member
    // and may be called directly below.
    m_OnPushInNonPersistent = std::move(onPushIn);
    OnWillPush.Raise();
    // The animator is a separate object that may finish after the screen is gone; the weak
    // reference turns such a late call into nothing.
    const Engine::WeakRef<ScreenBase> self = this;
    if (!PlayTransition(
            slide ? SLIDE_IN : PUSH_IN,
            [self]
            {
                if (ScreenBase* screen = self.Get())
                {
                    screen->PushedIn();
                }
            },
            false))
    {
        PushedIn();
    }
    // If nothing played, PushedIn and the layer's callback have already run by this point;
    // otherwise the event goes out while the animation is still under way.
    if (GetGameObject()->GetName() != TUTORIAL_CHECK)
    {
        EventManager::Raise(GameEvents::CollapseMenuButton());
    }
}

void ScreenBase::PushedIn()
{
    // Set before the hook and the subscribers run, so they already see the screen as pushed.
    m_IsPushed = true;
    try
    {
        OnPushIn();
    }
    catch (...)
    {
        LogFailure("OnPushIn", std::current_exception());
    }
    OnPushed.Raise();
    // Moved out and cleared before the call, so it runs once and a callback that starts another
    // push can store a new one without it being wiped afterwards. The explicit reset is needed
    // because a moved-from std::function may still hold something.
    ScreenCallback callback = std::move(m_OnPushInNonPersistent);
    m_OnPushInNonPersistent = nullptr;
    if (callback)
    {
        callback(this);
    }
    RaiseUIEvent(ON_PUSH);
}

void ScreenBase::Pop(ScreenCallback onPopOut, bool slide)
{
    try
    {
        OnPop();
    }
    catch (...)
    {
        LogFailure("OnPop", std::current_exception());
    }
    // PoppedOut consumes this callback, so it must be in place before either way of reaching that
    // method.
    m_OnPopOutNonPersistent = std::move(onPopOut);
    const Engine::WeakRef<ScreenBase> self = this;
    if (PlayTransition(
            slide ? SLIDE_OUT : POP_OUT,
            [self]
            {
                if (ScreenBase* screen = self.Get())
                {
                    screen->PoppedOut();
                }
            },
            true))
    {
        return;
    }
    PoppedOut();
}

void ScreenBase::PoppedOut()
{
    m_IsPushed = false;
    try
    {
        OnPopOut();
    }
    catch (...)
    {
        LogFailure("OnPopOut", std::current_exception());
    }
    // Raised while the object is still active; OnPopped and the layer's callback come after
    // deactivation and find it switched off.
    RaiseUIEvent(ON_POP);
    GetGameObject()->SetActive(false);
    OnPopped.Raise();
    // Taken out first for the same reason as in PushedIn: the callback may start another pop of
    // this screen.
    ScreenCallback callback = std::move(m_OnPopOutNonPersistent);
    m_OnPopOutNonPersistent = nullptr;
    if (callback)
    {
        callback(this);
    }
}

void ScreenBase::Show(const ScreenInitInfo& screenInitInfo)
{
    // The request carries only the id, so the layer chooses what to push for it. Without a layer
    // the request is dropped with an error.
    if (IScreenHandler* handler = ScreenHandler())
    {
        handler->Push(ScreenID(), screenInitInfo);
        return;
    }
    Engine::Debug::LogError("Screen has no screen handler: " + GetGameObject()->GetName());
}

void ScreenBase::ShowNew(bool isGlobalScreen, const ScreenInitInfo& screenInitInfo)
{
    if (IScreenHandler* handler = ScreenHandler())
    {
        handler->Push(ScreenID(), isGlobalScreen, screenInitInfo);
        return;
    }
    Engine::Debug::LogError("Screen has no screen handler: " + GetGameObject()->GetName());
}

void ScreenBase::PushOver(IScreenPushBackInitializer* pushbackInitializer,
                          const ScreenInitInfo& screenInitInfo)
{
    if (IScreenHandler* handler = ScreenHandler())
    {
        handler->PushOver(pushbackInitializer, ScreenID(), screenInitInfo);
        return;
    }
    Engine::Debug::LogError("Screen has no screen handler: " + GetGameObject()->GetName());
}

void ScreenBase::Close()
{
    TryClose();
}

bool ScreenBase::TryClose()
{
    IScreenHandler* handler = ScreenHandler();
    // Without a layer the pop counts as refused, yet OnClose still runs, so an override must not
    // take its call as proof that the screen is going away.
    const bool accepted = handler != nullptr && handler->Pop(this);
    try
    {
        OnClose();
    }
    catch (...)
    {
        LogFailure("OnClose", std::current_exception());
    }
    return accepted;
}

bool ScreenBase::CanClose() const
{
    // This is only a query: TryClose does not consult it and leaves the decision to the layer's
    // Pop.
    const IScreenHandler* handler = ScreenHandler();
    return handler != nullptr && handler->ActiveScreen() == this && !IsTransitioning();
}

void ScreenBase::OnAndroidBack()
{
    // Goes through the virtual Close, so a subclass that overrides Close changes the back key's
    // effect as well.
    Close();
}
