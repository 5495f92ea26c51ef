#pragma once

// SideButtons: the HUD's column of side buttons (stats, build, the hamburger menu, ...). It slides
// away ("SlideOff") while any shown screen has HideButtons and back ("SlideOn") once none has: the
// layers that list the column call Toggle with the screen at each push and pop. On a map change it
// tells its children (ISideButtonMapChanged), lays itself out again and tells the children that follow
// its layout (ISideButtonRepositioned).
//
//   column->Toggle(screen);      // from ScreenHandler::ButtonsToggle
//
// A column made at run time (a PrefabSlot in the main scene) cannot be named by the layers' scene
// data; with m_AddToLayers set it adds itself, when it wakes, to every layer of the screen manager.

#include "core/AnimationKey.h"
#include "core/EventManager.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace GameEvents
{
struct MapChangedEvent;
}
class ScreenBase;
class UIAnimator;
class VerticalList;

class SideButtons : public Engine::Behaviour
{
public:
    static const AnimationKey SLIDE_ON;
    static const AnimationKey SLIDE_OFF;

    // Takes the screen out of the hiding screens when it is there, else adds it when it has
    // HideButtons. Then plays "SlideOff" while any screen hides the column (unless already in it), or
    // "SlideOn" when none does (unless already in it).
    void Toggle(ScreenBase* screen);
    // Tells the children of a map change, relays the column out, tells the children that follow it.
    void MapChanged();

    std::vector<ScreenBase*> HideScreens() const;
    void SetAnimator(UIAnimator* animator);

    // Registers the component type "SideButtons" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnMapChangedEvent(const GameEvents::MapChangedEvent& e);
    void AddToLayers();

    Engine::WeakRef<UIAnimator> m_Animator;
    Engine::WeakRef<VerticalList> m_VerticalList;
    std::vector<Engine::WeakRef<ScreenBase>> m_HideScreens;
    bool m_AddToLayers = false;
    bool m_AddedToLayers = false;
    EventManager::EventListenerHandle m_MapChangedHandle;
};
