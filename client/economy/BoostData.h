#pragma once

// BoostData: how a manager power is shown: its button icon, the icon of the stat it raises and the
// localization id of its target. An entry of BoostLookup.

#include "Engine/FieldTraits.h"
#include "Engine/Sprite.h"
#include "Engine/WeakRef.h"

#include <string>

struct BoostData
{
    Engine::WeakRef<Engine::Sprite> m_ButtonIcon;
    Engine::WeakRef<Engine::Sprite> m_StatIcon;
    std::string m_TargetTextID;
};

ENGINE_STRUCT_FIELDS(BoostData)
