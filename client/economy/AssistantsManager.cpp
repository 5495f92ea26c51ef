/*
 * Answers which assistants the player holds, which product sells them and how strong they are, by
 * asking the script and the "assistants" tuning. Initialize caches two tuning flags and subscribes
 * to the warm boot and map change events, whose handlers read the flags again. The lookups depend
 * on those flags, so they should run after Initialize; before it, they work with whatever the
 * static members hold.
 */
#include "economy/AssistantsManager.h"

#include "boot/GameManager.h"
#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"

#include <cmath>

namespace
{
// Looked up on each call and not kept here, so callers work with what GameManager gives at that
// moment.
QSDK::JSONNode AssistantsTuning()
{
    return GameManager::GetTuning("assistants");
}

// Only a real boolean true counts; a missing key, or a number such as 1, reads as false.
bool TuningFlag(const char* key)
{
    const QSDK::JSONNode flag = AssistantsTuning().Get(key);
    return flag.IsBool() && flag.GetBool();
}

bool Owned(const QSDK::JSONNode& record, const char* key)
{
    const QSDK::JSONNode value = record.Get(key);
    return value.IsValid() && value.ConvertToBool();
}

// Accepts a finite Double or Long. Any other type, as well as NaN or infinity, is logged with the
// name in what and replaced by 1, so callers always receive a usable number.
double PowerOf(const QSDK::Param& answer, const std::string& what)
{
    const QSDK::ParamType type = answer.GetParamType();
    if ((type == QSDK::ParamType::Double || type == QSDK::ParamType::Long) &&
        std::isfinite(answer.GetDouble()))
        return answer.GetDouble();
    GameDebug::LogWarning("AssistantsManager: " + what + " answered " + answer.ToString() +
                          ", not a number; 1 is used");
    return 1.0;
}
} // namespace

// May be called more than once: each call reads the flags again, while the handle checks keep a
// second call from adding a second listener that would run the handlers twice.
void AssistantsManager::Initialize()
{
    ++s_InitializeCount;
    InitializeAssistants();
    if (!s_WarmBootHandle.IsSubscribed())
        s_WarmBootHandle = EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(
            EventManager::EventDelegate<GameEvents::WarmBootCompleteEvent>(
                [](const GameEvents::WarmBootCompleteEvent& e) { OnWarmBootComplete(e, nullptr); }));
    if (!s_MapChangedHandle.IsSubscribed())
        s_MapChangedHandle = EventManager::AddListener<GameEvents::MapChangedEvent>(
            EventManager::EventDelegate<GameEvents::MapChangedEvent>([](const GameEvents::MapChangedEvent& e)
                                                                     { OnMapChanged(e, nullptr); }));
}

void AssistantsManager::InitializeAssistants()
{
    s_RegularAssistantsDisabledInEvents = TuningFlag("RegularAssistantsDisabledInEvents");
    s_Upgradeable = TuningFlag("upgrade_assistants_enabled");
}

void AssistantsManager::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&, Engine::Object*)
{
    InitializeAssistants();
}

void AssistantsManager::OnMapChanged(const GameEvents::MapChangedEvent&, Engine::Object*)
{
    InitializeAssistants();
}

void AssistantsManager::ResetForTests()
{
    s_InitializeCount = 0;
    s_RegularAssistantsDisabledInEvents = false;
    s_Upgradeable = false;
    // The handles are removed along with the flags, so that events raised later do not reach this
    // class until Initialize subscribes again.
    s_WarmBootHandle.Remove();
    s_MapChangedHandle.Remove();
}

// has_assistant is an output, set from the script on every call. The upgrade product is chosen
// only when the assistant is held and upgrades are enabled; if that entry has no such id the
// result is empty, with no return to "product_id".
std::string AssistantsManager::GetAssistantProductID(const std::string& type, bool& has_assistant)
{
    has_assistant = QSDK::Plugin::CallQSDKFunction(QSDK::Param(HAS_ASSISTANT), QSDK::Param(type)).GetBool();
    const QSDK::JSONNode entry = AssistantsTuning().Get({"assistants", type});
    const QSDK::JSONNode id = entry.Get(has_assistant && s_Upgradeable ? "upgrade_product_id" : "product_id");
    return id.IsString() ? id.GetString() : std::string();
}

QSDK::JSONNode AssistantsManager::ReadRecord(const std::string& itemId)
{
    QSDK::JSONNode record = QSDK::Plugin::CallQSDKFunction(QSDK::Param(INVENTORY_HAS_ITEM_DATA),
                                                           QSDK::Param(itemId), QSDK::Param(true))
                                .GetJSONNode();
    if (record.IsObject())
        return record;
    GameDebug::LogWarning("AssistantsManager: \"inventory_has_item_data\" for \"" + itemId + "\" answered " +
                          (record.IsValid() ? record.WriteJson(false) : std::string("no record")) +
                          "; it reads as not owned");
    // The substitute has the shape of a real record with both flags false, so callers can read it
    // without testing for failure.
    return QSDK::JSONNode::ParseJSON(R"({"has_item": false, "has_item_prefix": false})");
}

// Tries two item ids in an order set by the map. For "Banker" in an event that is EVENT_PREFIX +
// "Banker", then "Banker"; elsewhere it is "Banker", then NON_EVENT_PREFIX + "Banker". A first
// record with HAS_ITEM wins at once.
QSDK::JSONNode AssistantsManager::GetAssistantData(const std::string& type)
{
    // The script's answer for the current map, which the map switch keeps current.
    const bool inEvent = MapsTuning::CurrentMapInEvent();
    const std::string firstId = inEvent ? EVENT_PREFIX + type : type;
    const std::string fallbackId = inEvent ? type : NON_EVENT_PREFIX + type;
    QSDK::JSONNode first = ReadRecord(firstId);
    if (Owned(first, HAS_ITEM))
        return first;
    // With regular assistants disabled in events the plain id is not consulted, so owning the
    // regular one does not count there.
    if (inEvent && s_RegularAssistantsDisabledInEvents)
        return first;
    QSDK::JSONNode fallback = ReadRecord(fallbackId);
    if (Owned(fallback, HAS_ITEM) || Owned(fallback, HAS_ITEM_PREFIX))
        return fallback;
    // When neither is owned the first record is returned, and its HAS_ITEM_PREFIX may still be
    // set, which is why HasAssistantOrLimited tests both flags.
    return first;
}

bool AssistantsManager::HasAssistantOrLimited(const std::string& type)
{
    const QSDK::JSONNode record = GetAssistantData(type);
    return Owned(record, HAS_ITEM) || Owned(record, HAS_ITEM_PREFIX);
}

bool AssistantsManager::IsAssistantUnlocked(const std::string& type)
{
    const QSDK::JSONNode conditions = AssistantsTuning().Get({"assistants", type, "display_conditions"});
    if (!conditions.IsValid() || conditions.GetChildCount() == 0)
        return true;
    // The offer conditions arrive with the sales offers; until then an assistant with conditions is
    // offered as one without.
    return true;
}

double AssistantsManager::GetAssistantPower(const std::string& itemId, bool flag)
{
    // The text passed along appears only in the warning, so that an unusable answer can be traced
    // to its item id.
    return PowerOf(QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_ASSISTANT_POWER), QSDK::Param(itemId),
                                                  QSDK::Param(flag)),
                   "\"GetAssistantPower\" for \"" + itemId + "\"");
}

double AssistantsManager::GetAssistantTypePower(const std::string& type)
{
    return PowerOf(QSDK::Plugin::CallQSDKFunction(QSDK::Param(GET_ASSISTANT_TYPE_POWER), QSDK::Param(type)),
                   "\"GetAssistantTypePower\" for \"" + type + "\"");
}
