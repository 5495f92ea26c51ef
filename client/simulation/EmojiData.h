#pragma once

// EmojiData: one emoji of the bubble above a person or a car: its pictures, how long it shows, the
// chance that it shows when asked, the wait between two film emojis and the film genre it belongs
// to. Timer, enabled flag, chance and wait come from tuning "gameplay" -> "emoji" -> placement id at
// map set-up.

#include "stations/Theater.h"

#include "Engine/DataAsset.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"
#include "Engine/World/Sprite.h"

#include <string>
#include <vector>

class EmojiData : public Engine::DataAsset
{
public:
    // A uniformly random picture; null without pictures.
    Engine::World::Sprite* GetSprite() const;
    // Uniform between m_WaitRange x and y, both included.
    float GetWaitTime() const;

    // Registers the asset type "EmojiData" and its fields for asset files.
    static void RegisterType();

    std::string m_PlacementID;
    std::vector<Engine::WeakRef<Engine::World::Sprite>> m_Sprites;
    float m_Timer = 2.0f;
    bool m_IsEnabled = true;
    float m_Chance = 1.0f;
    Engine::Vector2 m_WaitRange;
    Theater::EMovieGenre m_MovieGenre = Theater::EMovieGenre::None;
};
