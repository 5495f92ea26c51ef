#pragma once

// TutorialHandlerReference: the asset through which the live TutorialHandler is reached from other
// scenes; its Reference is null while no handler has registered.
//
//   {"type": "TutorialHandlerReference"}

#include "core/ReferenceHolderObject.h"
#include "tutorials/TutorialHandler.h"

class TutorialHandlerReference : public ReferenceHolderObject<TutorialHandler>
{
public:
    // Registers the asset type "TutorialHandlerReference" for asset files.
    static void RegisterType();
};
