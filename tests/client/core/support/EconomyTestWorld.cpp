#include "EconomyTestWorld.h"

#include "boot/GameManager.h"
#include "core/ServerTime.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/GameObject.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "qsdkplugin/TestControl.h"

#include <cmath>

namespace EconomyTestWorld
{
QSDK::JSONNode Parse(std::string_view json)
{
    // Wrapped, because the SDK answers a parsed scalar as a value rather than a node.
    QSDK::JSONNode wrapper = QSDK::JSONNode::ParseJSON("{\"value\": " + std::string(json) + "}");
    EXPECT_NE(wrapper, nullptr) << json;
    return wrapper == nullptr ? wrapper : wrapper.Get("value");
}

void TeamTest::SetUp()
{
    // The runtime of this test starts its real time at 0 again.
    detail::ServerTimeCache::Reset();
    MarqueeTest::ClientTest::SetUp();
    // As the boot flow does for a new player: tuning first, so that the new team's documents are
    // filled from it, then the team.
    QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
    ASSERT_NO_THROW(Session().CreateInstallationAndTeam());
    QSDKTest_FreezeServerTime(static_cast<double>(START_TIME));

    m_GameManagerObject = Engine::GameObject::Create("GameManager");
    GameManager* manager = m_GameManagerObject->AddComponent<GameManager>();
    manager->SetLoadedTeamId(TeamId());
    ASSERT_EQ(GameManager::Instance(), manager);
    ASSERT_TRUE(manager->GetTeamDoc().IsValid()) << "the Team document is not loaded";
}

MarqueeTest::ClientTestSession::Options TeamTest::GetSessionOptions() const
{
    MarqueeTest::ClientTestSession::Options options;
    options.CreateTeam = false;
    return options;
}

void TeamTest::TearDown()
{
    MarqueeTest::ClientTest::TearDown();
    detail::ServerTimeCache::Reset();
}

void TeamTest::RunScript(const std::string& source)
{
    ASSERT_NO_THROW(MarqueeTest::ClientTestSession::RunScript(source)) << source;
}

void TeamTest::RunCommand(const std::string& statements)
{
    const std::string name = "TestEconomyCommand" + std::to_string(++m_CommandSerial);
    std::string body;
    size_t start = 0;
    while (start <= statements.size())
    {
        const size_t end = statements.find('\n', start);
        body += "    " +
                statements.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
        if (end == std::string::npos)
        {
            break;
        }
        start = end + 1;
    }
    RunScript("@qsdk.command(queue=False)\ndef " + name + "():\n    team = qsdk.team()\n" + body +
              "    return 1\n");
    EXPECT_EQ(QSDK::Plugin::CallQSDKFunction(name).GetLong(), 1) << statements;
}

void TeamTest::MoveServerTime(int64_t seconds)
{
    QSDKTest_ShiftServerTime(static_cast<double>(seconds));
    NextRealSecond();
}

void TeamTest::NextRealSecond()
{
    const float now = Engine::Time::GetRealtimeSinceStartup();
    const float next = std::floor(now) + 1.0f;
    // Frames of 1/60 s until real time has passed the next whole second.
    Runtime().AdvanceSeconds(next - now + 0.001f);
}

void TeamTest::DestroyGameManager()
{
    Engine::DestroyImmediate(m_GameManagerObject);
    m_GameManagerObject = nullptr;
}
} // namespace EconomyTestWorld
