#pragma once

// SalesOffersManager: the sales offers, class-wide. Here: the boot flow's start-up; triggering and
// showing offers arrive with the offers subsystem.

#include "Engine/Coroutine.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ScreenIDObject;

class SalesOffersManager
{
public:
    SalesOffersManager() = delete;

    // Empties the offer lists; when tuning "sales_offers" has "Active", a non-empty "Offers" and
    // "Rules", takes the offer keys and the session limits and resets the session counters.
    static void Initialize();
    static Engine::Coroutine LoadAssets();

    // A feature that closes a screen or ends a step runs the offers of its context ("CloseMarketBoost").
    // The last two arguments are accepted and not used. Here the contexts are noted in order (the
    // triggering and display of offers arrive with the offers subsystem).
    static void TriggerAndDisplayOffers(const std::string& context, ScreenIDObject* screenid,
                                        const std::vector<std::string>* screen_trigger);
    // The contexts run since the process started (or the last ClearTriggeredContexts).
    static std::span<const std::string> TriggeredContexts() { return s_TriggeredContexts; }
    static void ClearTriggeredContexts() { s_TriggeredContexts.clear(); }

    static const std::vector<std::string>& OfferKeys() { return s_OfferKeys; }
    // The offer's catalog product id and screen template: tuning "sales_offers"."Offers".<offer id>
    // "ProductID" and "template" ("" when the root, the offer or the key is missing).
    static std::string GetOfferProductId(const std::string& offerID);
    static std::string GetOfferTemplate(const std::string& offerID);
    static std::int64_t MaxTriggeredOffersInSingleSession() { return s_MaxTriggered; }
    static std::int64_t MaxDisplayedOffersInSingleSession() { return s_MaxDisplayed; }

private:
    static inline std::vector<std::string> s_OfferKeys;
    static inline std::int64_t s_MaxTriggered = 0;
    static inline std::int64_t s_MaxDisplayed = 0;
    static inline int s_TriggeredThisSession = 0;
    static inline int s_DisplayedThisSession = 0;
    static inline std::vector<std::string> s_TriggeredContexts;
};
