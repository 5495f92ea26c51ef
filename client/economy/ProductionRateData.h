#pragma once

// ProductionRateData: the production-rate record of the current map, as the script's
// "GetProductionRateData" answers it (every rate per second). The client never computes a rate: it
// reads this record after every change that can alter production and broadcasts it.
//
//   ProductionRateData::RefreshAndBroadcast();          // after a boost, claim or timer end
//   if (auto rate = ProductionRateData::FromNode(e.m_productionRateData)) label = rate->Map;
//
// A record is valid when it is an object whose "map" (when present) and every other rate read here is
// a finite number of at least 0; an invalid record is logged naming the key and never shown, so a
// reader keeps its last good figures.

#include "qsdk/JSONNode.h"

#include <optional>
#include <string>

class ProductionRateData
{
public:
    static constexpr const char* GET_PRODUCTION_RATE_DATA = "GetProductionRateData";
    // The key under which a command's answer carries the record.
    static constexpr const char* PRODUCTION_RATE_DATA = "ProductionRateData";
    static constexpr const char* MAP = "map";
    static constexpr const char* CAPACITY_PER_SEC = "capacity_per_sec";
    static constexpr const char* SPECIAL_CAPACITY_PER_SEC = "special_capacity_per_sec";
    static constexpr const char* MOVIES_SHOWN = "MoviesShown";
    static constexpr const char* ALL = "All";
    static constexpr const char* MAP_STEADY = "map_steady";
    static constexpr const char* ARRIVAL_PER_SEC = "arrival_per_sec";

    // Cash ("Regular") per second on the current map, boosts and assistants included; 0 when absent.
    double Map = 0.0;
    // Customers served per second; 0 when absent.
    double CapacityPerSec = 0.0;
    // Special customers served per second; 0 when absent.
    double SpecialCapacityPerSec = 0.0;
    // "MoviesShown"."All": movies shown per second; empty when "MoviesShown" is absent.
    std::optional<double> MoviesPerSec;
    // Cash per second without boosts ("map_steady"); empty when absent.
    std::optional<double> MapSteady;
    // The node the record was read from.
    QSDK::JSONNode Node;

    // The record of a node; empty (and one log line naming the key and value) when the node is not an
    // object or a rate read here is not a finite number of at least 0. No node gives empty without a
    // log line.
    static std::optional<ProductionRateData> FromNode(const QSDK::JSONNode& node);
    // Asks the script ("GetProductionRateData", no arguments) for the current record node.
    static QSDK::JSONNode Fetch();
    // Fetch, then GameEvents::CurrencyRateUpdated with the node on the channel "". Answers the node.
    static QSDK::JSONNode RefreshAndBroadcast();
    // GameEvents::CurrencyRateUpdated with a command's "ProductionRateData" node when the answer has a
    // valid one, else RefreshAndBroadcast (one read, never two).
    static void BroadcastFromAnswer(const QSDK::JSONNode& commandAnswer);
};
