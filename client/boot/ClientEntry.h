#pragma once

namespace Marquee
{
// The name under which the client's process start-up is registered with the engine.
inline constexpr const char* ProcessStartupHookName = "Marquee.ProcessStartup";

// Registers the client's start-up hooks with the engine: the common library's and the SDK bridge's
// configuration loads, then the client's process start-up (all run before the first scene loads,
// in that order). The app calls it once before Runtime::Start; calling it again replaces them.
void RegisterClient();
} // namespace Marquee
