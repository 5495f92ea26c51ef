// The scripted player's watch on the bundle offer popup: a bundle sales offer covers the park and the
// HUD until it is closed, so the player reads its name and price, closes it once, prints
// "closed the bundle offer <name> for <price>" and waits for it to go.
//
// And its visits to the store from the HUD's offer button, one on an offer turn and one on an assistant
// turn: the player taps the button's icon ("tapped the HUD's offer button (<label>)") and sees the store
// open on it ("the offer button opened the store at <section> (<offer or assistant>)"), counted as
// "offer button visits". On an assistant turn the store opens under that assistant's popup: the player
// reads its name and price and, when the header's premium affords a premium price, buys it through its
// confirmation ("bought the assistant <name> for <price> from the offer button", counted as "assistants
// bought"), else closes it ("read the assistant <name> for <price> and closed it"). Then it closes the
// store, so that the rest of its plan goes on.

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
// The offer button's icons: registry path, then the view path of its label, and whether it advertises
// an assistant (the store then opens under that assistant's popup).
struct OfferButtonIcon
{
    const char* Registered;
    const char* Label;
    bool Assistant;
};
constexpr OfferButtonIcon OFFER_BUTTON_ICONS[] = {
    {"HUD/SpecialOffer", "SpecialOfferButton/Offer/Label", false},
    {"HUD/SpecialOfferBanker", "SpecialOfferButton/Banker/Label", true},
    {"HUD/SpecialOfferAdExec", "SpecialOfferButton/AdExec/Label", true},
    {"HUD/SpecialOfferMarketingGuru", "SpecialOfferButton/MarketingGuru/Label", true},
    {"HUD/SpecialOfferFranchise", "SpecialOfferButton/Franchise/Label", true},
};
constexpr const char* STORE_CLOSE = "Store/Close"; // registry path
// The store opened at an assistant shows that assistant's popup over itself.
constexpr const char* ASSISTANT_POPUP_CLOSE = "Popups/AssistantsPopup/Close";   // registry path
constexpr const char* ASSISTANT_POPUP_BUY = "Popups/AssistantsPopup/Buy";       // registry path
constexpr const char* ASSISTANT_NAME = "AssistantsPopup/Title";                 // view path
constexpr const char* ASSISTANT_PRICE = "AssistantsPopup/PurchaseButton/Price"; // view path
constexpr const char* CONFIRM_YES = "ConfirmPopup/Buttons/Yes";                 // view path
constexpr const char* PREMIUM_SPRITE = "<sprite name=\"Premium\">";
// Frames the store is given to show the assistant's popup over itself.
constexpr int ASSISTANT_POPUP_FRAMES = 180;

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
        for (const OfferButtonIcon& icon : OFFER_BUTTON_ICONS)
        {
            if ((icon.Assistant ? m_OfferButtonAssistantSeen : m_OfferButtonOfferSeen) ||
                !TapDriver::CheckRegistered(icon.Registered).Pressable)
                continue;
            const std::string label = PlainText(TapDriver::TextAt(icon.Label));
            if (!m_Driver.TapRegistered(icon.Registered))
                return false;
            Print("tapped the HUD's offer button (" + label + ")");
            (icon.Assistant ? m_OfferButtonAssistantSeen : m_OfferButtonOfferSeen) = true;
            m_OfferButtonState = OfferButtonState::Opening;
            m_OfferButtonWaited = 0;
            return true;
        }
        return false;
    case OfferButtonState::Opening:
        // At an assistant the store lies under that assistant's popup, which covers the store's close.
        if (const NewStore* store = PushedStore();
            store != nullptr && (TapDriver::CheckRegistered(STORE_CLOSE).Pressable ||
                                 TapDriver::CheckRegistered(ASSISTANT_POPUP_CLOSE).Pressable))
        {
            const bool assistant = store->Section() == Store::EStoreSection::Assistants &&
                                   store->AssistantOffer() != Store::EStoreAssistant::None;
            const std::string what = store->Section() == Store::EStoreSection::SAO
                                         ? "offer " + store->SpecialOfferToOpen()
                                         : std::string(AssistantName(store->AssistantOffer()));
            ++m_Counts[OFFER_BUTTON_VISITS];
            Print("the offer button opened the store at " + std::string(Store::ToString(store->Section())) +
                  " (" + what + ")");
            m_OfferButtonState = assistant ? OfferButtonState::Assistant : OfferButtonState::Closing;
            m_OfferButtonWaited = 0;
            return true;
        }
        if (++m_OfferButtonWaited > m_WaitFrames)
            Fail("the store to open from the HUD's offer button");
        return true;
    case OfferButtonState::Assistant:
        return WatchOfferButtonAssistant();
    case OfferButtonState::Confirming:
        if (TapDriver::Check(CONFIRM_YES).Pressable)
        {
            if (m_Driver.Tap(CONFIRM_YES))
            {
                m_OfferButtonState = OfferButtonState::Buying;
                m_OfferButtonWaited = 0;
            }
            return true;
        }
        if (++m_OfferButtonWaited > m_WaitFrames)
            Fail("the confirmation of the assistant " + m_OfferButtonAssistant);
        return true;
    case OfferButtonState::Buying:
        // A purchase that went through closes the assistant's popup; one that did not leaves it, and the
        // player closes it.
        if (!TapDriver::ShownRegistered(ASSISTANT_POPUP_CLOSE) && !TapDriver::Shown(CONFIRM_YES))
        {
            ++m_Counts[ASSISTANTS_BOUGHT];
            Print("bought the assistant " + m_OfferButtonAssistant + " from the offer button (premium " +
                  m_OfferButtonPremium + " -> " + PlainText(TapDriver::TextAt(PREMIUM_LABEL)) + ")");
            m_OfferButtonState = OfferButtonState::Closing;
            m_OfferButtonWaited = 0;
            return true;
        }
        if (++m_OfferButtonWaited > 300)
        {
            Print("the purchase of the assistant " + m_OfferButtonAssistant + " did not go through");
            m_OfferButtonState = OfferButtonState::Closing;
            m_OfferButtonWaited = 0;
        }
        return true;
    case OfferButtonState::Closing:
        if (PushedStore() == nullptr && !TapDriver::CheckRegistered(STORE_CLOSE).Pressable)
        {
            m_OfferButtonState = m_OfferButtonOfferSeen && m_OfferButtonAssistantSeen
                                     ? OfferButtonState::Done
                                     : OfferButtonState::Watching;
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
        KeepClosing(STORE_CLOSE, true, m_OfferButtonWaited, "closed the store",
                    "the store opened from the HUD's offer button to close");
        return true;
    case OfferButtonState::Done:
        return false;
    }
    return false;
}

bool ScriptedPlayer::WatchOfferButtonAssistant()
{
    if (!TapDriver::CheckRegistered(ASSISTANT_POPUP_CLOSE).Pressable)
    {
        // The store shows the popup once it has filled its tiles; without one there is nothing to read.
        if (++m_OfferButtonWaited > ASSISTANT_POPUP_FRAMES)
        {
            Print("the store showed no assistant's popup");
            m_OfferButtonState = OfferButtonState::Closing;
            m_OfferButtonWaited = 0;
        }
        return true;
    }
    const std::string priceText = TapDriver::TextAt(ASSISTANT_PRICE);
    const std::string price = PlainText(priceText);
    m_OfferButtonAssistant = PlainText(TapDriver::TextAt(ASSISTANT_NAME)) + " for " + price;
    m_OfferButtonPremium = PlainText(TapDriver::TextAt(PREMIUM_LABEL));
    // Only a premium price is paid, and only when the header's premium covers it.
    const std::optional<double> cost = AmountOf(price);
    const std::optional<double> premium = AmountOf(m_OfferButtonPremium);
    const bool affordable = priceText.find(PREMIUM_SPRITE) != std::string::npos && cost && premium &&
                            *premium >= *cost && TapDriver::CheckRegistered(ASSISTANT_POPUP_BUY).Pressable;
    if (affordable && m_Driver.TapRegistered(ASSISTANT_POPUP_BUY))
    {
        Print("tapped buy on the assistant " + m_OfferButtonAssistant + " (premium " + m_OfferButtonPremium +
              ")");
        m_OfferButtonState = OfferButtonState::Confirming;
        m_OfferButtonWaited = 0;
        return true;
    }
    if (m_Driver.TapRegistered(ASSISTANT_POPUP_CLOSE))
    {
        Print("read the assistant " + m_OfferButtonAssistant + " (premium " + m_OfferButtonPremium +
              ") and closed it");
        m_OfferButtonState = OfferButtonState::Closing;
        m_OfferButtonWaited = 0;
    }
    return true;
}
} // namespace Marquee::Player
