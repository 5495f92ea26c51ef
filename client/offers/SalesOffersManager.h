#pragma once

// SalesOffersManager: the sales offers (timed special prices on one catalog product). The script's
// offer manager decides which offers trigger, display, expire and are removed; this asks it at named
// moments of play ("contexts"), sends the trigger commands within a per-session cap, removes the offers
// the script says to remove and shows at most one offer screen per context within a per-session display
// cap. A session is the time since the last Initialize (every boot and map switch).
//
// Every operation is static and the session state is class-wide; the main scene's instance only holds
// the asset names of the offer screens and icon lookups, and what LoadAssets loaded from them. Tuning
// "sales_offers": "Active" (offer ids), "Offers".<id> ("IgnoreMaxTriggerCount": outside both caps,
// "template": "event_bundle" for an event's offer) and "Rules" (the two caps, whole numbers). Without
// the root the feature is off; a malformed root is named in one warning and nothing triggers.
//
// ParseRewards turns a catalog item into the reward rows an offer or reward screen shows.

#include "core/Singleton.h"
#include "qsdk/JSONNode.h"

#include "Engine/Coroutine.h"
#include "Engine/World/Sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class CatalogItem;
class CatalogProduct;
class MapStationIconsLookup;
class ScreenIDObject;
class SpriteAssetLookup;
class SpriteLookup;

// One reward row: the granted item's catalog type, tooltip and name ids, the amount shown, the icon,
// and for boosts [multiplier text, timer text].
struct RewardInfo
{
    std::string m_ItemType;
    std::string m_ToolTip;
    std::int64_t m_quantity = 0;
    std::string m_name;
    Engine::World::Sprite* m_icon = nullptr;
    std::vector<std::string> boostStrings;
};

// Rows keyed by the granted item id, in the order they were added.
class RewardRows
{
public:
    RewardInfo* Find(const std::string& id);
    const RewardInfo* Find(const std::string& id) const;
    RewardInfo& Add(const std::string& id, RewardInfo row);
    std::size_t size() const { return m_Rows.size(); }
    bool empty() const { return m_Rows.empty(); }
    auto begin() const { return m_Rows.begin(); }
    auto end() const { return m_Rows.end(); }

private:
    std::vector<std::pair<std::string, RewardInfo>> m_Rows;
};

class SalesOffersManager final : public Singleton<SalesOffersManager>
{
public:
    static void RegisterType();
    // Loads the lookups and screens named by the asset-name fields (LoadAssets, or the first use).
    void LoadNow();
    bool AssetsLoaded() const { return m_Loaded; }

    // Session start: reads tuning, restarts both counts, asks which active offers can trigger now or
    // later, and runs the context "Initialize".
    static void Initialize();
    static Engine::Coroutine LoadAssets();

    // The main entry of a context. The last two arguments are accepted and not used.
    static void TriggerAndDisplayOffers(const std::string& context, ScreenIDObject* screenid,
                                        const std::vector<std::string>* screen_trigger);
    // One offer outside the batch (forceOffer: the debug trigger).
    static void TriggerOffer(const std::string& offerName, const std::string& context, bool forceOffer);
    // Shows one triggered main offer when the script allows it; clears the remembered offer.
    static void DisplayOffer(const std::string& offerKey, const std::string& context,
                             ScreenIDObject* screenid, const std::vector<std::string>* screen_trigger);
    // Pushes the screen for the product with [product, "sale_offer", offerID, "template", template];
    // false when there is none (the product type has no screen, or the event offer screen is not
    // loaded).
    static bool ShowOfferScreen(const std::string& offerTemplate, const std::string& productID,
                                const std::string& offerID);
    static void SetOfferPurchased(const std::string& offerID);
    static void ForceClearOffers();
    static void DebugTriggerAndDisplayOffer(const std::string& offerKey, const std::string& context);

    // The remembered offer, shown again when the store closes.
    static void SetLastDisplayedOffer(const std::string& val, const std::string& context,
                                      ScreenIDObject* screenID,
                                      const std::vector<std::string>* screenTrigger);
    static const std::string& LastDisplayedOfferID() { return m_LastDisplayedOfferID; }
    static const std::string& LastDisplayedContext() { return m_LastDisplayedContext; }
    static ScreenIDObject* LastDisplayedScreenObjectIDTrigger()
    {
        return m_LastDisplayedScreenObjectIDTrigger;
    }
    static const std::vector<std::string>& LastDisplayedScreenTrigger()
    {
        return m_LastDisplayedScreenTrigger;
    }

    // ---- queries (one script method each) -------------------------------------------------------
    static bool IsOfferActiveNow(const std::string& offerName);
    static bool CanDisplayOffer(const std::string& offerName, const std::string& context);
    static bool CanDisplayOffer(const QSDK::JSONNode& conditions, const std::string& context);
    static bool CanTriggerOffer(const std::string& offerName, const std::string& context);
    static std::int64_t GetOfferExpiresTime(const std::string& offerName);
    static std::int64_t GetOfferTimeRemaining(const std::string& offerName);
    static std::string GetOfferProductId(const std::string& offerName);
    static std::string GetOfferTemplate(const std::string& offerName);
    // The smallest positive "get_trigger_offer_future_time" of the can-trigger list; -1 without one.
    static std::int64_t GetNextOfferStartTimeInSeconds();
    static std::vector<std::string> AllActiveOffers() { return m_TuningAllActiveOffers; }

    // ---- reward rows ------------------------------------------------------------------------------
    static RewardRows ParseRewards(const CatalogProduct& product);
    static RewardRows ParseRewards(const CatalogItem& catalogItem);

    // ---- session state, read by tests and the run summary ----------------------------------------
    static const std::vector<std::string>& CanTriggerOffers() { return m_CanTriggerOffers; }
    static std::int64_t SessionTriggeredCount() { return m_SessionTriggeredCount; }
    static std::int64_t SessionDisplayedCount() { return m_SessionDisplayedCount; }
    static std::int64_t MaxTriggeredOffersInSingleSession() { return m_MaxSessionTriggeredCount; }
    static std::int64_t MaxDisplayedOffersInSingleSession() { return m_MaxSessionDisplayedCount; }
    // The contexts run, and the offers triggered and displayed, since the process started (or the last
    // ClearTriggeredContexts).
    static std::span<const std::string> TriggeredContexts() { return s_TriggeredContexts; }
    static std::span<const std::string> TriggeredOfferLog() { return s_TriggeredLog; }
    static std::span<const std::string> DisplayedOfferLog() { return s_DisplayedLog; }
    static void ClearTriggeredContexts();
    // Back to the state of a new process.
    static void ResetForTests();

protected:
    void OnAwake() override;

private:
    void LogMissingAssets() const;
    enum class Tuning
    {
        Absent,
        Malformed,
        Valid
    };
    static Tuning ReadTuning(QSDK::JSONNode& root, bool warn);
    static void DisplayPass(const QSDK::JSONNode& offers, const QSDK::JSONNode& triggered,
                            const std::string& context, bool& displayed);
    static ScreenIDObject* ChooseOfferScreen(const std::string& offerTemplate, const std::string& productType,
                                             bool inEvent);
    static void AddRow(RewardRows& rows, const std::string& id);

    // Asset names set in the scene, and what LoadAssets loaded from them.
    std::string m_CatalogLookupAsset;
    std::string m_CollectibleLookupAsset;
    std::string m_MapStationLookupAsset;
    std::string m_BundleOfferScreenAsset;
    std::string m_EventOfferScreenAsset;
    std::string m_AssistantOfferScreenAsset;
    std::string m_StationOfferScreenAsset;
    std::string m_CollectibleOfferScreenAsset;
    std::string m_CurrencyOfferScreenAsset;
    std::string m_BoostOfferScreenAsset;
    std::string m_GachaOfferScreenAsset;
    std::string m_ManagerOfferScreenAsset;
    std::string m_ManagerLookupAsset;

    SpriteAssetLookup* m_CatalogAssetLookup = nullptr;
    SpriteAssetLookup* m_CollectibleAssetLookup = nullptr;
    MapStationIconsLookup* m_MapStationLookup = nullptr;
    ScreenIDObject* m_BundleOfferScreen = nullptr;
    ScreenIDObject* m_EventOfferScreen = nullptr;
    ScreenIDObject* m_AssistantOfferScreen = nullptr;
    ScreenIDObject* m_StationOfferScreen = nullptr;
    ScreenIDObject* m_CollectibleOfferScreen = nullptr;
    ScreenIDObject* m_CurrencyOfferScreen = nullptr;
    ScreenIDObject* m_BoostOfferScreen = nullptr;
    ScreenIDObject* m_GachaOfferScreen = nullptr;
    ScreenIDObject* m_ManagerOfferScreen = nullptr;
    SpriteLookup* m_ManagerLookup = nullptr;
    bool m_Loaded = false;

    static inline std::int64_t m_SessionTriggeredCount = 0;
    static inline std::int64_t m_SessionDisplayedCount = 0;
    static inline std::int64_t m_MaxSessionTriggeredCount = 0;
    static inline std::int64_t m_MaxSessionDisplayedCount = 0;
    static inline std::vector<std::string> m_TuningAllActiveOffers;
    static inline std::vector<std::string> m_CanTriggerOffers;
    static inline std::vector<std::string> s_TriggeredOffers;
    static inline std::string m_LastDisplayedOfferID;
    static inline std::string m_LastDisplayedContext;
    static inline ScreenIDObject* m_LastDisplayedScreenObjectIDTrigger = nullptr;
    static inline std::vector<std::string> m_LastDisplayedScreenTrigger;
    static inline std::vector<std::string> s_TriggeredContexts;
    static inline bool s_LoadPending = false;
    static inline std::vector<std::string> s_TriggeredLog;
    static inline std::vector<std::string> s_DisplayedLog;

public:
    // Test hooks: the loaded screen of a product type ("Bundle", ..., "Event" for the event offer
    // screen) and the catalog lookup, set on the instance.
    static void SetOfferScreenForTests(const std::string& kind, ScreenIDObject* screen);
    static void SetCatalogLookupForTests(SpriteAssetLookup* lookup);
};
