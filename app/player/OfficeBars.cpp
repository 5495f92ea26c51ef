/*
 * Reads the build office out of the view tree and holds no state: ForSale gives snapshots of the
 * bars, and the other methods use a snapshot's station id and path to find its button, count and
 * construction as they stand at the time of the call.
 */
#include "OfficeBars.h"

#include "ScriptedPlayer.h"
#include "TapDriver.h"

namespace Marquee::Player
{
std::vector<OfficeBar> OfficeBars::ForSale()
{
    std::vector<OfficeBar> bars;
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& buy : view.GetNodes())
    {
        if (!buy.Active || !buy.RegistryPath.starts_with(OFFICE_BUYS))
            continue;
        const std::string priceText = TapDriver::TextAt(buy.Path + "/Price");
        // A button whose text holds no digit gives no amount, and its bar is left out.
        const std::optional<double> price = ScriptedPlayer::AmountOf(priceText);
        if (!price)
            continue;
        bars.push_back({buy.RegistryPath.substr(std::string(OFFICE_BUYS).size()),
                        buy.Path.substr(0, buy.Path.rfind('/')), ScriptedPlayer::PlainText(priceText), *price});
    }
    return bars;
}

std::optional<OfficeBar> OfficeBars::Cheapest(const std::vector<OfficeBar>& bars)
{
    std::optional<OfficeBar> cheapest;
    // The strict comparison keeps the earlier bar when two cost the same.
    for (const OfficeBar& bar : bars)
        if (!cheapest || bar.Price < cheapest->Price)
            cheapest = bar;
    return cheapest;
}

std::string OfficeBars::BuyButton(const OfficeBar& bar)
{
    return OFFICE_BUYS + bar.StationID;
}

std::string OfficeBars::Count(const OfficeBar& bar)
{
    return ScriptedPlayer::PlainText(TapDriver::TextAt(bar.Path + "/Count"));
}

bool OfficeBars::ShowsConstruction(const OfficeBar& bar)
{
    return TapDriver::Shown(bar.Path + "/Construction");
}

bool OfficeBars::ShowsPurchase(const OfficeBar& bar, const std::string& countBefore)
{
    return Count(bar) != countBefore || ShowsConstruction(bar);
}
} // namespace Marquee::Player
