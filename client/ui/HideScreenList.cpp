/*
 * Keeps a list of weak screen references in toggle order, pruning dead ones on each toggle, while
 * Live only skips them.
 */
#include "ui/HideScreenList.h"

#include "ui/ScreenBase.h"

#include <algorithm>

void HideScreenList::Toggle(std::vector<Engine::WeakRef<ScreenBase>>& list, ScreenBase* screen, bool hides)
{
    std::erase_if(list, [](const Engine::WeakRef<ScreenBase>& held) { return held.Get() == nullptr; });
    const auto held =
        std::find_if(list.begin(), list.end(),
                     [screen](const Engine::WeakRef<ScreenBase>& entry) { return entry.Get() == screen; });
    if (held != list.end())
    {
        // Removal ignores the flag, so a screen whose flag changed since it was added still leaves
        // the list.
        list.erase(held);
    }
    else if (hides)
    {
        list.emplace_back(screen);
    }
}

std::vector<ScreenBase*> HideScreenList::Live(const std::vector<Engine::WeakRef<ScreenBase>>& list)
{
    std::vector<ScreenBase*> live;
    for (const Engine::WeakRef<ScreenBase>& entry : list)
    {
        if (ScreenBase* screen = entry.Get())
        {
            live.push_back(screen);
        }
    }
    return live;
}
