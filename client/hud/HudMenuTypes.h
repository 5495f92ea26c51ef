#pragma once

// The HUD's menus, buttons, counters and the screens behind them (stats, options, notification
// prompt), for scene and prefab files. Called by RegisterUITypes.
void RegisterHudMenuTypes();
