/*
 * Draws a random picture and a random wait from an emoji asset's tuned values. The draws change
 * nothing in the asset, so people and cars can share one.
 */
#include "simulation/EmojiData.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"
#include "Engine/World/Sprite.h"

Engine::World::Sprite* EmojiData::GetSprite() const
{
    if (m_Sprites.empty())
        return nullptr;
    // The index relies on the integer Range leaving out its upper bound: three pictures give 0, 1
    // or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(m_Sprites.size()));
    return m_Sprites[static_cast<std::size_t>(index)].Get();
}

float EmojiData::GetWaitTime() const
{
    return Engine::Random::Range(m_WaitRange.x, m_WaitRange.y);
}

void EmojiData::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<EmojiData>("EmojiData")
        .Field("m_PlacementID", &EmojiData::m_PlacementID)
        .Field("m_Sprites", &EmojiData::m_Sprites)
        .Field("m_Timer", &EmojiData::m_Timer)
        .Field("m_IsEnabled", &EmojiData::m_IsEnabled)
        .Field("m_Chance", &EmojiData::m_Chance)
        .Field("m_WaitRange", &EmojiData::m_WaitRange)
        .Field("m_MovieGenre", &EmojiData::m_MovieGenre);
}
