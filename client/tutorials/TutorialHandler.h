#pragma once

// TutorialHandler: the tutorials' own screen layer. Push(tutorialID) makes the tutorial's screen from
// the template its tuning names in "TutorialToUse" (the lookup's "Default" when it names none or one
// the lookup lacks), under the screen area, and pushes it with [tutorialID]; the screen runs the
// tutorial and closes itself, and Pop then destroys it and tells the manager the tutorial finished.
// One tutorial screen at a time: a second Push is refused. While enabled the handler publishes itself
// in its TutorialHandlerReference (the first live handler wins). The screen framework sends the back
// key to the active tutorial screen before any other screen.
//
// The interface's other operations are not supported on this layer and throw std::logic_error.

#include "core/IReference.h"
#include "ui/IScreenHandler.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class Transform;
}
class ScreenBase;
class TutorialBase;
class TutorialHandlerReference;
class TutorialLookup;

class TutorialHandler : public Engine::Behaviour, public IReference<TutorialHandler>, public IScreenHandler
{
public:
    static constexpr const char* TUTORIAL_TO_USE = "TutorialToUse";
    static constexpr const char* DEFAULT = "Default";

    // The reference a TutorialHandlerReference holds: the handler itself.
    TutorialHandler* Reference() const override { return const_cast<TutorialHandler*>(this); }

    // Shows the tutorial's screen; false while a tutorial screen is shown or when no template exists.
    bool Push(const std::string& tutorialID);
    // Pops and destroys the tutorial screen, then TutorialManager::FinishTutorial with its id.
    bool Pop(ScreenBase* screen) override;
    // Cleans and destroys the active tutorial screen without finishing its tutorial.
    void Clear();

    // The tutorial screen currently shown, or null; set by Push, or by hand to route the back key.
    ScreenBase* ActiveScreen() const override;
    void SetActiveScreen(ScreenBase* screen);
    ::TouchBlocker* TouchBlocker() const override;
    bool IsHandlerFor(const ScreenIDObject* screenID) const override;
    void InstantiateScreen(ScreenIDObject* screenID) override;
    bool PushOver(IScreenPushBackInitializer* pushbackInitializer, ScreenIDObject* screenData,
                  ScreenInitInfo screenInitInfo) override;
    bool Push(ScreenIDObject* screenData, bool isGlobalScreen, ScreenInitInfo screenInitInfo) override;
    bool Push(ScreenIDObject* screenData, ScreenInitInfo screenInitInfo) override;

    void SetParts(::TouchBlocker* touchBlocker, TutorialLookup* lookup, Engine::Transform* screenArea,
                  TutorialHandlerReference* reference);

    // Registers the component type "TutorialHandler" for scene and prefab files.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::WeakRef<::TouchBlocker> m_TouchBlocker;
    Engine::WeakRef<TutorialLookup> m_TutorialLookups;
    Engine::WeakRef<Engine::Transform> m_ScreenArea;
    Engine::WeakRef<TutorialHandlerReference> m_TutorialHandlerReference;
    Engine::WeakRef<ScreenBase> m_ActiveScreen;
};
