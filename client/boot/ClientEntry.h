#pragma once

namespace Marquee
{
// Registers the client's process start-up with the engine; the app calls it once before the
// first frame.
void RegisterClient();
} // namespace Marquee
