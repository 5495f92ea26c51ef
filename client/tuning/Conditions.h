#pragma once

// Conditions: a condition set built from one JSON object of tuning. Every member is one single
// condition: the member's name selects the kind (compared exactly with the kinds' TUNING_KEYs) and
// its value is the kind's parameter. "StationPurchased" and "PlayerPrefs" take an array and make
// one child per element. A key that matches no kind logs "Condition key not implemented: " and is
// left out. The set is met when every child is (an empty set is met); children are read in order
// and the first unmet one ends the walk.
//
//   Conditions set(nullptr, GameManager::GetTuning("tutorials").Get({"Tutorial_Bar", "StartConditions"}));
//   bool now = set.Met();
//
// The kinds are nested classes, each defined in tuning/conditions/<Kind>.h.

#include "tuning/ConditionBase.h"

#include <memory>
#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
}

class Conditions : public ConditionBase
{
public:
    class TutorialsEnabled;
    class TutorialComplete;
    class TutorialNotComplete;
    class IsInTutorial;
    class NoScreens;
    class OnScreen;
    class MoneyCondition;
    class CanAfford;
    class CanClaimDailyReward;
    class UpgradesBought;
    class StationPurchased;
    class PlayerPrefsSatisfied;
    class QuestsCompleted;
    class ActsCompleted;
    class AllMapsQuestsCompleted;
    class AllMapsActsCompleted;
    class TuningValue;
    class EventStarted;
    class MidWeekEventStarted;
    class EventsCompleted;
    class InMap;
    class NotInMap;
    class UnlockedMap;
    class UnlockedAllMaps;
    class InstallWindow;
    class UserAge;
    class TimeIntoSession;
    class AnyMapFranchised;
    class FranchisedCount;
    class PostersUnlocked;
    class CollectiblesUnlocked;
    class ActsEnabled;
    class CanClaimAct;
    class UsingNewUI;
    class AlreadyClaimedFirstFranchise;

    Conditions(ICondition* parent, const QSDK::JSONNode& conditionSet);
    ~Conditions() override;

    bool Met() const override;
    void Clear() override;
    std::string ToString() const override;

    // The children in the order in which they were built.
    const std::vector<std::unique_ptr<ICondition>>& Children() const { return m_Conditions; }

private:
    void Add(const std::string& key, const QSDK::JSONNode& value);

    std::vector<std::unique_ptr<ICondition>> m_Conditions;
};
