/*
 * Turns one JSON object into a list of condition objects and tells whether they all hold. The
 * constructor hands each member to Add, which picks the kind by name and builds the child with
 * this set as its parent. A child's Check therefore climbs through the set to whatever stands
 * above it, while Met goes the other way and asks the children. Nothing is cached, so Met reflects
 * the children's answers at the time of the call. Clear cuts the links and leaves the set empty.
 */
#include "tuning/Conditions.h"

#include "tuning/conditions/IsInTutorial.h"
#include "tuning/conditions/NoScreens.h"
#include "tuning/conditions/OnScreen.h"
#include "tuning/conditions/TutorialComplete.h"
#include "tuning/conditions/TutorialNotComplete.h"
#include "tuning/conditions/TutorialsEnabled.h"

#include "tuning/conditions/ActsCompleted.h"
#include "tuning/conditions/ActsEnabled.h"
#include "tuning/conditions/AllMapsActsCompleted.h"
#include "tuning/conditions/AllMapsQuestsCompleted.h"
#include "tuning/conditions/AlreadyClaimedFirstFranchise.h"
#include "tuning/conditions/AnyMapFranchised.h"
#include "tuning/conditions/CanAfford.h"
#include "tuning/conditions/CanClaimAct.h"
#include "tuning/conditions/CanClaimDailyReward.h"
#include "tuning/conditions/CollectiblesUnlocked.h"
#include "tuning/conditions/EventStarted.h"
#include "tuning/conditions/EventsCompleted.h"
#include "tuning/conditions/FranchisedCount.h"
#include "tuning/conditions/InMap.h"
#include "tuning/conditions/InstallWindow.h"
#include "tuning/conditions/MidWeekEventStarted.h"
#include "tuning/conditions/MoneyCondition.h"
#include "tuning/conditions/NotInMap.h"
#include "tuning/conditions/PlayerPrefsSatisfied.h"
#include "tuning/conditions/PostersUnlocked.h"
#include "tuning/conditions/QuestsCompleted.h"
#include "tuning/conditions/StationPurchased.h"
#include "tuning/conditions/TimeIntoSession.h"
#include "tuning/conditions/TuningValue.h"
#include "tuning/conditions/UnlockedAllMaps.h"
#include "tuning/conditions/UnlockedMap.h"
#include "tuning/conditions/UpgradesBought.h"
#include "tuning/conditions/UserAge.h"
#include "tuning/conditions/UsingNewUI.h"

#include "qsdk/JSONNode.h"

#include "Engine/Debug.h"

#include <utility>

namespace
{
// An array of one-member objects {name: number} as (name, number) pairs in array order; the first
// member of each element counts, an element without members adds nothing.
std::vector<std::pair<std::string, int>> NamedNumbers(const QSDK::JSONNode& array)
{
    // For example [{"A": 2}, {}, {"B": 5}] gives (A, 2) and (B, 5).
    std::vector<std::pair<std::string, int>> pairs;
    for (std::int64_t i = 0, count = array.GetChildCount(); i < count; ++i)
    {
        QSDK::JSONNode element = array.Get(i);
        std::vector<std::string> members = element.GetKeys();
        // The test also guards front(), which is undefined on an empty vector. The number is
        // narrowed from a long to an int, so a value outside the int range is not kept.
        if (!members.empty())
            pairs.emplace_back(members.front(), static_cast<int>(element.Get(members.front()).GetLong()));
    }
    return pairs;
}
} // namespace

Conditions::Conditions(ICondition* parent, const QSDK::JSONNode& conditionSet) : ConditionBase(parent)
{
    // A missing set reads as an object without members: an empty set, which is met.
    if (conditionSet == nullptr)
        return;
    // The order of these keys becomes the order of the children, and so the order in which Met
    // asks them and ToString lists them.
    std::vector<std::string> keys = conditionSet.GetKeys();
    // One slot per key is only an estimate, since an array member can add several children.
    // Growing beyond it does no harm: the vector holds pointers, so the children themselves stay
    // where they are.
    m_Conditions.reserve(keys.size());
    for (const std::string& key : keys)
        Add(key, conditionSet.Get(key));
}

// The children are destroyed before the ConditionBase part, so their raw parent pointers don't
// outlive the set.
Conditions::~Conditions() = default;

// A chain of name tests in which the first match builds its child and returns. A new kind needs
// its include, its nested declaration in the header and a branch here; if it shared its TUNING_KEY
// with an earlier branch, it would never be reached.
void Conditions::Add(const std::string& key, const QSDK::JSONNode& value)
{
    // Most branches follow this pattern: the JSON value goes to the kind unread, so making sense
    // of it is left to the kind's constructor.
    if (key == TutorialsEnabled::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<TutorialsEnabled>(this, value));
        return;
    }
    if (key == TutorialComplete::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<TutorialComplete>(this, value));
        return;
    }
    if (key == TutorialNotComplete::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<TutorialNotComplete>(this, value));
        return;
    }
    if (key == IsInTutorial::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<IsInTutorial>(this, value));
        return;
    }
    if (key == NoScreens::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<NoScreens>(this, value));
        return;
    }
    if (key == OnScreen::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<OnScreen>(this, value));
        return;
    }
    if (key == MoneyCondition::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<MoneyCondition>(this, value));
        return;
    }
    if (key == CanAfford::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<CanAfford>(this, value));
        return;
    }
    if (key == CanClaimDailyReward::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<CanClaimDailyReward>(this, value));
        return;
    }
    if (key == UpgradesBought::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<UpgradesBought>(this, value));
        return;
    }
    if (key == StationPurchased::TUNING_KEY)
    {
        // Each pair becomes a child of its own, and all of them must be met: [{"A": 1}, {"B": 3}]
        // adds two. An empty array adds none and so doesn't hold the set back. The names can be
        // moved out because the vector of pairs is a temporary that lives only for this loop.
        for (auto& [name, number] : NamedNumbers(value))
            m_Conditions.push_back(std::make_unique<StationPurchased>(this, std::move(name), number));
        return;
    }
    if (key == PlayerPrefsSatisfied::TUNING_KEY)
    {
        // Expanded in the same way as the stations above, one child per named number.
        for (auto& [name, number] : NamedNumbers(value))
            m_Conditions.push_back(std::make_unique<PlayerPrefsSatisfied>(this, std::move(name), number));
        return;
    }
    if (key == QuestsCompleted::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<QuestsCompleted>(this, value));
        return;
    }
    if (key == ActsCompleted::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<ActsCompleted>(this, value));
        return;
    }
    if (key == AllMapsQuestsCompleted::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<AllMapsQuestsCompleted>(this, value));
        return;
    }
    if (key == AllMapsActsCompleted::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<AllMapsActsCompleted>(this, value));
        return;
    }
    if (key == TuningValue::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<TuningValue>(this, value));
        return;
    }
    if (key == EventStarted::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<EventStarted>(this, value));
        return;
    }
    if (key == MidWeekEventStarted::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<MidWeekEventStarted>(this, value));
        return;
    }
    if (key == EventsCompleted::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<EventsCompleted>(this, value));
        return;
    }
    if (key == InMap::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<InMap>(this, value));
        return;
    }
    // InMap and NotInMap are independent keys. A set that names both gets two children, and both
    // have to be met.
    if (key == NotInMap::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<NotInMap>(this, value));
        return;
    }
    if (key == UnlockedMap::TUNING_KEY)
    {
        // Unlike its neighbours, this kind receives the value as text instead of the JSON node.
        m_Conditions.push_back(std::make_unique<UnlockedMap>(this, value.GetString()));
        return;
    }
    if (key == UnlockedAllMaps::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<UnlockedAllMaps>(this, value));
        return;
    }
    if (key == InstallWindow::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<InstallWindow>(this, value));
        return;
    }
    if (key == UserAge::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<UserAge>(this, value));
        return;
    }
    if (key == TimeIntoSession::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<TimeIntoSession>(this, value));
        return;
    }
    if (key == AnyMapFranchised::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<AnyMapFranchised>(this, value));
        return;
    }
    if (key == FranchisedCount::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<FranchisedCount>(this, value));
        return;
    }
    if (key == PostersUnlocked::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<PostersUnlocked>(this, value));
        return;
    }
    if (key == CollectiblesUnlocked::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<CollectiblesUnlocked>(this, value));
        return;
    }
    if (key == ActsEnabled::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<ActsEnabled>(this, value));
        return;
    }
    if (key == CanClaimAct::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<CanClaimAct>(this, value));
        return;
    }
    if (key == UsingNewUI::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<UsingNewUI>(this, value));
        return;
    }
    if (key == AlreadyClaimedFirstFranchise::TUNING_KEY)
    {
        m_Conditions.push_back(std::make_unique<AlreadyClaimedFirstFranchise>(this, value));
        return;
    }
    // Reached only when no branch has returned. No child is added, so the unknown key has no say
    // in Met: a set made up only of unknown keys is empty and counts as met. A misspelt key thus
    // makes a set easier to meet, not harder.
    Engine::Debug::LogError("Condition key not implemented: " + key);
}

// A plain AND. With children that are met, unmet and met, the second one ends the loop and the
// third isn't asked.
bool Conditions::Met() const
{
    for (const auto& condition : m_Conditions)
        if (!condition->Met())
            return false;
    return true;
}

void Conditions::Clear()
{
    // Drops the link to the parent before the children are touched, so a Check that still arrives
    // from a child stops at this set.
    ConditionBase::Clear();
    // Taken out first: a child may be the one whose event is being delivered right now.
    std::vector<std::unique_ptr<ICondition>> children = std::move(m_Conditions);
    // From here on the set is empty: Met returns true and ToString gives an empty text.
    m_Conditions.clear();
    // Every child drops its listeners before any is destroyed, which happens when the local vector
    // goes out of scope. A child whose Check led here no longer exists when that call returns, so
    // Check must not use its object after calling the parent.
    for (const auto& condition : children)
        condition->Clear();
}

std::string Conditions::ToString() const
{
    std::string text;
    for (std::size_t i = 0; i < m_Conditions.size(); ++i)
    {
        // The break goes before each child but the first, so three children give two breaks and
        // none at the end.
        if (i > 0)
            text += "\n";
        text += m_Conditions[i]->ToString();
    }
    return text;
}
