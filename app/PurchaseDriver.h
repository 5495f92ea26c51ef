#pragma once

// PurchaseDriver: the app's test driver of the store (--purchase PRODUCT[:OUTCOME]). Once the first map
// is up and the platform store is ready, it buys each product in order through Catalog::Purchase, the
// billing stand-in scripted to answer that purchase as asked, one purchase at a time, and prints one line
// for each as it ends:
//
//   marquee: purchase gems_small (approve): granted; Premium 50 -> 130
//   marquee: purchase gems_small (replay): already granted; Premium 130 -> 130
//   marquee: purchase gems_small (damaged): refused DamagedReceipt; Premium 130 -> 130
//   marquee: purchase gems_small (decline): failed PaymentDeclined; Premium 130 -> 130
//   marquee: purchase gems_small (defer): pending; Premium 130 -> 130
//
// A purchase the store delivers without being asked (one left open by an earlier run, a deferred one
// completing) prints "marquee: purchase ID (delivered): ...". Purchases the run ended before say
// "failed RunEnded".
//
//   PurchaseDriver driver(args.Purchases);
//   ... runtime.Tick(delta); driver.OnFrame(); ...
//   driver.Finish();

#include "AppArguments.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
}

namespace Marquee
{
class PurchaseDriver
{
public:
    explicit PurchaseDriver(std::vector<AppArguments::Purchase> purchases);
    PurchaseDriver(const PurchaseDriver&) = delete;
    PurchaseDriver& operator=(const PurchaseDriver&) = delete;

    void OnFrame();
    // The purchases not made (or not answered) say so.
    void Finish();

    // Every line printed, in order.
    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    void Start(std::size_t index);
    void OnAnswered(std::size_t index, bool success, const QSDK::JSONNode& answer);
    void Print(std::string line);

    std::vector<AppArguments::Purchase> m_Purchases;
    std::size_t m_Next = 0;
    bool m_Waiting = false;
    bool m_IsIAP = false;
    double m_PremiumBefore = 0.0;
    std::uint64_t m_SeenSerial = 0;
    bool m_WasUnderWay = false;
    double m_DeliveredBefore = 0.0;
    std::vector<std::string> m_Lines;
};
} // namespace Marquee
