/*
 * Gives each test its own Runtime over two temporary folders and logs component hooks as text that
 * tests compare in order. The fixture points a global at its journal before the Runtime starts,
 * and each Recorder picks that pointer up when it is constructed, so even recorders made by the
 * engine report to the current test. Tests put files in the package folder, step time with Frame
 * and read the journal.
 */
#pragma once
// Test support: a fresh Runtime per test over temporary package and data folders, and a behaviour
// that records its lifecycle calls into a shared journal.

#include "Engine/Behaviour.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/Transform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace EngineTests
{
class TempDir
{
public:
    TempDir()
    {
        // The process id separates test programs running at once, the counter separates folders
        // within one.
        static std::atomic<int> counter{0};
        m_Path = std::filesystem::temp_directory_path() /
                 ("marquee-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir()
    {
        // With an error code, remove_all reports failure without throwing, which in a destructor
        // would end the program.
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = m_Path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path m_Path;
};

// Every lifecycle call as "<object name>.<hook>".
using Journal = std::vector<std::string>;

// Recorders made without a journal (by scene files, by Instantiate) write to this one.
inline Journal* g_DefaultJournal = nullptr;

class Recorder : public Engine::Behaviour
{
public:
    Recorder() : m_Journal(g_DefaultJournal) {}

    Journal* m_Journal = nullptr;
    bool m_ThrowInUpdate = false;

    void Note(const std::string& hook)
    {
        if (m_Journal != nullptr)
        {
            m_Journal->push_back(GetName() + "." + hook);
        }
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        // Noted before the throw, so the journal shows that a failing Update was entered.
        Note("Update");
        if (m_ThrowInUpdate)
        {
            throw std::runtime_error("update failed");
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_DefaultJournal = &m_Journal;
        MakeRuntime();
    }
    void TearDown() override
    {
        // The Runtime ends while the journal is still in place, so recorders can note their last
        // hooks.
        m_Runtime.reset();
        g_DefaultJournal = nullptr;
    }

    void MakeRuntime()
    {
        // The old Runtime must be gone before the new one is built; assignment alone would destroy
        // it only afterwards.
        m_Runtime.reset();
        Engine::RuntimeOptions options;
        options.PackagePath = m_Package.Path().string();
        // A subfolder that doesn't exist yet when the Runtime starts.
        options.DataPath = (m_Data.Path() / "userdata").string();
        m_Runtime = std::make_unique<Engine::Runtime>(options);
    }

    Recorder* MakeRecorder(const std::string& name, Engine::Transform* parent = nullptr)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name, parent);
        return go->AddComponent<Recorder>();
    }

    void Frame(int count = 1) { m_Runtime->AdvanceFrames(count); }

    TempDir m_Package;
    TempDir m_Data;
    Journal m_Journal;
    // Declared last and so destroyed first, before the journal and folders it uses.
    std::unique_ptr<Engine::Runtime> m_Runtime;
};
} // namespace EngineTests
