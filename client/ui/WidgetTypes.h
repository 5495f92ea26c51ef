#pragma once

// The widgets' component and asset types in the engine's registry: layout lists and grids, dynamic
// lists, the item pools and every list type over them, page-snapping scroll views, buttons, toggles
// and tabs, tooltips, bars and panels, the UI visual effects and the screen-shape adapters, with the
// methods scene files bind to their events ("OnScroll", "OnPress", "OnClick", "Close"). Idempotent;
// the client entry calls it at start-up and tests in their set-up.

void RegisterWidgetTypes();

// Names the render layer the models in the UI are drawn on (layer 8 "MeshRenderer", MeshWidget's
// layerFilter) in the current runtime's layer table, unless the project has named it already.
// RegisterWidgetTypes adds it as a start-up hook before the first scene of every runtime.
void NameWidgetLayers();
