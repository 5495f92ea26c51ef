#include "world/MapEditorManagerUtils.h"

#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"

#include <utility>

std::string MapEditorManagerUtils::s_ActiveItemId;

bool MapEditorManagerUtils::GetIsMapEditor()
{
    // Without a running SDK there is no current map (worlds built without the game).
    const QSDK::Plugin* plugin = QSDK::Plugin::ExistingInstance();
    if (plugin == nullptr || !plugin->IsInitialized())
        return false;
    return MapsTuning::CurrentMapTuningID() == MAP_EDITOR_TUNING_ID;
}

const std::string& MapEditorManagerUtils::GetActiveItemId()
{
    return s_ActiveItemId;
}

void MapEditorManagerUtils::SetActiveItemId(std::string itemId)
{
    s_ActiveItemId = std::move(itemId);
}
