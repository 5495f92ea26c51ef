#pragma once

// DebugMenuData: the content of the developer menu, a component beside the DebugMenu panel. The panel
// calls BuildDebugMenu each time it is switched on; a content class replaces MenuLists with freshly built
// tabs there.

#include "Engine/Behaviour.h"

#include <vector>

#include "devtools/DebugMenuList.h"

class DebugMenuData : public Engine::Behaviour
{
public:
    virtual void BuildDebugMenu() {}

    std::vector<DebugMenuList> MenuLists;
};
