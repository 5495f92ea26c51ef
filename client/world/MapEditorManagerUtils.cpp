#include "world/MapEditorManagerUtils.h"

#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"

#include <utility>

std::string MapEditorManagerUtils::s_ActiveItemId;

bool MapEditorManagerUtils::GetIsMapEditor()
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    return map != nullptr && map->MapTuningID() == MAP_EDITOR_TUNING_ID;
}

const std::string& MapEditorManagerUtils::GetActiveItemId()
{
    return s_ActiveItemId;
}

void MapEditorManagerUtils::SetActiveItemId(std::string itemId)
{
    s_ActiveItemId = std::move(itemId);
}
