#include "managers/SimManager.h"

namespace
{
SimManager* s_Instance = nullptr;
}

SimManager::SimManager()
{
    s_Instance = this;
}

SimManager::~SimManager()
{
    if (s_Instance == this)
        s_Instance = nullptr;
}

SimManager* SimManager::Instance()
{
    return s_Instance;
}

void SimManager::AssignManager(const std::string&, int, const std::string&) {}
