#include "tutorials/TipsManager.h"

Engine::Coroutine TipsManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}
