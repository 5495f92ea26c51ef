#include "tutorials/TipsManager.h"

#include "boot/GameManager.h"
#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"

Engine::Coroutine TipsManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}

bool TipsManager::ShowToggle()
{
    const GameManager* game = GameManager::Instance();
    if (game == nullptr || !game->BootflowComplete)
        return false;
    const QSDK::JSONNode tips = GameDocuments::GetTuning("tips");
    if (!tips.IsObject())
        return false;
    return !tips.HasKey("Enabled") || (tips.Get("Enabled").IsBool() && tips.Get("Enabled").GetBool());
}
