#pragma once

// UIRegistry: the shared registry of UI elements (a TransformRegistryObject) through which UI events
// are raised and heard. Raising an event at a path first plays the event's UI sound through the
// UIAudioLookup, then calls the listeners registered for that event at exactly that path, in the
// order they were added, with the transform registered there (null when none).
//
//   registry->AddEvent("Open", {"Menu", "Store"}, onOpen);
//   registry->PlayEvent("Open", {"Menu", "Store"});     // sound, then onOpen(storeTransform)
//
// A failure of the sound is written to the log ("Failed to play audio event", then the failure) and
// the listeners still run. A listener that throws is not caught here: the failure reaches whoever
// raised the event and the remaining listeners of that raise are not called.

#include "ui/TransformRegistryObject.h"

#include "Engine/WeakRef.h"

namespace Engine::UI
{
class RectTransform;
}
class UIAudioLookup;

class UIRegistry : public TransformRegistryObject
{
public:
    void PlayEvent(const AnimationKey& eventKey, const Path& path) override;
    // Stops the event's sound at the path; listeners are not involved. A failure is logged
    // ("Failed to stop audio event", then the failure).
    void StopEvent(const AnimationKey& eventKey, const Path& path);
    // The transform at the path when it is a UI rectangle, else null (nothing registered also writes
    // the registry's "Trying to get an object not registered: " error).
    Engine::UI::RectTransform* GetRectTransform(const Path& path);

    UIAudioLookup* GetUIAudioLookup() const;
    void SetUIAudioLookup(UIAudioLookup* lookup);

    // Registers the asset type "UIRegistry" and its field for asset files.
    static void RegisterType();

private:
    Engine::WeakRef<UIAudioLookup> m_UIAudioLookup;
};
