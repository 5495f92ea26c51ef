#include "economy/GoldDropManager.h"

#include "tuning/detail/Documents.h"

void GoldDropManager::Initialize()
{
    QSDK::JSONNode game = TuningDetail::Tuning("game");
    s_IsEnabled = game.HasKey("DropCardActive") && game.Get("DropCardActive").GetBool();
}
