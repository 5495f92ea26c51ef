#pragma once

// ManagerLookups: the reads the manager widgets share: a sprite or a rarity asset from the tables a
// widget holds (null when the table or the entry is missing), blank station ids, and the numbers the
// cards print ("F1": one decimal; the general form: as few digits as the value needs).

#include "tuning/MapsTuning.h"

#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class Sprite;
}
class Rarity;
class RarityLookup;
class SpriteLookup;

class ManagerLookups final
{
public:
    static Engine::Sprite* SpriteOf(const Engine::WeakRef<SpriteLookup>& lookup, const std::string& key);
    static Rarity* RarityOf(const Engine::WeakRef<RarityLookup>& lookup, const MapsTuning::Manager& manager);
    static bool IsBlank(const std::string& text);
    static std::string F1(double value);
    static std::string General(double value);
};
