// The scripted player's watch on the bundle offer popup: a bundle sales offer covers the park and the
// HUD until it is closed, so the player reads its name and price, closes it once, prints
// "closed the bundle offer <name> for <price>" and waits for it to go.

#include "ScriptedPlayer.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* BUNDLE_POPUP = "Screens/SpecialBundleOfferPopup";                 // view path
constexpr const char* BUNDLE_CLOSE = "Popups/SpecialBundleOfferPopup/Close";            // registry path
constexpr const char* BUNDLE_NAME = "SpecialBundleOfferPopup/InfoCardNoImage/InfoContent/EventName";
constexpr const char* BUNDLE_NAME_IMAGE = "SpecialBundleOfferPopup/TitleBanner/Title";
constexpr const char* BUNDLE_PRICE = "SpecialBundleOfferPopup/PurchaseButton/Price";   // view path
} // namespace

bool ScriptedPlayer::WatchBundleOffer()
{
    if (!TapDriver::Shown(BUNDLE_POPUP))
    {
        m_DeclinedBundleOffer = false;
        return false;
    }
    if (!m_DeclinedBundleOffer && TapDriver::CheckRegistered(BUNDLE_CLOSE).Pressable)
    {
        const std::string name = TapDriver::Shown(BUNDLE_NAME_IMAGE) ? TapDriver::TextAt(BUNDLE_NAME_IMAGE)
                                                                      : TapDriver::TextAt(BUNDLE_NAME);
        const std::string offer = PlainText(name) + " for " + PlainText(TapDriver::TextAt(BUNDLE_PRICE));
        if (m_Driver.TapRegistered(BUNDLE_CLOSE))
        {
            m_DeclinedBundleOffer = true;
            ++m_Counts["offers declined"];
            Print("closed the bundle offer " + offer);
        }
    }
    return true;
}
} // namespace Marquee::Player
