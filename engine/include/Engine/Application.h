#pragma once
// Application: the running app as the platform sees it. Every value is reset by a new Runtime and
// settable, so tests can play any device.
//
//   Engine::Application::GetPlatform();          // RuntimePlatform::Android by default
//   Engine::Application::GetVersion();           // "2.0.3" by default
//   Engine::Application::GetPackagePath();       // read-only package folder (bundled content)
//   Engine::Application::GetPersistentDataPath(); // writable data folder (preferences, caches)
//   Engine::Application::RaiseFocus(false);      // OnApplicationFocus(false) on every behaviour
//   Engine::Application::OpenURL("market://..."); // recorded, see GetOpenedURLs
//   Engine::Application::Quit();                 // OnApplicationQuit now; the app loop stops

#include "Engine/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
enum class RuntimePlatform
{
    Android,
    IPhonePlayer,
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor,
};

// "Android", "IPhonePlayer", ...
const char* ToString(RuntimePlatform platform);

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Application
{
public:
    static RuntimePlatform GetPlatform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor();
    static bool IsMobilePlatform();

    static const std::string& GetVersion();
    static void SetVersion(std::string version);
    static const std::string& GetIdentifier();
    static void SetIdentifier(std::string identifier);

    // The read-only package folder (bundled content, scenes, resources, the script archive).
    static const std::string& GetPackagePath();
    static void SetPackagePath(std::string path);
    // The writable data folder; created on first use.
    static const std::string& GetPersistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // A file of the package by relative path; false when it is missing or unreadable.
    static bool ReadPackageFile(std::string_view relativePath, std::string& contents);

    static bool IsFocused();
    static bool IsPaused();
    // Delivers the focus moment: OnApplicationFocus on every active and enabled behaviour of the
    // loaded scenes, then FocusChanged. Repeating the current state does nothing.
    static void RaiseFocus(bool hasFocus);
    // Delivers the pause moment (OnApplicationPause, then PauseChanged). Pausing saves PlayerPrefs.
    static void RaisePause(bool paused);
    // The quit moment: Quitting, then OnApplicationQuit on every behaviour, PlayerPrefs saved;
    // the frame loop stops. Only the first call acts.
    static void Quit();
    static bool IsQuitting();

    static Event<bool>& FocusChanged();
    static Event<bool>& PauseChanged();
    static Event<>& Quitting();

    static void OpenURL(std::string url);
    static const std::vector<std::string>& GetOpenedURLs();
    // The device clipboard: the last text copied (empty in a new runtime).
    static void SetClipboardText(std::string text);
    static const std::string& GetClipboardText();

    static NetworkReachability GetInternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static int GetTargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool GetRunInBackground();
    static void SetRunInBackground(bool run);
};
} // namespace Engine
