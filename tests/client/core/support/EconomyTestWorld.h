#pragma once

// EconomyTestWorld::TeamTest: the client test session (a fresh engine runtime and the stand-in SDK on
// a real new team, see support/ClientTestSession.h), plus a "GameManager" object whose loaded team id
// is that team, and the server clock frozen at START_TIME (move it with MoveServerTime).
//
//   class CurrencyTest : public EconomyTestWorld::TeamTest {};
//   TEST_F(CurrencyTest, Starts) {
//       RunCommand(R"(team["Currencies"]["Regular"] = 10)");   // Python; `team` is the Team document
//       EXPECT_EQ(Currency::GetCurrency("Regular"), 10.0);
//   }

#include "qsdk/JSONNode.h"
#include "support/ClientTestSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class GameObject;
}

namespace EconomyTestWorld
{
// A node of the JSON text, parsed by the SDK (fails the test when it does not parse).
QSDK::JSONNode Parse(std::string_view json);

class TeamTest : public MarqueeTest::ClientTest
{
public:
    // 2023-11-14 22:13:20 UTC.
    static constexpr int64_t START_TIME = 1'700'000'000;

protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override;
    void SetUp() override;
    void TearDown() override;

    Engine::Runtime& Runtime() { return Session().GetRuntime(); }
    const std::string& TeamId() { return Session().GetTeamId(); }

    // Runs Python in the SDK with the script library imported as `qsdk`; fails the test when it
    // raises.
    void RunScript(const std::string& source);
    // Runs the Python statements as a command of the active team (not queued) with `team` bound
    // to the Team document; the changes are stored when the statements finish.
    void RunCommand(const std::string& statements);
    // Moves the frozen server clock and lets the next whole second of real time begin, so that the
    // next ServerTime::GetCurrentTime asks the script again.
    void MoveServerTime(int64_t seconds);
    // Lets the next whole second of real time begin without moving the server clock.
    void NextRealSecond();
    // Destroys the game manager object now.
    void DestroyGameManager();

private:
    Engine::GameObject* m_GameManagerObject = nullptr;
    int m_CommandSerial = 0;
};
} // namespace EconomyTestWorld
