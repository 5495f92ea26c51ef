#pragma once

// AssistantsManager: the assistants ("Banker", "Ad_Pass", "Market_Guru", "Franchise_Assistant") the
// player owns on the current map, outright or for a limited time, the catalog product that sells each,
// and whether its offer may be shown. Ownership lives in the script's inventory and is asked for at the
// moment of the call, so a purchase is seen at once.
//
//   QSDK::JSONNode pass = AssistantsManager::GetAssistantData(AssistantsManager::AD_PASS);
//   bool free = pass.Get("has_item").GetBool() || pass.Get("has_item_prefix").GetBool();
//
// On an event map the item "Event_<type>" counts first, then "<type>"; elsewhere "<type>" first, then
// "Non_Event_<type>".

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include <string>

namespace GameEvents
{
struct MapChangedEvent;
struct WarmBootCompleteEvent;
} // namespace GameEvents

namespace Engine
{
class Object;
}

class AssistantsManager
{
public:
    static constexpr const char* BANKER = "Banker";
    static constexpr const char* AD_PASS = "Ad_Pass";
    static constexpr const char* MARKET_GURU = "Market_Guru";
    static constexpr const char* FRANCHISE_ASSISTANT = "Franchise_Assistant";
    static constexpr const char* EVENT_PREFIX = "Event_";
    static constexpr const char* NON_EVENT_PREFIX = "Non_Event_";
    // Keys of an ownership record ("inventory_has_item_data").
    static constexpr const char* HAS_ITEM = "has_item";
    static constexpr const char* HAS_ITEM_PREFIX = "has_item_prefix";
    static constexpr const char* ITEM_MULT = "item_mult";
    static constexpr const char* ITEM_PREFIX_MULT = "item_prefix_mult";
    static constexpr const char* ITEM_PREFIX_TIME_REMAINING = "item_prefix_time_remaining";
    static constexpr const char* ITEM_TIME_REMAINING = "item_time_remaining";
    // Script functions.
    static constexpr const char* HAS_ASSISTANT = "HasAssistant";
    static constexpr const char* INVENTORY_HAS_ITEM_DATA = "inventory_has_item_data";
    static constexpr const char* GET_ASSISTANT_POWER = "GetAssistantPower";
    static constexpr const char* GET_ASSISTANT_TYPE_POWER = "GetAssistantTypePower";

    AssistantsManager() = delete;

    // At boot and every map switch: reads the tuning flags and subscribes (once) to the warm boot's end
    // and map changes, which read them again.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }
    // "assistants"."RegularAssistantsDisabledInEvents" and "upgrade_assistants_enabled".
    static void InitializeAssistants();
    static void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e, Engine::Object* target);
    static void OnMapChanged(const GameEvents::MapChangedEvent& e, Engine::Object* target);

    // The product to sell for the type: its "upgrade_product_id" when owned ("HasAssistant") and
    // upgrades are on, else its "product_id" ("" when tuning has none).
    static std::string GetAssistantProductID(const std::string& type, bool& has_assistant);
    // The ownership record that counts on the current map (see above). Never a null node: an answer
    // that is not an object is logged and read as "not owned".
    static QSDK::JSONNode GetAssistantData(const std::string& type);
    // Owned outright or for a limited time on the current map.
    static bool HasAssistantOrLimited(const std::string& type);
    // Whether the type's offer may be shown now: no (or empty) "display_conditions" means yes.
    static bool IsAssistantUnlocked(const std::string& type);
    // "GetAssistantPower"(item id, flag) as a double; 1 when the script answers no number (logged).
    static double GetAssistantPower(const std::string& itemId, bool flag);
    // "GetAssistantTypePower"(type) as a double; 1 when the script answers no number (logged).
    static double GetAssistantTypePower(const std::string& type);

    static bool RegularAssistantsDisabledInEvents() { return s_RegularAssistantsDisabledInEvents; }
    static bool Upgradeable() { return s_Upgradeable; }

    // Forgets all class-wide state (a new test runtime, as a new process would).
    static void ResetForTests();

private:
    static QSDK::JSONNode ReadRecord(const std::string& itemId);

    static inline int s_InitializeCount = 0;
    static inline bool s_RegularAssistantsDisabledInEvents = false;
    static inline bool s_Upgradeable = false;
    static inline EventManager::EventListenerHandle s_WarmBootHandle;
    static inline EventManager::EventListenerHandle s_MapChangedHandle;
};
