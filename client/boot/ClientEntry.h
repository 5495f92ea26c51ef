#pragma once

namespace Marquee
{
// The name under which the client's process start-up is registered with the engine.
inline constexpr const char* ProcessStartupHookName = "Marquee.ProcessStartup";

// Registers the client's process start-up with the engine (a hook run before the first scene
// loads); the app calls it once before Runtime::Start. Calling it again replaces the registration.
void RegisterClient();
} // namespace Marquee
