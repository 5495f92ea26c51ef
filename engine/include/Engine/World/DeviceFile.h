#pragma once
// Device files: the whole device in one JSON file (platform, device and graphics information,
// screen, supported render texture formats, quality levels and settings, target frame rate), so the
// app can play any phone. Load one after making the Runtime and before starting it.
//
//   Engine::World::LoadDeviceFile("content/devices/mid-range-android.json");
//
// Every member is optional (what is left out keeps its value); see content/devices/ for the full
// form. A file that cannot be read, is not JSON, holds a value of the wrong type or an unknown enum
// name is refused whole: an error line naming the file and the member, and nothing changes. An
// unknown member is reported with a warning line and skipped.

#include <string>
#include <string_view>

namespace Engine::World
{
// True when the file was read and applied.
bool LoadDeviceFile(const std::string& path);
// The same for a text already read; sourceName names it in log lines.
bool ApplyDeviceDescription(std::string_view json, std::string_view sourceName);
} // namespace Engine::World
