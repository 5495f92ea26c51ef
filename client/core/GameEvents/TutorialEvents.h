#pragma once

// GameEvents records: Tutorials.
// Raised and heard through EventManager; every record travels on the channel "" unless its
// comment names another.

#include "core/EventManager.h"

#include <string>
#include <utility>

namespace GameEvents
{
// A tutorial finished.
struct TutorialCompleted final : EventManager::BaseEvent
{
    TutorialCompleted() = default;
    explicit TutorialCompleted(std::string tutorialID) : m_TutorialID(std::move(tutorialID)) {}

    std::string m_TutorialID;
};

// Tutorials may now show.
struct TutorialEnabled final : EventManager::BaseEvent
{
};

// A tutorial started.
struct TutorialStarted final : EventManager::BaseEvent
{
    TutorialStarted() = default;
    explicit TutorialStarted(std::string tutorialID) : m_TutorialID(std::move(tutorialID)) {}

    std::string m_TutorialID;
};
} // namespace GameEvents
