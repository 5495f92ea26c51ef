#pragma once

// MapEditorManagerUtils: questions about the custom-map editor that other areas ask (stations on every
// map, the HUD). Class-wide, so that it answers on every map, also where no editor scene is loaded;
// main thread only.

#include <string>

class MapEditorManagerUtils
{
public:
    static constexpr const char* MAP_EDITOR_TUNING_ID = "Map_Custom";

    MapEditorManagerUtils() = delete;

    // The script's current map has the tuning id "Map_Custom" (asked afresh at each call; false
    // without a running SDK).
    static bool GetIsMapEditor();
    // The id of the item being edited ("" when none); the editor sets it.
    static const std::string& GetActiveItemId();
    static void SetActiveItemId(std::string itemId);

private:
    static std::string s_ActiveItemId;
};
