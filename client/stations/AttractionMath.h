#pragma once

// AttractionMath: small geometry the attraction stations share.
//
//   pin->SetRotation(AttractionMath::UpTowards(direction));   // the pin falls along `direction`

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"

namespace AttractionMath
{
// The shortest rotation that turns the up axis onto `direction` (identity for a zero direction; a
// half turn about x for straight down).
Engine::Quaternion UpTowards(Engine::Vector3 direction);
} // namespace AttractionMath
