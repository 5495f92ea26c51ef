// Tuning texts of the collectibles ("collectibles", and the "catalog" and "inventory" items they name)
// through CollectiblesManager and the script's collectibles rules.
//
// The stand-in SDK is started once, on a new team, with a tuning folder of this target's own (a copy
// of the package's). An input is a root name, a line break and the root's text: the text is written as
// that root's file and read by "RetrieveTuning", as the boot flow reads tuning; then the manager is
// initialised from nothing, its lists, catalog items and rarities are read for every collectible, and
// the script is asked everything the screens ask, for every collectible. The root's file is put back
// afterwards, so that every input starts from the package's tuning.
//
// What must hold:
// - no script question raises (the rules take bad tuning as their documented fallbacks);
// - the screens' answers are objects whose counts are whole numbers of 0 or more and whose per-hour
//   stats are finite numbers; a collectible's data has a level of 0 or more; a presentation of n copies
//   holds n + 1 states;
// - a rarity is one of the four; the spawn threshold is a finite number;
// - nothing is left behind (node handles).
#include "support/ClientFuzzSession.h"

#include "collectibles/CollectiblesManager.h"
#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/CatalogItem.h"

#include "qsdkplugin/TestControl.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
const char* const kRoots[] = {"collectibles", "catalog", "inventory"};

MarqueeFuzz::ClientFuzzSession* s_Session = nullptr;

[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    s_Session->Fail(what, detail);
}

std::vector<std::string> KeysOf(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsObject() ? node.GetKeys() : std::vector<std::string>{};
}

void CheckScreenAnswer(const char* function, bool hasStats)
{
    const QSDK::JSONNode answer = QSDK::Plugin::CallQSDKFunction(QSDK::Param(function)).GetJSONNode();
    if (answer == nullptr || !answer.IsObject())
        Fail("a screen's answer is not an object", function);
    for (const char* count : {"OwnedCount", "TotalCount"})
        if (!answer.Get(count).IsNumber() || answer.Get(count).GetLong() < 0)
            Fail("a screen's count is not a whole number of 0 or more", function);
    for (const char* group : {"Owned", "Listed", "Locked"})
        if (!answer.Get(group).IsObject())
            Fail("a screen's group is not an object", function);
    if (hasStats)
        for (const char* stat : {"earnings_rate_delta", "customer_rate_delta"})
        {
            const QSDK::JSONNode value = answer.Get("Stats").Get(stat);
            if (!value.IsNumber() || !std::isfinite(value.GetDouble()))
                Fail("a per-hour stat is not a finite number", stat);
        }
}

void CheckCollectible(const std::string& id, bool isPoster)
{
    static const std::set<std::string> rarities = {"Common", "Rare", "Legendary", "Mythic"};
    (void)CollectiblesManager::GetCatalogItem(id, isPoster);
    if (!isPoster && rarities.count(CollectiblesManager::GetCollectibleRarity(id)) == 0)
        Fail("a rarity is none of the four", id);
    (void)CollectiblesManager::GetGlobalUpgradeTuningWithItemID(id);
    const QSDK::JSONNode data = CollectiblesManager::GetInventoryData(id);
    if (data == nullptr || !data.IsObject() || !data.Get("level").IsNumber() || data.Get("level").GetLong() < 0)
        Fail("a collectible's data has no level of 0 or more", id);
    const QSDK::JSONNode states =
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectiblePresentationData"), QSDK::Param(id),
                                       QSDK::Param(std::int64_t{3}))
            .GetJSONNode();
    if (states == nullptr || !states.IsArray() || states.GetChildCount() != 4)
        Fail("a presentation of 3 copies does not hold 4 states", id);
    (void)QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleBoost"), QSDK::Param(id), QSDK::Param(id),
                                         QSDK::Param(true));
    (void)CollectiblesManager::CanPurchaseCollectible(id, isPoster);
    (void)CollectiblesManager::GetCollectibleType(id);
    (void)CollectiblesManager::GetRewardCollectibleID(id);
}

void ReadCollectibles()
{
    CollectiblesManager::ResetForTests();
    CollectiblesManager::Initialize();
    if (!std::isfinite(CollectiblesManager::PoolPercentage()))
        Fail("the spawn threshold is not a finite number", std::to_string(CollectiblesManager::PoolPercentage()));
    (void)CollectiblesManager::IsCollectiblesActive();
    (void)CollectiblesManager::GetCollectibleVehiclesList(true, false);
    (void)CollectiblesManager::GetCollectibleCustomersList(false, true);
    for (const std::string& id : KeysOf(CollectiblesManager::GetGlobalUpgradeItems()))
        CheckCollectible(id, false);
    for (const std::string& id : KeysOf(CollectiblesManager::GetPosterItems()))
        CheckCollectible(id, true);
    CheckScreenAnswer("GetGlobalUpgradesData", true);
    CheckScreenAnswer("GetMythicManagersData", false);
    CheckScreenAnswer("GetPostersData", true);
    (void)QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetCollectibleVisuals"));
    CollectiblesManager::ResetForTests();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MarqueeFuzz::ClientFuzzSession::Options options;
    options.Target = "collectibles_tuning";
    options.Roots.assign(std::begin(kRoots), std::end(kRoots));
    options.CurrentMap = "Map_001";
    s_Session = new MarqueeFuzz::ClientFuzzSession(options);
    s_Session->Ready();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string root;
    std::string_view text;
    if (!s_Session->SplitInput(input, root, text))
        return 0;
    s_Session->WriteRoot(root, text);
    MarqueeFuzz::ClientFuzzSession::RetrieveTuning();
    QSDKTest_ClearRecords();
    ReadCollectibles();
    const std::string errors = QSDKTest_GetRecords("errors");
    if (errors.find("raised") != std::string::npos)
        Fail("a script question raised", errors);
    s_Session->RestoreRoot(root);
    MarqueeFuzz::ClientFuzzSession::RetrieveTuning();
    s_Session->CheckNodesReleased();
    return 0;
}
