// The scripted player's watch on the bundle offer popup: a bundle sales offer covers the park and the
// HUD until it is closed, so the player reads its name and price, closes it once, prints
// "closed the bundle offer <name> for <price>" and waits for it to go.
//
// And its visit to the store from the HUD's offer button: once the button shows an offer, the player
// taps it once ("tapped the HUD's offer button (<label>)"), sees the store open on that offer ("the
// offer button opened the store at SAO (offer <id>)"), counted as "offer button visits", and closes the
// store (first any assistant's popup the store shows over itself).

#include "ScriptedPlayer.h"

#include "store/EStoreSection.h"
#include "store/NewStore.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

namespace Marquee::Player
{
namespace
{
constexpr const char* BUNDLE_POPUP = "Screens/SpecialBundleOfferPopup";      // view path
constexpr const char* BUNDLE_CLOSE = "Popups/SpecialBundleOfferPopup/Close"; // registry path
constexpr const char* BUNDLE_NAME = "SpecialBundleOfferPopup/InfoCardNoImage/InfoContent/EventName";
constexpr const char* BUNDLE_NAME_IMAGE = "SpecialBundleOfferPopup/TitleBanner/Title";
constexpr const char* BUNDLE_PRICE = "SpecialBundleOfferPopup/PurchaseButton/Price"; // view path
// The offer button's offer icon: registry path, then the view path of its label. Its assistant icons
// open the store under that assistant's popup, which the player leaves alone.
constexpr const char* OFFER_BUTTON_ICONS[][2] = {
    {"HUD/SpecialOffer", "SpecialOfferButton/Offer/Label"},
};
constexpr const char* STORE_CLOSE = "Store/Close"; // registry path
// The store opened at an assistant shows that assistant's popup over itself.
constexpr const char* ASSISTANT_POPUP_CLOSE = "Popups/AssistantsPopup/Close"; // registry path

// The store once pushed; it may lie under the assistant's popup it opened.
const NewStore* PushedStore()
{
    ScreenIDObject* id = Engine::Resources::Load<ScreenIDObject>("ui/ids/Store");
    const NewStore* store = id != nullptr ? id->GetScreen<NewStore>() : nullptr;
    return store != nullptr && store->IsPushed() ? store : nullptr;
}

const char* AssistantName(Store::EStoreAssistant assistant)
{
    switch (assistant)
    {
    case Store::EStoreAssistant::AdExec:
        return "AdExec";
    case Store::EStoreAssistant::MarketingGuru:
        return "MarketingGuru";
    case Store::EStoreAssistant::Banker:
        return "Banker";
    case Store::EStoreAssistant::Franchise:
        return "Franchise";
    case Store::EStoreAssistant::None:
        break;
    }
    return "no assistant";
}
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

bool ScriptedPlayer::WatchOfferButton()
{
    if (!m_BuysForGoals)
        return false;
    switch (m_OfferButtonState)
    {
    case OfferButtonState::Watching:
        for (const auto& icon : OFFER_BUTTON_ICONS)
        {
            if (!TapDriver::CheckRegistered(icon[0]).Pressable)
                continue;
            const std::string label = PlainText(TapDriver::TextAt(icon[1]));
            if (!m_Driver.TapRegistered(icon[0]))
                return false;
            Print("tapped the HUD's offer button (" + label + ")");
            m_OfferButtonState = OfferButtonState::Opening;
            m_OfferButtonWaited = 0;
            return true;
        }
        return false;
    case OfferButtonState::Opening:
        if (const NewStore* store = PushedStore();
            store != nullptr && TapDriver::CheckRegistered(STORE_CLOSE).Pressable)
        {
            const std::string what = store->Section() == Store::EStoreSection::SAO
                                         ? "offer " + store->SpecialOfferToOpen()
                                         : std::string(AssistantName(store->AssistantOffer()));
            ++m_Counts[OFFER_BUTTON_VISITS];
            Print("the offer button opened the store at " + std::string(Store::ToString(store->Section())) +
                  " (" + what + ")");
            m_OfferButtonState = OfferButtonState::Closing;
            m_OfferButtonWaited = 0;
            return true;
        }
        if (++m_OfferButtonWaited > m_WaitFrames)
            Fail("the store to open from the HUD's offer button");
        return true;
    case OfferButtonState::Closing:
        if (PushedStore() == nullptr && !TapDriver::CheckRegistered(STORE_CLOSE).Pressable)
        {
            m_OfferButtonState = OfferButtonState::Done;
            return false;
        }
        // The assistant's popup is closed first; the store's close is tapped once, and again only when
        // the store is still there a second later.
        if (TapDriver::CheckRegistered(ASSISTANT_POPUP_CLOSE).Pressable)
        {
            if (m_Driver.TapRegistered(ASSISTANT_POPUP_CLOSE))
                Print("closed the assistant's popup over the store");
            m_OfferButtonWaited = 0;
            return true;
        }
        if (m_OfferButtonWaited % 60 == 0 && TapDriver::CheckRegistered(STORE_CLOSE).Pressable &&
            m_Driver.TapRegistered(STORE_CLOSE) && m_OfferButtonWaited == 0)
            Print("closed the store");
        if (++m_OfferButtonWaited > m_WaitFrames)
            Fail("the store opened from the HUD's offer button to close");
        return true;
    case OfferButtonState::Done:
        return false;
    }
    return false;
}
} // namespace Marquee::Player
