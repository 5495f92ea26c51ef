#include "boot/GameManager.h"

#include "Engine/WeakRef.h"

namespace
{
// A weak reference, so that the instance reads null once its object is destroyed (a test
// runtime that ends takes it along).
Engine::WeakRef<GameManager> s_Instance;
} // namespace

GameManager* GameManager::Instance()
{
    return s_Instance.Get();
}

QSDK::JSONNode GameManager::GetTuning(std::string_view rootName)
{
    return QSDK::JSONNode::GetJSONTuningRoot(rootName);
}

QSDK::JSONNode GameManager::GetTeamDoc() const
{
    return QSDK::JSONNode::GetJSONDocRoot(TEAM_DOC_TYPE, mLoadedTeamId);
}

void GameManager::Awake()
{
    if (Instance() == nullptr)
    {
        s_Instance = this;
    }
}
