#pragma once

// The complete types that registering the station base's fields (Station::RegisterFields) needs; the
// attraction stations include it in the source that registers their type.

#include "simulation/EmojiData.h"
#include "stations/Waypoint.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIRegister.h"
#include "world/CameraFocus.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/TextMesh.h"
