#pragma once

// CurrencyHeaderFeed: what both currency headers (CurrencyDisplayNew and the older CurrencyDisplay)
// follow, and the state they keep from it. It reads whether ad tokens are on ("AdPassTokensActive" of
// the game tuning, on unless false) and whether the ad-pass assistant is owned (then the tokens are not
// shown); it subscribes to the currency, rate, token, franchise, manager-power and map events and passes
// each on to its header as one of the Sink calls. The cash balance freezes between
// CurrencyDisableUpdates and CurrencyEnableUpdates (which shows the balance of the moment), and the
// rate glows while a production boost, a video multiplier or any manager power is running.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class CurrencyHeaderFeed
{
public:
    // The header's side of the feed.
    class Sink
    {
    public:
        virtual ~Sink() = default;
        virtual void ShowBalance(double value) = 0;
        // A production-rate record (a changed rate, or the one fetched again on a collectible's level).
        virtual void ShowRate(const QSDK::JSONNode& productionRateData) = 0;
        virtual void ShowRateGlow(bool boosted) = 0;
        virtual void ShowPremium(double value) = 0;
        virtual void ShowAdPassTokens(double value) = 0;
        virtual void ShowManagerTokens(double value) = 0;
        virtual void ShowFranchise(double value) = 0;
        // Whether the counters are in the header at all.
        virtual void ShowAdPassTokenCounter(bool shown) = 0;
        virtual void ShowManagerTokenCounter(bool shown) = 0;
        virtual void ShowFranchiseCounter(bool shown) = 0;
        // After a map change: the ad tokens were already read again.
        virtual void MapChanged() = 0;
    };

    // Reads the tuning and the ad-pass ownership (Start of the header).
    void ReadTuning();
    void ReadAdPassOwnership();
    // Subscribes the header, which must outlive the subscriptions (Unsubscribe at OnDisable). It shows
    // the franchise counter when franchises are on, with its balance.
    void Subscribe(Sink& sink);
    void Unsubscribe();

    bool Subscribed() const { return !m_Handles.empty(); }
    std::size_t SubscriptionCount() const { return m_Handles.size(); }
    bool UpdatesEnabled() const { return m_EnableUpdates; }
    bool AdTokensEnabled() const { return m_AdPassTokensEnabled; }
    bool AdTokensShown() const { return m_AdPassTokensEnabled && !m_AdPassAssistantOwned; }
    bool RateBoosted() const;

private:
    bool m_EnableUpdates = true;
    bool m_AdPassTokensEnabled = true;
    bool m_AdPassAssistantOwned = false;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    std::set<std::string> m_ActiveManagerBoosts;
};
