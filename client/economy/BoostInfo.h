#pragma once

// BoostInfo: how a boost is shown (icon, multiplier, duration and texts), from tuning "boosts". Every
// screen that shows a boost takes it from BoostManager::GetBoostInfo.

#include "Engine/World/Sprite.h"

#include <cstdint>
#include <string>

struct BoostInfo
{
    // The icon, or null when the sprite lookup has none under either section's name.
    Engine::World::Sprite* Icon = nullptr;
    std::string IconKey;
    double Multiplier = 0.0;
    // The multiplier as decimal text and "x": 2 -> "2x", 1.5 -> "1.5x".
    std::string MultiplierText;
    // Minutes, as tuning gives them.
    int64_t Timer = 0;
    std::string TimerText;
    // The tuning section the boost was found in last.
    std::string BoostType;
};
