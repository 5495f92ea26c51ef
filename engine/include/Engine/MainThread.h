#pragma once
// The main thread's identity: the thread that created the current Runtime (or, with no runtime,
// the first thread that asked). Calls that must run on the main thread check IsMainThread() and
// refuse otherwise.

namespace Engine
{
bool IsMainThread();
// Whether the calling thread is the main thread already known; unlike IsMainThread it never makes the
// caller the main thread (for code that any thread may run, such as the release of a pooled handle).
bool IsKnownMainThread();
// Makes the calling thread the main thread (the Runtime does this when it is created).
void SetMainThread();
} // namespace Engine
