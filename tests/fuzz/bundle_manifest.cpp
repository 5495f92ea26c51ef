// The bundle manifest as the client reads it: the input is the text of the tuning root "dlc_android"
// (as tools/pack_bundles.py writes it), read by the stand-in SDK, then by AssetManager::Initialize,
// which loads the mandatory bundles and the library; every bundle of the manifest is then asked for
// once more. The package holds the built game's bundles; the network is unreachable, so that an
// address on the network fails at once and nothing leaves the machine.
//
// What must hold: every name the manager accepts is one that cannot leave a folder, and every hash
// it accepts is 32 hexadecimal digits that check something (not zero); each fetch it starts is for the
// package's bundle folder or the manifest's base address followed by that hash alone; what it accepts
// keeps its limits (bundles, dependencies of one bundle, the local and mandatory lists); a manifest
// refused whole (no base address, a list missing) is not kept; the start-up and every request end
// (dependency lists that name each other included), each exactly once.
#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"
#include "support/ClientTestSession.h"
#include "support/TestCallbacks.h"
#include "world/AssetManager.h"
#include "world/WorldTypes.h"

#include "Engine/Application.h"
#include "Engine/Bundles/AssetBundleDownload.h"
#include "Engine/Bundles/Caching.h"
#include "Engine/Debug.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
// Frames a start-up or a request may take; far more than the built game's take.
constexpr int MaxFrames = 3000;

std::filesystem::path g_Root;
std::unique_ptr<MarqueeTest::ClientTestSession> g_Session;
AssetManager* g_Assets = nullptr;

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "bundle_manifest: %s: %s\n", what, detail.c_str());
    std::abort();
}

void WriteTuning(const std::string& text)
{
    std::ofstream(g_Root / "package" / "tuning" / "dlc_android.json", std::ios::binary | std::ios::trunc)
        << text;
    QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
}

bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < MaxFrames && !done(); ++i)
    {
        Engine::AssetBundleDownload::WaitForWorker(5.0);
        g_Session->PumpFrames(1);
    }
    return done();
}

// A name that could name a place outside a folder it is put in: empty, "." or "..", a separator or
// a NUL in it.
bool CouldLeaveAFolder(const std::string& name)
{
    return name.empty() || name == "." || name == ".." ||
           name.find_first_of(std::string("/\\\0", 3)) != std::string::npos;
}

bool IsHashText(const std::string& text)
{
    if (text.size() != 32 || text.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    return text.find_first_not_of('0') != std::string::npos;
}

void CheckManifest()
{
    const std::optional<AssetManager::MainManifest>& manifest = g_Assets->Manifest();
    if (!manifest)
        return;
    // A manifest is kept whole or not at all: one without a base address was refused.
    if (std::all_of(g_Assets->BundlesURL().begin(), g_Assets->BundlesURL().end(),
                    [](unsigned char c) { return std::isspace(c) != 0; }))
        Fail("a manifest without a base address is kept", g_Assets->BundlesURL());
    const std::vector<std::string> names = manifest->GetAllAssetBundles();
    if (names.size() > AssetManager::MAX_MANIFEST_BUNDLES)
        Fail("more bundles than the limit", std::to_string(names.size()));
    if (g_Assets->LocalList().size() > AssetManager::MAX_MANIFEST_BUNDLES ||
        g_Assets->MandatoryList().size() > AssetManager::MAX_MANIFEST_BUNDLES + 1)
        Fail("a list past the limit", std::to_string(g_Assets->MandatoryList().size()));
    for (const std::string& name : names)
    {
        if (CouldLeaveAFolder(name) || name.size() > AssetManager::MAX_BUNDLE_NAME_LENGTH)
            Fail("a bundle name accepted that could leave a folder", name);
        const std::optional<std::string> hash = manifest->GetAssetBundleHash(name);
        if (!hash || !IsHashText(*hash))
            Fail("a hash accepted that is not 32 hexadecimal digits of a bundle", hash.value_or("none"));
        if (manifest->GetAllDependencies(name).size() > AssetManager::MAX_BUNDLE_DEPENDENCIES)
            Fail("more dependencies than the limit", name);
    }
    const std::string local = Engine::Application::GetPackagePath() + "/AssetBundles/";
    for (const auto& [name, entry] : g_Assets->LoadedBundles())
    {
        if (entry.m_WebRequest == nullptr)
            continue;
        const std::optional<std::string> hash = manifest->GetAssetBundleHash(name);
        const std::string& url = entry.m_WebRequest->GetURL();
        if (!hash || (url != local + *hash && url != g_Assets->BundlesURL() + *hash))
            Fail("a fetch of an address that is not a folder followed by the bundle's hash", url);
        if (entry.m_WebRequest->GetHash().ToString() != *hash)
            Fail("a fetch that checks another hash", url);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Log lines go nowhere unless MARQUEE_FUZZ_LOG is set: every refused input writes dozens, and a
    // fuzzer reads millions.
    if (std::getenv("MARQUEE_FUZZ_LOG") == nullptr)
        Engine::Debug::SetConsoleOutput(false);
    // Temporary folders in memory where the machine has it: a busy disk must not stall an input past
    // the fuzzer's time-out (the session's folders, the SDK's storage and the cache are written on
    // every input).
    if (std::filesystem::is_directory("/dev/shm"))
        setenv("TMPDIR", "/dev/shm", 1);
    g_Root = std::filesystem::temp_directory_path() / ("marquee-fuzz-manifest-" + std::to_string(::getpid()));
    const std::filesystem::path package = g_Root / "package";
    const std::filesystem::path built(MARQUEE_PACKAGE_DIR);
    std::filesystem::create_directories(package / "tuning");
    std::filesystem::create_directories(package / "AssetBundles");
    std::filesystem::copy_file(built / "code.vta", package / "code.vta");
    for (const auto& file : std::filesystem::directory_iterator(built / "tuning"))
        if (file.path().filename() != "dlc_android.json")
            std::filesystem::copy_file(file.path(), package / "tuning" / file.path().filename());
    // Every bundle of the build, so that a manifest may name any of them as local.
    for (const char* folder : {"package/AssetBundles", "content-server"})
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::path(MARQUEE_BINARY_DIR) / folder))
            std::filesystem::copy_file(file.path(), package / "AssetBundles" / file.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);

    MarqueeTest::ClientTestSession::Options options;
    options.StartSdk = false;
    options.CreateTeam = false;
    options.PackageFolder = package.string();
    g_Session = std::make_unique<MarqueeTest::ClientTestSession>(options);
    QSDKTest_SetTuningFolder((package / "tuning").string().c_str());
    QSDK::Plugin::Initialize("bramblecove", QSDK::Plugin::BuildVersionNumber(2, 0, 3),
                             MarqueeTest::TestCallbacks::GetHostClass(), false, 0x10000);
    g_Session->CreateInstallationAndTeam();
    // The manager reads no other root: without the others each input's tuning is read in a moment.
    for (const auto& file : std::filesystem::directory_iterator(package / "tuning"))
        std::filesystem::remove(file.path());
    RegisterWorldTypes();
    g_Assets = AssetManager::EnsureInstance();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    std::atexit(
        []
        {
            g_Session.reset();
            std::error_code error;
            std::filesystem::remove_all(g_Root, error);
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A text the SDK cannot parse leaves the root as it was: it is emptied first, so that no input
    // reads the one before.
    WriteTuning("{}");
    WriteTuning(std::string(reinterpret_cast<const char*>(data), size));

    int calls = 0;
    bool done = false;
    bool success = false;
    std::string error;
    g_Assets->Initialize({},
                         [&](bool ok, const std::string& text)
                         {
                             ++calls;
                             done = true;
                             success = ok;
                             error = text;
                         });
    if (!PumpUntil([&] { return done; }))
        Fail("the start-up did not end", "");
    if (!success && error.empty())
        Fail("a start-up failed without its reason", "");
    if (!success && error == "Error reading DLC tuning." && g_Assets->Manifest())
        Fail("a refused manifest is kept", error);
    if (std::getenv("MARQUEE_FUZZ_VERBOSE") != nullptr)
        std::fprintf(stderr, "bundle_manifest: start-up %s %s\n",
                     success ? "succeeded" : "failed:", error.c_str());
    CheckManifest();

    if (g_Assets->Manifest())
    {
        std::shared_ptr<BundleRequest> request =
            g_Assets->LoadAssetBundles(g_Assets->Manifest()->GetAllAssetBundles());
        if (!PumpUntil([&] { return request->IsDone(); }))
            Fail("a request for every bundle did not end", "");
        CheckManifest();
    }
    g_Session->PumpFrames(1);
    if (calls != 1)
        Fail("the start-up ended more than once", std::to_string(calls));
    g_Assets->UnloadAll();
    // The SDK's test records (every error it reported) would grow with every input.
    QSDKTest_ClearRecords();
    if (!Engine::Caching::ClearCache())
        Fail("the cache cannot be emptied", "");
    return 0;
}
