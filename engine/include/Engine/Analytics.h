#pragma once
// Analytics: the engine's built-in analytics service and its standard tutorial events. Nothing is
// sent anywhere; each event is recorded for tests, in order, and the records belong to the runtime
// (each new Runtime starts with none; without a runtime the events are dropped). Main thread.
//
//   Engine::Analytics::TutorialStart();
//   Engine::Analytics::TutorialStep(3, "ftue_welcome");
//   Engine::Analytics::TutorialComplete();
//   Engine::Analytics::GetRecorded();    // [{Start, 0, ""}, {Step, 3, "ftue_welcome"}, {Complete, 0, ""}]

#include <string>
#include <vector>

namespace Engine
{
class Analytics
{
public:
    enum class Kind
    {
        TutorialStart,
        TutorialStep,
        TutorialComplete,
    };
    struct Record
    {
        Kind Type = Kind::TutorialStart;
        int StepIndex = 0;
        std::string TutorialName;

        friend bool operator==(const Record&, const Record&) = default;
    };

    Analytics() = delete;

    // The tutorial's id may be empty (the standard events name none).
    static void TutorialStart(const std::string& tutorialId = "");
    static void TutorialStep(int stepIndex, const std::string& tutorialId = "");
    static void TutorialComplete(const std::string& tutorialId = "");

    static std::vector<Record> GetRecorded();
    static void ClearRecorded();
};
const char* ToString(Analytics::Kind kind);
} // namespace Engine
