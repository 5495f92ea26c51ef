#pragma once

// LoadingScreenTipsToaster: the tips toast of the loading screen. It refreshes for its configured
// context (index 0, no delay) when it starts and whenever the map loader shows the loading screen for
// a map switch (LoadScreenRefresh).
//
//   LoadingScreenTipsToaster::LoadScreenRefresh();   // every active loading-screen toast

#include "tutorials/TipsToaster.h"

class LoadingScreenTipsToaster final : public TipsToaster
{
public:
    static void LoadScreenRefresh();

    // Registers the component type "LoadingScreenTipsToaster" and its fields and click method.
    static void RegisterType();

protected:
    void Start() override;
};
