/*
 * Registers the emoji list asset so that asset files can fill m_Emojis.
 */
#include "simulation/EmojiList.h"

#include "simulation/EmojiData.h"

#include "Engine/ComponentRegistry.h"

void EmojiList::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<EmojiList>("EmojiList").Field("m_Emojis", &EmojiList::m_Emojis);
}
