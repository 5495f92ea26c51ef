#pragma once

// StationConstructedToaster: the toast shown when a station's construction ends (the construction
// manager instantiates it under the screen manager and plays it); a TextPopToaster.

#include "ui/TextPopToaster.h"

class StationConstructedToaster final : public TextPopToaster
{
public:
    // Registers the component type "StationConstructedToaster" and its fields for prefab files.
    static void RegisterType();
};
