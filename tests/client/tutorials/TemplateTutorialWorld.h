#pragma once

// The manager and feature tutorials as a player meets them: started as the tutorial manager starts
// them, on the main scene's tutorial layer over the station screen map, their popups dismissed and the
// screens they teach used only by taps through the hit test. The tutorials' tuning is
// FeatureTutorials/tuning/tutorials.json, laid over the bundled game; the map's managers are the
// manager tests' (mgr_ava Common, mgr_cy Legendary).

#include "support/GameScreenWorld.h"

#include "tutorials/TutorialBase.h"
#include "tutorials/TutorialHandler.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialPopup.h"

#include "ui/TouchBlocker.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <string>
#include <vector>

class TemplateTutorialWorld : public ParkTest::GameScreenWorld
{
protected:
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/hud/StationScreenMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/managers/ManagerPowersMap");
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/tutorials/FeatureTutorials");
        options.m_Scene = "StationScreenMap";
        return options;
    }
    void SetUp() override
    {
        m_Listener = Engine::Debug::AddLogListener(
            [this](const std::string& text, const std::string&, Engine::LogType type)
            {
                if (type == Engine::LogType::Warning || type == Engine::LogType::Error)
                    m_Log.push_back(text);
            });
        GameScreenWorld::SetUp();
    }
    void TearDown() override
    {
        TutorialManager::Instance().ResetForTests();
        GameScreenWorld::TearDown();
        Engine::Debug::RemoveLogListener(m_Listener);
    }

    static TutorialBase* Running()
    {
        TutorialHandler* handler = TutorialManager::Handler();
        return handler != nullptr ? dynamic_cast<TutorialBase*>(handler->ActiveScreen()) : nullptr;
    }
    template <class T> static T* RunningAs() { return dynamic_cast<T*>(Running()); }
    static TutorialPopup* Popup()
    {
        TutorialBase* tutorial = Running();
        return tutorial != nullptr ? tutorial->GetTutorialPopup() : nullptr;
    }
    static bool PopupWaiting()
    {
        const TutorialPopup* popup = Popup();
        return popup != nullptr && popup->IsPushed() && !popup->IsTransitioning() && popup->KeepWaiting();
    }
    static bool InTutorial() { return TutorialManager::Instance().IsInTutorial(); }
    // The "Tutorial" lock (or any other) holds the park.
    static bool Blocked()
    {
        TutorialBase* tutorial = Running();
        const TouchBlocker* blocker = tutorial != nullptr ? tutorial->TouchBlocker() : nullptr;
        return blocker != nullptr && blocker->Active();
    }

    bool Start(const std::string& tutorialID)
    {
        return TutorialManager::Instance().TryStartTutorial(tutorialID, true);
    }
    // The name of the next popup that waits for its button, or "" when the tutorial ended first.
    std::string NextPopup(int maxFrames = 600)
    {
        if (!FramesUntil([] { return !InTutorial() || PopupWaiting(); }, maxFrames))
            return "<stuck>";
        return InTutorial() ? Popup()->Step()->Name() : std::string();
    }
    // Every popup until the tutorial ends, each dismissed by its button.
    std::vector<std::string> TapThrough(int maxPopups = 8)
    {
        std::vector<std::string> shown;
        while (static_cast<int>(shown.size()) < maxPopups)
        {
            const std::string name = NextPopup();
            if (name.empty())
                break;
            shown.push_back(name);
            if (name == "<stuck>" || !Tap("Tutorial PopupNew/Panel/Button"))
                break;
        }
        return shown;
    }
    std::size_t Logged(const std::string& part) const
    {
        return static_cast<std::size_t>(std::count_if(m_Log.begin(), m_Log.end(),
                                                      [&part](const std::string& line)
                                                      { return line.find(part) != std::string::npos; }));
    }
    static bool UIReachable(const char* registryPath)
    {
        return Marquee::Player::TapDriver::CheckRegistered(registryPath).Pressable;
    }

    std::vector<std::string> m_Log;
    Engine::Debug::ListenerID m_Listener = 0;
};
