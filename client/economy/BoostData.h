#pragma once

// BoostData: how a manager power is shown: its button icon, the icon of the stat it raises and the
// localization id of its target.

#include "Engine/World/Sprite.h"

#include <string>

struct BoostData
{
    Engine::World::Sprite* m_ButtonIcon = nullptr;
    Engine::World::Sprite* m_StatIcon = nullptr;
    std::string m_TargetTextID;
};
