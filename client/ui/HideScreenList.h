#pragma once

// HideScreenList: the list of shown screens that hide a HUD element (the currency header, a column of
// side buttons), kept by the element. A toggle takes out a screen the list holds and adds one it does
// not hold when the screen has the element's flag, so the toggles at a screen's push and at its pop
// cancel out. Destroyed screens drop out of the list.

#include "Engine/WeakRef.h"

#include <vector>

class ScreenBase;

class HideScreenList
{
public:
    HideScreenList() = delete;
    static void Toggle(std::vector<Engine::WeakRef<ScreenBase>>& list, ScreenBase* screen, bool hides);
    static std::vector<ScreenBase*> Live(const std::vector<Engine::WeakRef<ScreenBase>>& list);
};
