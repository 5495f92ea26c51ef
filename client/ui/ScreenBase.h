#pragma once

// ScreenBase: the base of every screen, popup, presentation and tutorial screen. A screen lives under
// one screen layer (IScreenHandler), which decides when it is pushed and popped; the screen carries
// out its own half of each transition: it activates or deactivates its object, reads its init info
// (OnPush), plays "PushIn"/"SlideIn" or "PopOut"/"SlideOut" on its UIAnimator, raises "OnPush" and
// "OnPop" on its UIRegister, calls the subclass hooks in a fixed order and reports back to the layer
// through one-shot callbacks. Callers never push a screen directly: they go through its
// ScreenIDObject or through ScreenManager.
//
//   Push: activate, OnPush(info), OnWillPush, play the push animation (or finish at once), then
//         GameEvents::CollapseMenuButton (not for the object "Tutorial PopupNew").
//   End of push: IsPushed, OnPushIn, OnPushed, the layer's callback, "OnPush".
//   Pop: OnPop, play the pop animation (or finish at once).
//   End of pop: not IsPushed, OnPopOut, "OnPop", deactivate, OnPopped, the layer's callback.
//
// Failures of the screen's own code (its hooks, its subscribers, the listeners of its animations' UI
// events) are logged and never stop a transition half-way: the layer's callback always runs, so no
// touch lock of the layer stays held. The screen registers itself in its id when its layer takes it
// (SetReference) and withdraws exactly that registration when it is destroyed.

#include "core/AnimationKey.h"
#include "core/IReference.h"
#include "ui/ScreenInitInfo.h"

#include "Engine/Behaviour.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Event.h"
#include "Engine/WeakRef.h"

#include <exception>
#include <functional>
#include <string>

class IScreenHandler;
class IScreenPushBackInitializer;
class ScreenIDObject;
class UIAnimator;
class UIRegister;

class ScreenBase : public Engine::Behaviour, public IReference<ScreenBase>
{
public:
    using ScreenCallback = std::function<void(ScreenBase*)>;

    static constexpr const char* TUTORIAL_CHECK = "Tutorial PopupNew";
    static const AnimationKey PUSH_IN;
    static const AnimationKey POP_OUT;
    static const AnimationKey SLIDE_IN;
    static const AnimationKey SLIDE_OUT;
    static const AnimationKey ON_PUSH;
    static const AnimationKey ON_POP;

    // Subscribers: once per push after OnPush and before the push animation; once per push when fully
    // pushed in; once per pop after the object has been deactivated.
    Engine::Event<> OnWillPush;
    Engine::Event<> OnPushed;
    Engine::Event<> OnPopped;

    // The reference registered in the id: the screen itself.
    ScreenBase* Reference() const override { return const_cast<ScreenBase*>(this); }

    virtual ScreenIDObject* ScreenID() const;
    void SetScreenID(ScreenIDObject* screenID);
    UIAnimator* ScreenAnimator() const;
    void SetScreenAnimator(UIAnimator* animator);
    ::UIRegister* UIRegister() const;
    void SetUIRegister(::UIRegister* entry);
    IScreenHandler* ScreenHandler() const;

    bool IsPushed() const { return m_IsPushed; }
    // The screen has an animator that is playing a state.
    bool IsTransitioning() const;

    bool ShowFade() const { return m_ShowFade; }
    bool DisableFadeTouchBlock() const { return m_DisableFadeTouchBlock; }
    bool FadeDismiss() const { return m_FadeDismiss; }
    bool HideHeader() const { return m_HideHeader; }
    bool HideButtons() const { return m_HideButtons; }
    void SetShowFade(bool on) { m_ShowFade = on; }
    void SetDisableFadeTouchBlock(bool on) { m_DisableFadeTouchBlock = on; }
    void SetFadeDismiss(bool on) { m_FadeDismiss = on; }
    void SetHideHeader(bool on) { m_HideHeader = on; }
    void SetHideButtons(bool on) { m_HideButtons = on; }

    // Binds the screen to its layer and registers it in its id; a second binding is refused with the
    // error "Screen handler already set: " + the object's name.
    virtual void SetReference(IScreenHandler* screenHandler);
    virtual void UnsetReference();

    // The layer's side of the lifecycle (called by the layer only).
    virtual void Push(ScreenCallback onPushIn, bool slide, const ScreenInitInfo& screenInitInfo);
    virtual void PushedIn();
    virtual void Pop(ScreenCallback onPopOut, bool slide);
    virtual void PoppedOut();

    // Asks the layer to push this screen's id (its back stack cleared first); with the flag.
    virtual void Show(const ScreenInitInfo& screenInitInfo = {});
    virtual void ShowNew(bool isGlobalScreen, const ScreenInitInfo& screenInitInfo = {});
    // Asks the layer to push this screen over the current one, keeping a way back.
    virtual void PushOver(IScreenPushBackInitializer* pushbackInitializer,
                          const ScreenInitInfo& screenInitInfo = {});
    // Asks the layer to pop this screen, then OnClose (whether or not the layer accepted).
    virtual void Close();
    // As Close, answering whether the layer accepted the pop.
    bool TryClose();
    // Whether the layer would accept a pop of this screen now (it is the layer's active screen and is
    // not animating).
    bool CanClose() const;
    // The device's back key while this screen is on top: Close.
    virtual void OnAndroidBack();

    // Registers the fields every screen type shares (ScreenID, animator, register, flags).
    template <class T> static Engine::TypeBuilder<T>& RegisterScreenFields(Engine::TypeBuilder<T>&& builder)
    {
        return RegisterScreenFields(builder);
    }
    template <class T> static Engine::TypeBuilder<T>& RegisterScreenFields(Engine::TypeBuilder<T>& builder)
    {
        return builder.Field("m_ScreenID", &ScreenBase::m_ScreenID)
            .Field("m_ScreenAnimator", &ScreenBase::m_ScreenAnimator)
            .Field("m_UIRegister", &ScreenBase::m_UIRegister)
            .Field("m_ShowFade", &ScreenBase::m_ShowFade)
            .Field("m_DisableFadeTouchBlock", &ScreenBase::m_DisableFadeTouchBlock)
            .Field("m_FadeDismiss", &ScreenBase::m_FadeDismiss)
            .Field("m_HideHeader", &ScreenBase::m_HideHeader)
            .Field("m_HideButtons", &ScreenBase::m_HideButtons);
    }

protected:
    // The older transition components call the end hooks themselves.
    friend class ScreenCurveAnimator;

    ScreenBase() = default;

    // Every screen reads its init info and prepares its content here.
    virtual void OnPush(const ScreenInitInfo& screenInitInfo) = 0;
    // The push animation has ended.
    virtual void OnPushIn() {}
    // A pop begins.
    virtual void OnPop() {}
    // The pop animation has ended; overrides call the base.
    virtual void OnPopOut() {}
    virtual void OnClose() {}
    // Overrides call the base.
    void OnDestroy() override;

    // Logs a failure of the screen's own code without stopping the transition.
    void LogFailure(const char* where, std::exception_ptr failure) const;

private:
    // Plays the key with the given finish; false when nothing plays (no animator, inactive, no state,
    // or a listener of the key's UI event failed, which is logged).
    bool PlayTransition(const AnimationKey& key, std::function<void()> finished, bool requireState);
    void RaiseUIEvent(const AnimationKey& key);

    Engine::WeakRef<ScreenIDObject> m_ScreenID;
    bool m_Registered = false;
    Engine::WeakRef<UIAnimator> m_ScreenAnimator;
    bool m_IsPushed = false;
    Engine::WeakRef<::UIRegister> m_UIRegister;
    bool m_ShowFade = false;
    bool m_DisableFadeTouchBlock = false;
    bool m_FadeDismiss = false;
    bool m_HideHeader = false;
    bool m_HideButtons = false;
    ScreenCallback m_OnPushInNonPersistent;
    ScreenCallback m_OnPopOutNonPersistent;
    IScreenHandler* m_ScreenHandler = nullptr;
    Engine::WeakRef<Engine::Object> m_ScreenHandlerObject;
    bool m_HandlerIsObject = false;
};
