#pragma once

// MapsTestWorld::MapsTest: a fresh engine runtime and the stand-in SDK on a new team of the bundled
// game (support/ClientTestSession.h), a "GameManager" object whose loaded team is that team, the server
// clock frozen at START_TIME, and the maps records cleaned before and after each test.
//
//   class StationTest : public MapsTestWorld::MapsTest {};
//   TEST_F(StationTest, Buys) {
//       RunCommand(R"(team["Currencies"]["Regular"] = 10000)");   // Python; `team` is the Team document
//       Call("CommandPurchaseStation", {"Bar"});
//       MapsTuning::SetCurrentMap();
//   }
//
// Events raised during the test can be recorded with Record<T>() and read back in order.

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "support/ClientTestSession.h"

#include "core/EventManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace MapsTestWorld
{
class MapsTest : public MarqueeTest::ClientTest
{
public:
    static constexpr std::int64_t START_TIME = 1'700'000'000;

protected:
    void SetUp() override;
    void TearDown() override;

    // A script function by name with arguments; the answer as it comes.
    static QSDK::Param Call(const std::string& function, std::initializer_list<QSDK::Param> arguments = {});
    // Runs Python statements as an unqueued command with `team` bound to the Team document.
    void RunCommand(const std::string& statements);
    // Moves the frozen server clock and lets the client's clock cache see it.
    void MoveServerTime(std::int64_t seconds);
    // Gives the player that many "Regular" and "Premium".
    void SetBalance(double regular, double premium);

    // Records every raise of T (on any channel) by its type name, in order, into Raised().
    template <class T> void Record(const char* name)
    {
        m_Handles.push_back(EventManager::AddListener<T>(
            EventManager::EventDelegate<T>([this, name](const T&) { m_Raised.emplace_back(name); })));
    }
    const std::vector<std::string>& Raised() const { return m_Raised; }
    void ClearRaised() { m_Raised.clear(); }

private:
    void NextRealSecond();

    Engine::GameObject* m_GameManagerObject = nullptr;
    int m_CommandSerial = 0;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    std::vector<std::string> m_Raised;
};
} // namespace MapsTestWorld
