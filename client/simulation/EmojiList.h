#pragma once

// EmojiList: the emojis of a map (SimManager::m_Emojis).

#include "Engine/DataAsset.h"
#include "Engine/WeakRef.h"

#include <vector>

class EmojiData;

class EmojiList : public Engine::DataAsset
{
public:
    // Registers the asset type "EmojiList" and its fields for asset files.
    static void RegisterType();

    std::vector<Engine::WeakRef<EmojiData>> m_Emojis;
};
