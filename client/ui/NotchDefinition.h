#pragma once

// NotchDefinition: which screen edge to keep clear of a notch or rounded corners, and the unsafe
// strip along it, measured from the device's safe area (pixels, y up from the bottom).
//
//   {"type": "NotchDefinition", "fields": {"m_Location": "Top"}}
//
// With W x H the screen and S the safe area:
//   Top     On: S.y + S.height != H   Dimensions (0, H - (S.y + S.height))
//   Bottom  On: S.y > 0               Dimensions (0, -S.y)
//   Left    On: S.x > 0               Dimensions (-S.x, 0)
//   Right   On: S.x + S.width != W    Dimensions (W - (S.x + S.width), 0)
// The top and right strips are positive, the bottom and left ones negative; a device without a strip
// at the edge answers false and (0, 0).

#include "Engine/DataAsset.h"
#include "Engine/UI/UIEnumField.h"
#include "Engine/Vector2.h"

class NotchDefinition final : public Engine::DataAsset
{
public:
    enum class Location
    {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
    };

    // Whether the device has an unsafe strip at this edge.
    bool On() const;
    // The strip in pixels, signed by edge.
    Engine::Vector2 Dimensions() const;

    // Registers the asset type "NotchDefinition" and its field for asset files.
    static void RegisterType();

    Location m_Location = Location::Top;
};

ENGINE_UI_ENUM_FIELD(NotchDefinition::Location, {0, "Top"}, {1, "Bottom"}, {2, "Left"}, {3, "Right"})
