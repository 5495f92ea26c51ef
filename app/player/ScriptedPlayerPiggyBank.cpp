// The scripted player's visits to the piggy bank: whenever the HUD's bank toaster shows (an increment or
// the reminder of a full bank), the player taps it ("tapped the piggy bank toaster (<label>)"); the
// store opens at its offers. When the offers list the bank, the player taps its item and reads the bank's
// popup ("piggy bank <id> <amount>/<max> opened", counted as "piggy banks opened"); when the popup shows
// its price button it buys the bank and sees the header's premium grow by what the bank held ("bought
// piggy bank <id> for <price>: premium <before> -> <after>", counted as "piggy banks bought"). Then it
// closes the popup and the store. A visit that found no bank to buy is followed by a rest before the
// player looks at the toaster again; after a purchase it looks no more.

#include "ScriptedPlayer.h"

#include "offers/PiggyBankPopup.h"
#include "store/NewStore.h"
#include "tutorials/TutorialManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenManager.h"

#include "Engine/Resources.h"

#include <string>

namespace Marquee::Player
{
namespace
{
// The toaster's two modes: the view path of the content a tap opens the store with, and of its label.
constexpr const char* TOASTERS[][2] = {
    {"HUD/PiggyBank/PiggyBankToaster/Increment/Content",
     "PiggyBankToaster/Increment/Content/Background/Label"},
    {"HUD/PiggyBank/PiggyBankToaster/Reminder/Content", "PiggyBankToaster/Reminder/Content/Background/Label"},
};
constexpr const char* STORE_CLOSE = "Store/Close";                         // registry path
constexpr const char* BANK_ITEM = "PiggyBankItem";                         // view name of the store's item
constexpr const char* POPUP_CLOSE = "PiggyBankPopup/Close";                // view path
constexpr const char* POPUP_AMOUNT = "PiggyBankPopup/Progress/Amount";     // view path
constexpr const char* POPUP_BUY = "PiggyBankPopup/PurchaseButton";         // view path
constexpr const char* POPUP_PRICE = "PiggyBankPopup/PurchaseButton/Price"; // view path
// Frames the store is given to lay out its offers before the player looks for the bank's item.
constexpr int STORE_SETTLE_FRAMES = 30;
// Five minutes of frames between visits that found nothing to buy.
constexpr int REST_FRAMES = 60 * 300;

template <typename T> const T* PushedScreen(const char* id)
{
    ScreenIDObject* screenId = Engine::Resources::Load<ScreenIDObject>(std::string("ui/ids/") + id);
    const T* screen = screenId != nullptr ? screenId->GetScreen<T>() : nullptr;
    return screen != nullptr && screen->IsPushed() ? screen : nullptr;
}

// The view path of the bank's item the shown store lists; empty when it lists none.
std::string ListedBankItem()
{
    const Engine::UI::ViewTree view = TapDriver::View();
    for (const Engine::UI::ViewNode& node : view.GetNodes())
        if (node.Active && node.Visible && node.Name == BANK_ITEM &&
            node.Path.find("NewStore/") != std::string::npos)
            return node.Path;
    return {};
}
} // namespace

bool ScriptedPlayer::PiggyBankMayStart() const
{
    const bool collectiblesIdle = m_CollectibleStep == 0 || m_CollectibleStep == m_CollectiblePurchaseStep ||
                                  m_CollectibleStep >= m_CollectibleSteps.size();
    const ScreenManager* screens = ScreenManager::Instance();
    return PeriodicRewardsMayStart() && !TutorialManager::Instance().IsInTutorial() &&
           m_DailyState == DailyState::Idle && m_FranchiseState == FranchiseState::Idle && collectiblesIdle &&
           m_CrossPromotionWait <= 0 &&
           (m_OfferButtonState == OfferButtonState::Watching ||
            m_OfferButtonState == OfferButtonState::Done) &&
           (m_BoostsState == BoostsState::Watching || m_BoostsState == BoostsState::Done) &&
           m_EventMapState == EventMapState::Idle && m_EventsState == EventsState::Watching &&
           screens != nullptr && screens->ActiveScreen() == nullptr;
}

bool ScriptedPlayer::WatchPiggyBank()
{
    if (!m_BuysForGoals)
        return false;
    switch (m_PiggyBankState)
    {
    case PiggyBankState::Watching:
        if (m_PiggyBankRest > 0)
        {
            --m_PiggyBankRest;
            return false;
        }
        if (!PiggyBankMayStart())
            return false;
        for (const auto& toaster : TOASTERS)
        {
            if (!TapDriver::Check(toaster[0]).Pressable)
                continue;
            const std::string label = PlainText(TapDriver::TextAt(toaster[1]));
            if (!m_Driver.Tap(toaster[0]))
                return false;
            Print("tapped the piggy bank toaster (" + label + ")");
            m_PiggyBankState = PiggyBankState::Opening;
            m_PiggyBankWaited = 0;
            return true;
        }
        return false;
    case PiggyBankState::Opening:
    {
        const NewStore* store = PushedScreen<NewStore>("Store");
        if (store == nullptr || store->IsTransitioning() ||
            !TapDriver::CheckRegistered(STORE_CLOSE).Pressable)
        {
            if (++m_PiggyBankWaited > m_WaitFrames)
                Fail("the store to open from the piggy bank toaster");
            return true;
        }
        // The store's lists are laid out over the frames after its push.
        if (++m_PiggyBankWaited < STORE_SETTLE_FRAMES)
            return true;
        const std::string item = ListedBankItem();
        if (item.empty())
        {
            Print("the store opened at " + std::string(Store::ToString(store->Section())) +
                  " and lists no piggy bank to buy yet");
            m_PiggyBankState = PiggyBankState::ClosingStore;
            m_PiggyBankWaited = 0;
            return true;
        }
        if (const TapOutcome tap = m_Driver.Tap(item); !tap)
        {
            Print("the store lists a piggy bank the player cannot tap: " +
                  tap.Reason.substr(0, tap.Reason.find('\n')));
            m_PiggyBankState = PiggyBankState::ClosingStore;
            m_PiggyBankWaited = 0;
            return true;
        }
        Print("tapped the store's piggy bank");
        m_PiggyBankState = PiggyBankState::Reading;
        m_PiggyBankWaited = 0;
        return true;
    }
    case PiggyBankState::Reading:
    {
        const PiggyBankPopup* popup = PushedScreen<PiggyBankPopup>("PiggyBankPopup");
        if (popup == nullptr || popup->IsTransitioning() || !TapDriver::Check(POPUP_CLOSE).Pressable)
        {
            if (++m_PiggyBankWaited > m_WaitFrames)
                Fail("the piggy bank's popup to open from the store");
            return true;
        }
        m_PiggyBankId = popup->PiggyID();
        ++m_Counts[PIGGY_BANKS_OPENED];
        Print("piggy bank " + m_PiggyBankId + " " + PlainText(TapDriver::TextAt(POPUP_AMOUNT)) + " opened");
        m_PiggyBankWaited = 0;
        if (!TapDriver::Check(POPUP_BUY).Pressable)
        {
            Print("the piggy bank " + m_PiggyBankId + " shows no price to buy it for");
            m_PiggyBankState = PiggyBankState::ClosingPopup;
            return true;
        }
        m_PiggyBankPrice = PlainText(TapDriver::TextAt(POPUP_PRICE));
        m_PiggyBankPremium = PlainText(TapDriver::TextAt(PREMIUM_LABEL));
        if (m_Driver.Tap(POPUP_BUY))
        {
            Print("tapped the piggy bank's price (" + m_PiggyBankPrice + ")");
            m_PiggyBankState = PiggyBankState::Buying;
        }
        return true;
    }
    case PiggyBankState::Buying:
    {
        // The store's answer grants what the bank held: the header's premium grows by it.
        const std::string premium = PlainText(TapDriver::TextAt(PREMIUM_LABEL));
        const std::optional<double> before = AmountOf(m_PiggyBankPremium);
        const std::optional<double> after = AmountOf(premium);
        if (before && after && *after > *before)
        {
            ++m_Counts[PIGGY_BANKS_BOUGHT];
            Print("bought piggy bank " + m_PiggyBankId + " for " + m_PiggyBankPrice + ": premium " +
                  m_PiggyBankPremium + " -> " + premium);
            m_PiggyBankState = PiggyBankState::ClosingPopup;
            m_PiggyBankWaited = 0;
            return true;
        }
        if (++m_PiggyBankWaited > m_WaitFrames)
        {
            Print("the purchase of piggy bank " + m_PiggyBankId + " did not go through (premium " + premium +
                  ")");
            m_PiggyBankState = PiggyBankState::ClosingPopup;
            m_PiggyBankWaited = 0;
        }
        return true;
    }
    case PiggyBankState::ClosingPopup:
        if (PushedScreen<PiggyBankPopup>("PiggyBankPopup") == nullptr && !TapDriver::Shown(POPUP_CLOSE))
        {
            m_PiggyBankState = PiggyBankState::ClosingStore;
            m_PiggyBankWaited = 0;
            return true;
        }
        KeepClosing(POPUP_CLOSE, false, m_PiggyBankWaited, "closed the piggy bank's popup",
                    "the piggy bank's popup to close");
        return true;
    case PiggyBankState::ClosingStore:
        if (PushedScreen<NewStore>("Store") == nullptr && !TapDriver::CheckRegistered(STORE_CLOSE).Pressable)
        {
            if (m_Counts[PIGGY_BANKS_BOUGHT] > 0)
                m_PiggyBankState = PiggyBankState::Done;
            else
            {
                m_PiggyBankState = PiggyBankState::Watching;
                m_PiggyBankRest = REST_FRAMES;
            }
            return false;
        }
        KeepClosing(STORE_CLOSE, true, m_PiggyBankWaited, "closed the store",
                    "the store opened from the piggy bank toaster to close");
        return true;
    case PiggyBankState::Done:
        return false;
    }
    return false;
}
} // namespace Marquee::Player
