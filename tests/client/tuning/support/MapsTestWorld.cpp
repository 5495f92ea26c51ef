/*
 * Builds a fixture's world in a fixed order and takes it down in reverse, then offers tests ways
 * to change it. Script functions go straight to the SDK plugin, while Python statements are first
 * wrapped in a newly defined command, which SetBalance also uses. Moving the server clock also
 * advances engine time.
 */
#include "support/MapsTestWorld.h"

#include "boot/GameManager.h"
#include "core/ServerTime.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"

#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"

#include "qsdkplugin/TestControl.h"

#include <cmath>
#include <vector>

namespace MapsTestWorld
{
void MapsTest::SetUp()
{
    detail::ServerTimeCache::Reset();
    MarqueeTest::ClientTest::SetUp();
    QSDKTest_FreezeServerTime(static_cast<double>(START_TIME));
    m_GameManagerObject = Engine::GameObject::Create("GameManager");
    GameManager* manager = m_GameManagerObject->AddComponent<GameManager>();
    manager->SetLoadedTeamId(Session().GetTeamId());
    ASSERT_TRUE(manager->GetTeamDoc().IsValid()) << "the Team document is not loaded";
    // As the map loader does on a load: the script completes the map (a team made before tuning was
    // retrieved gets the instances its first map starts with).
    Call("CommandSetCurrentMap", {"Map_001"});
    MapsTuning::Clean();
    MapsTuning::CurrentMap(nullptr);
}

void MapsTest::TearDown()
{
    // Recorded listeners capture this fixture, so they must go before it is destroyed.
    for (const EventManager::EventListenerHandle& handle : m_Handles)
        EventManager::RemoveListener(handle);
    m_Handles.clear();
    // The records hold node handles of this session's SDK: they go before it does.
    MapsTuning::Clean();
    MapsTuning::CurrentMap(nullptr);
    MarqueeTest::ClientTest::TearDown();
    detail::ServerTimeCache::Reset();
}

QSDK::Param MapsTest::Call(const std::string& function, std::initializer_list<QSDK::Param> arguments)
{
    std::vector<QSDK::Param> call{QSDK::Param(function)};
    call.insert(call.end(), arguments.begin(), arguments.end());
    return QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(call));
}

void MapsTest::RunCommand(const std::string& statements)
{
    const std::string name = "TestMapsCommand" + std::to_string(++m_CommandSerial);
    std::string body;
    std::size_t start = 0;
    // With "a\n" the last pass has start == size() == 2 and adds a blank line; empty statements do
    // likewise. Each line gains four spaces, so nested indentation survives.
    while (start <= statements.size())
    {
        const std::size_t end = statements.find('\n', start);
        body += "    " +
                statements.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // The serial keeps command names distinct within a test. The closing "return 1" shows that the
    // statements ran to their end: an early return of another value fails the check below.
    ASSERT_NO_THROW(MarqueeTest::ClientTestSession::RunScript("@qsdk.command(queue=False)\ndef " + name +
                                                              "():\n    team = qsdk.team()\n" + body +
                                                              "    return 1\n"));
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(name).GetLong(), 1) << statements;
}

void MapsTest::MoveServerTime(std::int64_t seconds)
{
    QSDKTest_ShiftServerTime(static_cast<double>(seconds));
    NextRealSecond();
}

void MapsTest::NextRealSecond()
{
    const float now = Engine::Time::GetRealtimeSinceStartup();
    // From 12.3 this gives 13, an advance of 0.701 s; from exactly 12.0 it is still a full second.
    // The extra millisecond keeps rounding from stopping short of the boundary.
    const float next = std::floor(now) + 1.0F;
    Session().GetRuntime().AdvanceSeconds(next - now + 0.001F);
}

void MapsTest::SetBalance(double regular, double premium)
{
    // The first statement creates "Currencies" if absent, so the second can index it.
    // std::to_string writes six decimals, so 100 arrives as the Python float 100.000000.
    RunCommand("team.setdefault('Currencies', {})['Regular'] = " + std::to_string(regular) +
               "\nteam['Currencies']['Premium'] = " + std::to_string(premium));
}
} // namespace MapsTestWorld
