#pragma once
// The main thread's identity: the thread that created the current Runtime (or, with no runtime,
// the first thread that asked). Calls that must run on the main thread check IsMainThread() and
// refuse otherwise.

namespace Engine
{
bool IsMainThread();
// Makes the calling thread the main thread (the Runtime does this when it is created).
void SetMainThread();
} // namespace Engine
