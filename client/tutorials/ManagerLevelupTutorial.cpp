/*
 * Walks the player through a duplicate manager reward and a promotion, reusing the menu and gacha
 * steps of ManagerMenuTutorial. The steps here mostly wait for something on the reward screen,
 * found by registry path or reported by a UI event, and then show the popup. During the duplicate
 * animation the close button and touches are held back, and both must be given back before the
 * popup.
 */
#include "tutorials/ManagerLevelupTutorial.h"

#include "tutorials/TutorialPopup.h"

#include "managers/ManagerReward.h"
#include "ui/AnimatedButton.h"
#include "ui/Fade.h"
#include "ui/ScreenIDObject.h"
#include "ui/TouchBlocker.h"
#include "ui/UIAnimator.h"
#include "ui/UIRegister.h"
#include "ui/UIRegistry.h"
#include "world/CameraHandlerReference.h"


#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/UI/Image.h"

// WaitForDuplicateAnimation uses this one path both to wait for the button and to fetch it, so the
// two cannot drift apart.
TutorialStep::RegistryPath ManagerLevelupTutorial::CloseButtonPath()
{
    return {AnimationKey("Menu"), AnimationKey("Gacha"), AnimationKey("ManagerReward"),
            AnimationKey("Button"), AnimationKey("Close")};
}

const TutorialBase::CustomStepTable& ManagerLevelupTutorial::CustomSteps() const
{
    // This table is returned in place of the parent's, not merged with it, so inherited steps such
    // as WaitForListToShow have to be listed again to be found.
    static const CustomStepTable table = {
        {"CheckToOpenMenuButtons",
         [](TutorialBase& t) { return static_cast<ManagerLevelupTutorial&>(t).CheckToOpenMenuButtons(); }},
        {"WaitForListToShow",
         [](TutorialBase& t) { return static_cast<ManagerLevelupTutorial&>(t).WaitForListToShow(); }},
        {"WaitForGacha",
         [](TutorialBase& t) { return static_cast<ManagerLevelupTutorial&>(t).WaitForGacha(false); }},
        {"WaitForDuplicateAnimation",
         [](TutorialBase& t) { return static_cast<ManagerLevelupTutorial&>(t).WaitForDuplicateAnimation(); }},
        {"WaitForPromote",
         [](TutorialBase& t) { return static_cast<ManagerLevelupTutorial&>(t).WaitForPromote(); }},
    };
    return table;
}

Engine::Coroutine ManagerLevelupTutorial::CheckToOpenMenuButtons()
{
    if (MenuButtonsOpen())
        SetToSkipStep(false);
    else
        co_await DoPopup();
}

Engine::Coroutine ManagerLevelupTutorial::WaitForDuplicateAnimation()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    // Copied before the first wait, because the current step may be a different one by the time
    // the path is needed.
    const std::optional<TutorialStep::RegistryPath> donePath = current->WaitForScreenPop();
    Engine::WeakRef<ManagerLevelupTutorial> self(this);
    co_await Engine::WaitUntil{[self]
                               {
                                   ManagerLevelupTutorial* tutorial = self.Get();
                                   UIRegistry* registry =
                                       tutorial != nullptr ? tutorial->GetUIRegistry() : nullptr;
                                   // A missing tutorial or registry also ends the wait, since the
                                   // button could then not appear and the step would hang.
                                   return registry == nullptr || registry->HasObject(CloseButtonPath());
                               }};
    const TutorialStep::RegistryPath closePath = CloseButtonPath();
    UIRegistry* registry = GetUIRegistry();
    // Checked again because the wait can also end without the button; close is then null and the
    // steps below pass over it.
    Engine::Transform* close =
        registry != nullptr && registry->HasObject(closePath) ? registry->GetObject(closePath) : nullptr;
    // The button is the registered element or its parent.
    AnimatedButton* found =
        close != nullptr ? close->GetGameObject()->GetComponent<AnimatedButton>() : nullptr;
    Engine::Transform* parent = close != nullptr ? close->GetParent() : nullptr;
    // The element's own component wins; the parent is tried when it has none.
    if (found == nullptr && parent != nullptr)
        found = parent->GetGameObject()->GetComponent<AnimatedButton>();
    // Held weakly because the reward screen can destroy the button while the animation plays.
    Engine::WeakRef<AnimatedButton> button(found);
    // Disabled before the event is awaited, so the player cannot close the card halfway through
    // the animation.
    if (AnimatedButton* pressable = button.Get())
        pressable->SetInteractive(false, false);
    // Paired with the release below under the same TUTORIAL key. A new early return between the
    // two would leave touches blocked.
    TouchBlockerLock(TUTORIAL);
    // The step's "WaitForScreenPop" value serves here as the place to listen for the event; no
    // screen has to close.
    if (donePath)
        co_await WaitForUIEvent(ManagerReward::DUPLICATE_COMPLETE, *donePath);
    else
        Engine::Debug::LogWarning(Describe() +
                                  ": the step names no \"WaitForScreenPop\"; the animation is not awaited");
    // Asked for again after the wait; a button destroyed meanwhile is skipped, and the touch lock
    // is still released.
    if (AnimatedButton* pressable = button.Get())
        pressable->SetInteractive(true, false);
    TouchBlockerRelease(TUTORIAL);
    co_await DoPopup();
}

Engine::Coroutine ManagerLevelupTutorial::WaitForPromote()
{
    const TutorialStep* current = CurrentStep();
    if (current == nullptr)
        co_return;
    // As with the duplicate animation, the path tells where to listen. Without one the popup
    // follows at once, after a warning.
    if (const auto path = current->WaitForScreenPop())
        co_await WaitForUIEvent(ManagerReward::PROMOTE_COMPLETE, *path);
    else
        Engine::Debug::LogWarning(Describe() +
                                  ": the step names no \"WaitForScreenPop\"; the promotion is not awaited");
    co_await DoPopup();
}

void ManagerLevelupTutorial::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<ManagerLevelupTutorial>("ManagerLevelupTutorial");
    RegisterTutorialFields(builder);
}
