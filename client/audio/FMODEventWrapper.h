#pragma once

// Vantor::FMODEventWrapper: the game's one handle on one event of the audio project, addressed by
// path ("event:/Interface/ButtonClaim", or "snapshot:/PosterDuck" for a mixer snapshot). It looks
// the event up at its first play and keeps the description, keeps the current instance, and decides
// whether a play reuses that instance or starts a new one:
//   - a one-shot event (it ends by itself) gets a fresh instance at every play; the earlier one is
//     released and plays on to its end, so plays overlap and Stop reaches only the latest;
//   - any other event (loops, music, ambience, snapshots) keeps one instance: a play while it runs
//     starts it again; a new instance is made only once the middleware has freed the old one.
//
//   Vantor::FMODEventWrapper music("event:/Music/Gameplay");
//   music.AllowFadeout = true;
//   music.Play();                         // looks the path up once, starts the instance
//   music.Stop();                         // fades out as the audio project defines, then frees itself
//   voice.PlayWithParams(parameters);     // parameters set between creating and starting
//
// An unknown path logs the middleware's event-not-found error at every play and plays nothing; an
// empty path plays nothing silently. Results of the middleware's instance calls are not inspected.
// Main thread only.

#include "vantor/FMODParameter.h"

#include "Engine/Audio/EventDescription.h"
#include "Engine/Audio/EventInstance.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Vantor
{
class FMODEventWrapper
{
public:
    explicit FMODEventWrapper(std::string eventName, bool allowFadeout = false);

    FMODEventWrapper& Play();
    // preStartCB runs between creating the instance and starting it (may be empty).
    FMODEventWrapper& Play(const std::function<void()>& preStartCB);
    // Sets every parameter on the instance, in order, before it starts.
    FMODEventWrapper& PlayWithParams(std::span<const FMODParameter> parameters);
    // Stops the current instance (with fade-out when AllowFadeout, else at once) and releases it. The
    // handle is kept: it reads valid while a released instance fades out.
    void Stop();

    // Whether the path names a mixer snapshot (it begins with "snapshot", letters in any case).
    static bool IsSnapshotPath(std::string_view path);

    std::string Event;
    Engine::Audio::EventDescription eventDescription;
    Engine::Audio::EventInstance instance;
    bool AllowFadeout = false;

private:
    // Throws Engine::Audio::EventNotFoundException for an unknown path.
    void Lookup();
    void SetParameterInternal(std::string_view name, float value);
};
} // namespace Vantor
