/*
 * Waits a single frame and then finishes, loading nothing itself.
 */
#include "managers/TipsManager.h"

Engine::Coroutine TipsManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}
