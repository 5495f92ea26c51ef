/*
 * Gives static access to the application's state, which lives in the current runtime, and passes
 * focus, pause and quit changes on to active behaviours and event listeners. Getters and setters
 * go through App(), so they act on whichever runtime is current at the time of the call. The Raise
 * methods ignore a repeated value, and Quit runs once per state. Pausing, quitting and changing
 * the data folder also write out changed preferences.
 */
#include "Engine/Application.h"

#include "Engine/Behaviour.h"
#include "Lifecycle.h"
#include "RuntimeState.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine
{
namespace detail
{
void SavePrefsIfDirty(RuntimeState& state);
}

namespace
{
detail::ApplicationState& App()
{
    // Stands in while there is no runtime, so that accessors can return references. Values set in
    // that time stay in this shared object.
    static detail::ApplicationState s_NoRuntime;
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr ? state->App : s_NoRuntime;
}

template <class F> void ForEachActiveBehaviour(F&& call)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return;
    }
    // Copied: a hook may add or destroy behaviours.
    const std::vector<Behaviour*> behaviours = state->Behaviours;
    for (Behaviour* b : behaviours)
    {
        // Tested right before the call, so a behaviour that an earlier hook disabled is skipped.
        // One added by a hook is not in the copy and waits for the next notification.
        if (b->IsActiveAndEnabled())
        {
            call(*b);
        }
    }
}
} // namespace

const char* ToString(RuntimePlatform platform)
{
    switch (platform)
    {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    case RuntimePlatform::LinuxEditor:
        return "LinuxEditor";
    case RuntimePlatform::WindowsEditor:
        return "WindowsEditor";
    case RuntimePlatform::OSXEditor:
        return "OSXEditor";
    }
    // Reached only for a value that matches none of the cases.
    return "Android";
}

RuntimePlatform Application::GetPlatform()
{
    return App().Platform;
}
void Application::SetPlatform(RuntimePlatform platform)
{
    App().Platform = platform;
}

bool Application::IsEditor()
{
    const RuntimePlatform p = App().Platform;
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor ||
           p == RuntimePlatform::OSXEditor;
}

bool Application::IsMobilePlatform()
{
    const RuntimePlatform p = App().Platform;
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

const std::string& Application::GetVersion()
{
    // The reference points into the current state, so a later SetVersion changes what a caller
    // holding it sees; copy the string to keep it. The other string getters work the same way.
    return App().Version;
}
void Application::SetVersion(std::string version)
{
    App().Version = std::move(version);
}
const std::string& Application::GetIdentifier()
{
    return App().Identifier;
}
void Application::SetIdentifier(std::string identifier)
{
    App().Identifier = std::move(identifier);
}
const std::string& Application::GetPackagePath()
{
    return App().PackagePath;
}
void Application::SetPackagePath(std::string path)
{
    App().PackagePath = std::move(path);
}

const std::string& Application::GetPersistentDataPath()
{
    detail::ApplicationState& app = App();
    if (!app.DataPath.empty())
    {
        // The folder is created on request. The overload with an error code doesn't throw, so the
        // path is returned even when creation fails.
        std::error_code error;
        std::filesystem::create_directories(app.DataPath, error);
    }
    return app.DataPath;
}

void Application::SetPersistentDataPath(std::string path)
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    // Must come before the path changes below, while DataPath still names the old folder.
    if (state != nullptr && state->Prefs.Loaded)
    {
        // Preferences belong to the folder they were read from.
        detail::SavePrefsIfDirty(*state);
        state->Prefs = {};
    }
    App().DataPath = std::move(path);
}

bool Application::ReadPackageFile(std::string_view relativePath, std::string& contents)
{
    const std::filesystem::path relative{std::string(relativePath)};
    if (relative.is_absolute())
    {
        return false;
    }
    // A relative path may not climb out of the package folder.
    for (const auto& part : relative)
    {
        // Compares whole path parts, so "a..b" passes, while "maps/../x" is refused even though it
        // would end up inside the folder.
        if (part == "..")
        {
            return false;
        }
    }
    // Binary mode keeps the bytes as they are, without newline translation. On any false return,
    // contents is left untouched.
    std::ifstream in(std::filesystem::path(App().PackagePath) / relative, std::ios::binary);
    if (!in)
    {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    contents = buffer.str();
    return true;
}

bool Application::IsFocused()
{
    return App().Focused;
}
bool Application::IsPaused()
{
    return App().Paused;
}

void Application::RaiseFocus(bool hasFocus)
{
    detail::ApplicationState& app = App();
    if (app.Focused == hasFocus)
    {
        return;
    }
    // Set before the hooks run, so that they read the new state and a nested call with the same
    // value returns at once. Behaviours hear of the change before event listeners do.
    app.Focused = hasFocus;
    ForEachActiveBehaviour([hasFocus](Behaviour& b) { Lifecycle::CallFocus(b, hasFocus); });
    app.FocusChanged.Raise(hasFocus);
}

void Application::RaisePause(bool paused)
{
    detail::ApplicationState& app = App();
    if (app.Paused == paused)
    {
        return;
    }
    app.Paused = paused;
    // Saves only when going into pause, and before any hook runs; resuming writes nothing.
    if (paused)
    {
        if (detail::RuntimeState* state = detail::CurrentStatePtr())
        {
            detail::SavePrefsIfDirty(*state);
        }
    }
    ForEachActiveBehaviour([paused](Behaviour& b) { Lifecycle::CallPause(b, paused); });
    app.PauseChanged.Raise(paused);
}

void Application::Quit()
{
    detail::ApplicationState& app = App();
    if (app.Quitting)
    {
        return;
    }
    // Set first, so that a hook or listener calling Quit again returns above. Nothing here ends
    // the process; the flag is there for others to read through IsQuitting.
    app.Quitting = true;
    app.QuittingEvent.Raise();
    ForEachActiveBehaviour([](Behaviour& b) { Lifecycle::CallQuit(b); });
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        // Comes last, so that preferences changed by listeners and hooks during quitting are saved
        // too.
        detail::SavePrefsIfDirty(*state);
    }
}

bool Application::IsQuitting()
{
    return App().Quitting;
}
Event<bool>& Application::FocusChanged()
{
    return App().FocusChanged;
}
Event<bool>& Application::PauseChanged()
{
    return App().PauseChanged;
}
Event<>& Application::Quitting()
{
    return App().QuittingEvent;
}
void Application::OpenURL(std::string url)
{
    // Only records the address, in call order, for GetOpenedURLs; nothing is opened here.
    App().OpenedURLs.push_back(std::move(url));
}
void Application::SetClipboardText(std::string text)
{
    App().ClipboardText = std::move(text);
}
const std::string& Application::GetClipboardText()
{
    return App().ClipboardText;
}
const std::vector<std::string>& Application::GetOpenedURLs()
{
    return App().OpenedURLs;
}
NetworkReachability Application::GetInternetReachability()
{
    return App().Reachability;
}
void Application::SetInternetReachability(NetworkReachability reachability)
{
    App().Reachability = reachability;
}
int Application::GetTargetFrameRate()
{
    return App().TargetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond)
{
    // Stored as given, without a range check.
    App().TargetFrameRate = framesPerSecond;
}
bool Application::GetRunInBackground()
{
    return App().RunInBackground;
}
void Application::SetRunInBackground(bool run)
{
    App().RunInBackground = run;
}
} // namespace Engine
