#pragma once
// LayerMask: names of the 32 object layers and masks made of them (a game object's layer is
// GameObject::GetLayer; ray casts and camera culling take masks with bit 1 << layer set).
//
//   int layer = Engine::World::LayerMask::NameToLayer("UI");           // 5, or -1 for an unknown name
//   int mask = Engine::World::LayerMask::GetMask({"Default", "Water"}); // (1 << 0) | (1 << 4)
//
// Defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast" (left out of the default ray cast
// mask), 4 "Water", 5 "UI"; the others are unnamed until SetLayerName. Reset by each new Runtime.

#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine::World
{
class LayerMask
{
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;

    // -1 (and an error line) for an unknown or empty name.
    static int NameToLayer(std::string_view name);
    // Empty text for an unnamed layer or one outside 0 to 31.
    static std::string LayerToName(int layer);
    // The bits of the named layers; an unknown name adds nothing (with the error line above).
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (0 to 31); an empty name unnames it. Refused with an error line outside the range.
    static void SetLayerName(int layer, std::string name);
    // Whether the layer's bit is set in the mask; false for a layer outside 0 to 31.
    static bool Contains(int mask, int layer);
};
} // namespace Engine::World
