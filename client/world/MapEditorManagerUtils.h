#pragma once

// MapEditorManagerUtils: questions about the custom-map editor that other areas ask. Class-wide;
// main thread only.

#include <string>

class MapEditorManagerUtils
{
public:
    static constexpr const char* MAP_EDITOR_TUNING_ID = "Map_Custom";

    MapEditorManagerUtils() = delete;

    // The current map's tuning id is "Map_Custom" (false while no map is current).
    static bool GetIsMapEditor();
    // The id of the item being edited ("" when none); the editor sets it.
    static const std::string& GetActiveItemId();
    static void SetActiveItemId(std::string itemId);

private:
    static std::string s_ActiveItemId;
};
