#pragma once

// Marquee::Player::OfficeBars: the build office's bars for sale as a player reads them in the view tree,
// shared by the scripted player and the played game, which both buy their stations there. A bar is for
// sale while its price button shows (registered at "ManagersOffice/Buy/<station id>") with a price it
// can read; a purchase shows in the bar as a change of its count or as its construction.
//
//   const std::vector<OfficeBar> bars = OfficeBars::ForSale();
//   const std::optional<OfficeBar> cheapest = OfficeBars::Cheapest(bars);
//   const std::string before = OfficeBars::Count(*cheapest);
//   driver.TapRegistered(OfficeBars::BuyButton(*cheapest));
//   driver.FramesUntil([&] { return OfficeBars::ShowsPurchase(*cheapest, before); }, 60);

#include <optional>
#include <string>
#include <vector>

namespace Marquee::Player
{
struct OfficeBar
{
    std::string StationID;
    // The bar's view path; its "Name", "Count" and "Construction" lie below it.
    std::string Path;
    // The price button's text without its rich-text tags, and the amount it reads.
    std::string PriceText;
    double Price = 0.0;
};

class OfficeBars
{
public:
    static constexpr const char* BUILD_BUTTON = "HUD/Build";            // registry path
    static constexpr const char* OFFICE_CLOSE = "ManagersOffice/Close"; // registry path
    static constexpr const char* OFFICE_BUYS = "ManagersOffice/Buy/";   // registry path prefix

    // The bars whose price button is active and reads a price, in view order.
    static std::vector<OfficeBar> ForSale();
    // The first cheapest of them; none when there are none.
    static std::optional<OfficeBar> Cheapest(const std::vector<OfficeBar>& bars);
    // The registry path of the bar's price button.
    static std::string BuyButton(const OfficeBar& bar);
    // The text the bar's count shows now, without its tags.
    static std::string Count(const OfficeBar& bar);
    static bool ShowsConstruction(const OfficeBar& bar);
    // The bar shows the purchase: its count is no longer countBefore, or its construction shows.
    static bool ShowsPurchase(const OfficeBar& bar, const std::string& countBefore);
};
} // namespace Marquee::Player
