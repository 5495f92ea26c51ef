/*
 * Turns the script's rate answer into a checked record and passes raw answers on to listeners. The
 * two jobs are separate: the broadcasting methods raise the node without reading its rates, and a
 * listener that wants figures hands the node to FromNode, which gives a complete record or none.
 */
#include "economy/ProductionRateData.h"

#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/CurrencyEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include <cmath>

namespace
{
// Reads an optional rate: absent leaves `out` alone; a finite number of at least 0 is stored; anything
// else makes the record invalid (logged).
bool ReadRate(const QSDK::JSONNode& node, const char* key, double& out)
{
    const QSDK::JSONNode value = node.Get(key);
    if (!value.IsValid())
        return true;
    const bool number = value.IsNumber();
    const double rate = number ? value.GetDouble() : 0.0;
    // NaN needs the isfinite test, because it would pass a plain comparison with 0. Text arrives
    // here as rate 0.0, so the number flag is what rejects it.
    if (!number || !std::isfinite(rate) || rate < 0.0)
    {
        GameDebug::LogWarning(std::string("ProductionRateData: \"") + key + "\" is " +
                              value.WriteJson(false) + ", not a rate of at least 0; the record is not used");
        return false;
    }
    out = rate;
    return true;
}
} // namespace

std::optional<ProductionRateData> ProductionRateData::FromNode(const QSDK::JSONNode& node)
{
    if (node == nullptr || !node.IsValid())
        return std::nullopt;
    if (!node.IsObject())
    {
        GameDebug::LogWarning("ProductionRateData: the record is " + node.WriteJson(false) +
                              ", not an object; it is not used");
        return std::nullopt;
    }
    ProductionRateData record;
    record.Node = node;
    // The chain stops at the first bad rate, so a record logs one key at most; rates already
    // stored are dropped with the local record.
    if (!ReadRate(node, MAP, record.Map) || !ReadRate(node, CAPACITY_PER_SEC, record.CapacityPerSec) ||
        !ReadRate(node, SPECIAL_CAPACITY_PER_SEC, record.SpecialCapacityPerSec))
    {
        return std::nullopt;
    }
    // ReadRate also succeeds on an absent key, so without this check a missing "map_steady" would
    // be stored as 0 instead of staying empty.
    if (node.HasKey(MAP_STEADY))
    {
        double steady = 0.0;
        if (!ReadRate(node, MAP_STEADY, steady))
            return std::nullopt;
        record.MapSteady = steady;
    }
    const QSDK::JSONNode movies = node.Get(MOVIES_SHOWN);
    if (movies.IsValid())
    {
        double perSecond = 0.0;
        // ReadRate logs its own failures, so the branch below logs only the wrong kind. An object
        // without "All" passes and gives 0, not empty.
        if (!movies.IsObject() || !ReadRate(movies, ALL, perSecond))
        {
            if (!movies.IsObject())
                GameDebug::LogWarning("ProductionRateData: \"MoviesShown\" is " + movies.WriteJson(false) +
                                      ", not an object; the record is not used");
            return std::nullopt;
        }
        record.MoviesPerSec = perSecond;
    }
    return record;
}

QSDK::JSONNode ProductionRateData::Fetch()
{
    return QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_PRODUCTION_RATE_DATA)).GetJSONNode();
}

QSDK::JSONNode ProductionRateData::RefreshAndBroadcast()
{
    QSDK::JSONNode node = Fetch();
    EventManager::Raise(GameEvents::CurrencyRateUpdated(node));
    return node;
}

void ProductionRateData::BroadcastFromAnswer(const QSDK::JSONNode& commandAnswer)
{
    const QSDK::JSONNode record = commandAnswer.Get(PRODUCTION_RATE_DATA);
    // Only the node's kind is tested here; its rates are checked when a reader calls FromNode.
    if (record.IsObject())
        EventManager::Raise(GameEvents::CurrencyRateUpdated(record));
    else
        RefreshAndBroadcast();
}
