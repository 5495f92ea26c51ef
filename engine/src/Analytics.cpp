/*
 * Keeps tutorial events in memory, in call order, in a list held by a runtime module. The three
 * event methods all append through Add, while reading and clearing look the module up with Find
 * and accept that there may be none.
 */
#include "Engine/Analytics.h"

#include "Engine/RuntimeModule.h"

#include "RuntimeState.h"

namespace Engine
{
namespace
{
struct AnalyticsRecords : RuntimeModule
{
    std::vector<Analytics::Record> Recorded;
};

void Add(Analytics::Kind kind, int stepIndex, const std::string& tutorialId)
{
    // Without a current runtime state the event is dropped silently, before the module is asked
    // for.
    if (detail::CurrentStatePtr() == nullptr)
        return;
    RuntimeModule::Get<AnalyticsRecords>().Recorded.push_back({kind, stepIndex, tutorialId});
}
} // namespace

void Analytics::TutorialStart(const std::string& tutorialId)
{
    // A start has no step, so 0 is stored; only the kind tells it from step 0.
    Add(Kind::TutorialStart, 0, tutorialId);
}

void Analytics::TutorialStep(int stepIndex, const std::string& tutorialId)
{
    Add(Kind::TutorialStep, stepIndex, tutorialId);
}

void Analytics::TutorialComplete(const std::string& tutorialId)
{
    Add(Kind::TutorialComplete, 0, tutorialId);
}

std::vector<Analytics::Record> Analytics::GetRecorded()
{
    const AnalyticsRecords* records = RuntimeModule::Find<AnalyticsRecords>();
    return records != nullptr ? records->Recorded : std::vector<Record>{};
}

void Analytics::ClearRecorded()
{
    if (AnalyticsRecords* records = RuntimeModule::Find<AnalyticsRecords>())
        records->Recorded.clear();
}

const char* ToString(Analytics::Kind kind)
{
    switch (kind)
    {
    case Analytics::Kind::TutorialStart:
        return "TutorialStart";
    case Analytics::Kind::TutorialStep:
        return "TutorialStep";
    case Analytics::Kind::TutorialComplete:
        return "TutorialComplete";
    }
    // Reached only by a value outside the enumerators.
    return "TutorialStart";
}
} // namespace Engine
