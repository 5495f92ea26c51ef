#pragma once

// The complete types of the fields that Station::RegisterFields and Line::RegisterFields list, for the
// sources that register a station or line type (the registry needs them to read and copy the fields).

#include "simulation/EmojiData.h"
#include "stations/Station.h"
#include "stations/Waypoint.h"
#include "ui/ActiveToggler.h"
#include "ui/ScreenIDObject.h"
#include "ui/UIRegister.h"
#include "world/CameraFocus.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/TextMesh.h"
