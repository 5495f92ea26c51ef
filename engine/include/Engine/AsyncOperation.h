#pragma once
// AsyncOperation: work that finishes in a later frame (scene loads and unloads, asset requests).
// Shared by whoever waits on it: `std::shared_ptr<Engine::AsyncOperation>`.
//
//   auto op = Engine::SceneManager::LoadSceneAsync("Map", Engine::LoadSceneMode::Additive);
//   co_await op;                               // inside an Engine::Coroutine
//   op->OnCompleted([](Engine::AsyncOperation&) { ... });
//
// Subclasses (asset requests) call SetProgress and Complete from the main thread.

#include <functional>
#include <vector>

namespace Engine
{
class AsyncOperation
{
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return m_IsDone; }
    float GetProgress() const { return m_Progress; }

    // A scene load that may not activate stops at progress 0.9 until this is set again.
    bool GetAllowSceneActivation() const { return m_AllowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { m_AllowSceneActivation = allow; }

    // Called once when the operation completes; at once when it is already done.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

    void SetProgress(float progress) { m_Progress = progress; }
    // Marks the operation done (progress 1) and calls the completion callbacks once.
    void Complete();

private:
    std::vector<std::function<void(AsyncOperation&)>> m_Completed;
    float m_Progress = 0.0f;
    bool m_IsDone = false;
    bool m_AllowSceneActivation = true;
};
} // namespace Engine
