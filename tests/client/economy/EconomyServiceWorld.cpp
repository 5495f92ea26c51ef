/*
 * Runs boosts and assistants inside the park world and keeps a trace of what they do. SetUp puts
 * listeners on the log and the event bus, which append to m_Log and m_Events, and has the script
 * recorder keep the commands that Sent reads back. A test changes state through PatchTuning or
 * SetTeam, then reads the trace with TakeEvents, Sent or CountLog. The managers and ad settings
 * are static, so SetUp and TearDown both reset them, and the listeners capture this, so they must
 * go before the world does.
 */
#include "EconomyServiceWorld.h"

#include "boot/QSDKCallbacks.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "core/ServerTime.h"
#include "economy/AssistantsManager.h"
#include "economy/BoostManager.h"
#include "economy/EconomyTypes.h"
#include "store/AdManager.h"

#include "Services/RewardedVideo.h"

#include <filesystem>
#include <fstream>

namespace EconomyTest
{
namespace fs = std::filesystem;

ParkTest::ParkTestWorld::Options EconomyServiceWorld::GetOptions() const
{
    Options options;
    options.m_Callbacks = &QSDKCallbacks::GetHostClass();
    return options;
}

void EconomyServiceWorld::SetUp()
{
    ParkTestWorld::SetUp();
    // A fatal assertion leaves only the function it fires in, so a failed base SetUp has to be
    // caught here before anything is started on it.
    if (HasFatalFailure())
        return;
    RegisterEconomyTypes();
    m_LogListener = Engine::Debug::AddLogListener(
        [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
    Services::RewardedVideo::Reset();
    AdManager::m_UseServerCallback = false;
    Script().Record({"CommandActivateBoost", "CommandReplaceBoost", "CommandPurchaseProduct",
                     "CommandAddVidMult", "GetStrataStatus"});
    // An event noted at server time 1000 reads "CurrencyRateUpdated@1000". Each listener holds its
    // own copy of this lambda, so they may outlive SetUp.
    const auto note = [this](const char* name)
    { m_Events.push_back(std::string(name) + "@" + std::to_string(ServerTime::GetCurrentTime())); };
    m_Handles.push_back(EventManager::AddListener<GameEvents::CurrencyRateUpdated>(
        EventManager::EventDelegate<GameEvents::CurrencyRateUpdated>(
            [note](const GameEvents::CurrencyRateUpdated&) { note("CurrencyRateUpdated"); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::ActiveBoostRefreshEvent>(
        EventManager::EventDelegate<GameEvents::ActiveBoostRefreshEvent>(
            [note](const GameEvents::ActiveBoostRefreshEvent&) { note("ActiveBoostRefreshEvent"); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::ReplaceBoostConfirmEvent>(
        EventManager::EventDelegate<GameEvents::ReplaceBoostConfirmEvent>(
            [note](const GameEvents::ReplaceBoostConfirmEvent&) { note("ReplaceBoostConfirmEvent"); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::BoostPurchasedEvent>(
        EventManager::EventDelegate<GameEvents::BoostPurchasedEvent>(
            [note](const GameEvents::BoostPurchasedEvent&) { note("BoostPurchasedEvent"); })));
    m_Handles.push_back(EventManager::AddListener<GameEvents::AdPassTokenUpdated>(
        EventManager::EventDelegate<GameEvents::AdPassTokenUpdated>(
            [note](const GameEvents::AdPassTokenUpdated&) { note("AdPassTokenUpdated"); })));
    BoostManager::ResetForTests();
    AssistantsManager::ResetForTests();
    AssistantsManager::Initialize();
    BoostManager::Initialize();
    RunFrames(1);
    // Events raised by the start itself are dropped here, so TakeEvents begins with the test's
    // own. m_Log is kept, so CountLog also sees lines from the start.
    m_Events.clear();
}

void EconomyServiceWorld::TearDown()
{
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        handle.Remove();
    m_Handles.clear();
    // GoogleTest calls TearDown even after SetUp failed; a default ID then means no log listener
    // was added.
    if (m_LogListener != Engine::Debug::ListenerID{})
        Engine::Debug::RemoveLogListener(m_LogListener);
    Services::RewardedVideo::Reset();
    AdManager::m_UseServerCallback = false;
    BoostManager::ResetForTests();
    AssistantsManager::ResetForTests();
    ParkTestWorld::TearDown();
}

// The merge goes by top-level key: a nested object in the patch replaces the old value whole, so a
// caller must pass it complete.
void EconomyServiceWorld::PatchTuning(const std::string& root, const nlohmann::json& patch)
{
    const fs::path file = fs::path(PackageFolder()) / "tuning" / (root + ".json");
    nlohmann::json game = nlohmann::json::parse(std::ifstream(file));
    // On failure this leaves PatchTuning with the file untouched, but the calling test runs on
    // unless it checks HasFatalFailure.
    ASSERT_TRUE(game.is_object()) << file;
    for (const auto& [key, value] : patch.items())
    {
        if (value.is_null())
            game.erase(key);
        else
            game[key] = value;
    }
    fs::remove(file); // it may be a link into the build's package
    std::ofstream(file) << game.dump(2);
    Call("RetrieveTuning");
}

void EconomyServiceWorld::SetTeam(const std::string& statements)
{
    RunCommand(statements);
    BoostManager::RefreshProdBoosts();
}

std::vector<std::string> EconomyServiceWorld::Sent(const std::string& command) const
{
    std::vector<std::string> sent;
    for (const ParkTest::ScriptCallRecorder::Call& call :
         const_cast<EconomyServiceWorld*>(this)->Script().Calls(command))
    {
        // Arguments "a" and "b" become "a, b"; a call without arguments still adds an empty
        // string, so the result's size is the number of calls.
        std::string text;
        for (const std::string& arg : call.m_Args)
            text += (text.empty() ? "" : ", ") + arg;
        sent.push_back(text);
    }
    return sent;
}

std::vector<std::string> EconomyServiceWorld::TakeEvents()
{
    std::vector<std::string> events;
    events.swap(m_Events);
    return events;
}

int EconomyServiceWorld::CountLog(const std::string& text) const
{
    int count = 0;
    // A line holding the text twice counts once.
    for (const std::string& line : m_Log)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void EconomyServiceWorld::SettleBoosts()
{
    RunFrames(3);
}
} // namespace EconomyTest
