#pragma once

// CollectiblesTest::CollectiblesScreenWorld: the game-screen fixture with the collectibles test tuning
// laid over it (CollectiblesScreenMap: two cars, a car bought with "Regular", a coming-soon car, a
// customer, a mythic manager and a poster, unlocked by empty condition lists), the collectibles
// manager initialised from it, the log captured, and the script's answers for the screens set by
// the test (SetAnswer writes one script function that returns the given Python expression).

#include "support/GameScreenWorld.h"

#include "collectibles/CollectiblesManager.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <string>
#include <vector>

namespace CollectiblesTest
{
class CollectiblesScreenWorld : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/collectibles/CollectiblesScreenMap");
        return options;
    }

    void SetUp() override
    {
        CollectiblesManager::ResetForTests();
        GameScreenWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_LogListener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType) { m_Log.push_back(text); });
        CollectiblesManager::Initialize();
    }

    void TearDown() override
    {
        GameScreenWorld::TearDown();
        Engine::Debug::RemoveLogListener(m_LogListener);
        CollectiblesManager::ResetForTests();
    }

    // A script function of that name answering the Python expression (its arguments are `*a`).
    static void SetAnswer(const std::string& function, const std::string& expression)
    {
        RunScript("import qsdk\n@qsdk.function\ndef " + function + "(*a):\n    return " + expression + "\n");
    }

    void SetBalance(const std::string& currency, double amount)
    {
        RunCommand("team.setdefault('Currencies', {})['" + currency + "'] = " + std::to_string(amount));
    }

    void CompleteCollectiblesTutorial()
    {
        RunCommand("team.setdefault('Tutorial', {}).setdefault('Completed', {})['Tutorial_Collectibles'] = 1");
    }

    bool Logged(const std::string& part) const
    {
        return std::any_of(m_Log.begin(), m_Log.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_LogListener = 0;
};
} // namespace CollectiblesTest
