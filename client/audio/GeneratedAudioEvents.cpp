/*
 * Expands the sound list into a constant table, one row per name, and hands out a view of it.
 */
#include "audio/GeneratedAudioEvents.h"

#include <array>

namespace
{
#define MARQUEE_AUDIO_EVENT_ENTRY(name, path, fade)                                                          \
    GeneratedAudioEvents::Entry{#name, path, fade, &GeneratedAudioEvents::name},
constexpr std::array kEntries = {MARQUEE_GENERATED_AUDIO_EVENTS(MARQUEE_AUDIO_EVENT_ENTRY)};
#undef MARQUEE_AUDIO_EVENT_ENTRY
// The table's size is deduced from the list, so a changed list needs COUNT changed too.
static_assert(kEntries.size() == GeneratedAudioEvents::COUNT, "the audio project maps 173 sound names");
} // namespace

std::span<const GeneratedAudioEvents::Entry> GeneratedAudioEvents::Entries()
{
    return kEntries;
}
