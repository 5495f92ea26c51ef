#include "managers/SimManager.h"

void SimManager::AssignManager(const std::string&, int, const std::string&) {}
