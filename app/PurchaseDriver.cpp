/*
 * Runs the scripted purchases one at a time from the frame loop and prints a line for each result.
 * OnFrame starts the next purchase when nothing is in flight, Start hands it to the catalog, and
 * OnAnswered words the result and clears m_Waiting, which lets a later OnFrame go on. The store
 * numbers its outcomes, and m_SeenSerial tells an outcome already dealt with from a new one the
 * driver did not ask for. Finish closes the list for purchases the run did not get to.
 */
#include "PurchaseDriver.h"

#include "boot/GameManager.h"
#include "core/Currency.h"
#include "qsdk/JSONNode.h"
#include "simulation/SimManager.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/IAPManager.h"

#include "Services/Billing.h"

#include <cstdio>

namespace Marquee
{
namespace
{
Services::Billing::ScriptedAnswer StoreAnswer(AppArguments::PurchaseOutcome outcome)
{
    using Answer = Services::Billing::Answer;
    switch (outcome)
    {
    case AppArguments::PurchaseOutcome::Approve:
        return {Answer::Approve};
    case AppArguments::PurchaseOutcome::Decline:
        return {Answer::Decline, Services::Billing::PurchaseFailureReason::PaymentDeclined};
    case AppArguments::PurchaseOutcome::Cancel:
        return {Answer::Cancel};
    case AppArguments::PurchaseOutcome::Defer:
        return {Answer::Defer};
    case AppArguments::PurchaseOutcome::Damaged:
        return {Answer::TruncatedReceipt};
    case AppArguments::PurchaseOutcome::Replay:
        return {Answer::Replay};
    }
    // Reached just for a value outside the enumerators, as each of them returns above.
    return {Answer::Approve};
}

// Refusals and failures carry the store's own reason; an outcome of kind None falls out of the
// switch and reads as a failure.
std::string OutcomeText(const IAPManager::Outcome& outcome)
{
    switch (outcome.Kind)
    {
    case IAPManager::OutcomeKind::Granted:
        return "granted";
    case IAPManager::OutcomeKind::AlreadyGranted:
        return "already granted";
    case IAPManager::OutcomeKind::Refused:
        return "refused " + outcome.Reason;
    case IAPManager::OutcomeKind::Failed:
        return "failed " + outcome.Reason;
    case IAPManager::OutcomeKind::Pending:
        return "pending";
    case IAPManager::OutcomeKind::None:
        break;
    }
    return "failed Unknown";
}

std::string Balance(double before, double after)
{
    char text[96];
    std::snprintf(text, sizeof text, "; Premium %.0f -> %.0f", before, after);
    return text;
}

bool BootComplete()
{
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->BootflowComplete;
}
} // namespace

PurchaseDriver::PurchaseDriver(std::vector<AppArguments::Purchase> purchases)
    : m_Purchases(std::move(purchases))
{
}

void PurchaseDriver::OnFrame()
{
    IAPManager* store = IAPManager::Instance();
    if (!BootComplete() || store == nullptr)
        return;
    // A purchase the store delivers on its own (taken as soon as the boot has completed): its balance is
    // the one before its record was taken.
    const bool underWay = store->IsPurchaseUnderWay();
    // Taken on the change from idle to busy and then left alone, so a grant in a later frame
    // cannot overwrite the earlier balance.
    if (!m_WasUnderWay && (underWay || store->WaitingCount() > 0))
        m_DeliveredBefore = Currency::GetCurrency(Currency::PREMIUM);
    m_WasUnderWay = underWay || store->WaitingCount() > 0;
    const IAPManager::Outcome& outcome = store->LastOutcome();
    if (outcome.Serial > m_SeenSerial)
    {
        // Marked as seen even while the driver waits: that outcome is printed by OnAnswered and
        // must not appear again as delivered.
        m_SeenSerial = outcome.Serial;
        if (!m_Waiting)
            Print("marquee: purchase " + outcome.Product.Bare() + " (delivered): " + OutcomeText(outcome) +
                  Balance(m_DeliveredBefore, Currency::GetCurrency(Currency::PREMIUM)));
    }
    // The increment happens before Start's body runs, so during a purchase m_Next is already one
    // past it; Finish relies on this.
    if (!m_Waiting && m_Next < m_Purchases.size() && store->Initialized() && !underWay &&
        SimManager::Instance() != nullptr)
        Start(m_Next++);
}

void PurchaseDriver::Start(std::size_t index)
{
    const AppArguments::Purchase& purchase = m_Purchases[index];
    const ProductID id(purchase.Product);
    m_IsIAP = Catalog::GetProduct(id)->IsIAP();
    m_PremiumBefore = Currency::GetCurrency(Currency::PREMIUM);
    // Set before the call below, since an answer given inside it clears the flag through
    // OnAnswered; set afterwards, it would stay true and block the remaining purchases.
    m_Waiting = true;
    if (m_IsIAP)
        Services::Billing::QueueAnswer(StoreAnswer(purchase.Outcome));
    Catalog::Purchase(id, [this, index](bool success, const QSDK::JSONNode& answer)
                      { OnAnswered(index, success, answer); });
    // An inactive product is refused at once, with no answer.
    if (m_Waiting && !Catalog::GetProduct(id)->Active())
    {
        // Cleared here because no callback will do it. The m_Waiting test above keeps a purchase
        // that was answered after all from being printed twice.
        m_Waiting = false;
        Print("marquee: purchase " + purchase.Product + " (" + AppArguments::OutcomeName(purchase.Outcome) +
              "): refused InactiveProduct" +
              Balance(m_PremiumBefore, Currency::GetCurrency(Currency::PREMIUM)));
    }
}

void PurchaseDriver::OnAnswered(std::size_t index, bool success, const QSDK::JSONNode& answer)
{
    const AppArguments::Purchase& purchase = m_Purchases[index];
    std::string result;
    if (m_IsIAP)
    {
        if (const IAPManager* store = IAPManager::Instance())
        {
            // Taking over the serial keeps the next OnFrame from reporting this same outcome as a
            // delivered one.
            m_SeenSerial = store->LastOutcome().Serial;
            result = OutcomeText(store->LastOutcome());
        }
        else
            result = "failed PurchasingUnavailable";
    }
    else if (success)
        result = "granted";
    else if (answer != nullptr && answer.IsObject() && answer.HasKey("Reason"))
        result = "refused " + answer.Get("Reason").GetString();
    else
        result = "failed NoAnswer";
    // Frees the driver for the next purchase, which OnFrame starts, not this callback.
    m_Waiting = false;
    Print("marquee: purchase " + purchase.Product + " (" + AppArguments::OutcomeName(purchase.Outcome) +
          "): " + result + Balance(m_PremiumBefore, Currency::GetCurrency(Currency::PREMIUM)));
}

void PurchaseDriver::Finish()
{
    // A purchase in flight sits at m_Next - 1. With three purchases and the second unanswered,
    // m_Next is 2, so the loop starts at 1 and reports the second and third.
    const std::size_t first = m_Waiting ? m_Next - 1 : m_Next;
    for (std::size_t i = first; i < m_Purchases.size(); ++i)
        Print("marquee: purchase " + m_Purchases[i].Product + " (" +
              AppArguments::OutcomeName(m_Purchases[i].Outcome) + "): failed RunEnded");
    // Leaves nothing to start or report, so a second Finish prints nothing.
    m_Next = m_Purchases.size();
    m_Waiting = false;
}

void PurchaseDriver::Print(std::string line)
{
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so that a reader of a pipe or file sees each result at once.
    std::fflush(stdout);
    m_Lines.push_back(std::move(line));
}
} // namespace Marquee
