/*
 * Holds the id-to-text table and answers lookups from it, with the id itself as the fallback.
 * Awake fills the table from the built-in strings and subscribes to both boot events; each boot's
 * end leads to LoadLanguage, which first overlays the tuning texts and then fills gaps from
 * English. That order matters, because the filling step looks at what the tuning left missing or
 * blank. The static Get and Contains reach the singleton through Manager, and TextLookup is
 * pointed at the same Get.
 */
#include "ui/LocalizationManager.h"

#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/TextLookup.h"
#include "qsdk/JSONNode.h"
#include "ui/LocalizationSystem.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/Runtime.h"

namespace
{
bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// The foundation's formats read their texts through this table wherever it is linked in.
const bool s_TextLookupInstalled = (LocalizationManager::InstallTextLookup(), true);
} // namespace

void LocalizationManager::InstallTextLookup()
{
    TextLookup::Install(&LocalizationManager::Get);
}

LocalizationManager* LocalizationManager::Manager()
{
    // Without a runtime (or while quitting) no manager can exist: answer without asking for one.
    if (Engine::Runtime::GetCurrent() == nullptr || Engine::Application::IsQuitting())
    {
        return nullptr;
    }
    return Instance();
}

std::string LocalizationManager::Get(const std::string& id)
{
    const LocalizationManager* manager = Manager();
    return manager != nullptr ? manager->GetText(id) : id;
}

bool LocalizationManager::Contains(const std::string& id)
{
    const LocalizationManager* manager = Manager();
    return manager != nullptr && manager->ContainsText(id);
}

std::string LocalizationManager::GetText(const std::string& id) const
{
    const auto found = m_Data.find(id);
    if (found != m_Data.end())
    {
        return found->second;
    }
    // insert reports true only for a new id, so a text that is asked for every frame logs one
    // warning. The set is mutable because lookups are const. An empty id is returned without a
    // warning.
    if (!id.empty() && m_ReportedMissing.insert(id).second)
    {
        Engine::Debug::LogWarning("Missing localization id: " + id);
    }
    return id;
}

bool LocalizationManager::ContainsText(const std::string& id) const
{
    return m_Data.find(id) != m_Data.end();
}

void LocalizationManager::Awake()
{
    m_ColdHandle = EventManager::AddListener(this, &LocalizationManager::OnColdBootComplete);
    m_WarmHandle = EventManager::AddListener(this, &LocalizationManager::OnWarmBootComplete);
    // The table is loaded here, not at the first boot event, so texts needed during the boot can
    // already be read.
    if (std::optional<LanguageData> table = LocalizationSystem::Dictionary())
    {
        m_Data = table->ToDictionary();
    }
    else
    {
        Engine::Debug::LogError("No built-in string table for \"" + LocalizationSystem::Language() +
                                "\" nor for \"english\": every text reads as its id");
    }
    // Made after a boot has completed: that boot's tuning texts apply now.
    if (const GameManager* game = GameManager::Instance(); game != nullptr && game->BootflowComplete)
    {
        LoadLanguage();
    }
}

void LocalizationManager::OnDestroy()
{
    // Ends both subscriptions, so that a later boot event is not delivered to a destroyed manager.
    m_ColdHandle.Remove();
    m_WarmHandle.Remove();
}

void LocalizationManager::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    OnBootComplete();
}

void LocalizationManager::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    OnBootComplete();
}

void LocalizationManager::OnBootComplete()
{
    LoadLanguage();
}

void LocalizationManager::LoadLanguage()
{
    LoadLanguage(LocalizationSystem::Language());
}

void LocalizationManager::LoadLanguage(const std::string& languageKey)
{
    // A tuning that cannot be read (no SDK) leaves the built-in texts; it never fails the boot's raise.
    try
    {
        // Entries written before an exception stay in the table, and the English filling below
        // still runs.
        OverlayTuning(languageKey);
    }
    catch (const std::exception& failure)
    {
        Engine::Debug::LogError(std::string("Tuning \"languages\" cannot be read: ") + failure.what());
    }
    if (languageKey == LocalizationSystem::DEFAULT_LANGUAGE)
    {
        return;
    }
    // The English table serves this step only and is released afterwards.
    const std::optional<LanguageData> english = LocalizationSystem::DefaultDictionary();
    if (!english)
    {
        return;
    }
    // The bound is the shorter of the two lists, so a key without a value is skipped.
    for (std::size_t i = 0; i < english->m_Keys.size() && i < english->m_Values.size(); ++i)
    {
        // try_emplace leaves an existing entry alone and reports added as false; such an entry is
        // replaced only if it is blank. With English "Quit", a missing or " " text becomes "Quit",
        // while "Quitter" stays.
        auto [entry, added] = m_Data.try_emplace(english->m_Keys[i], english->m_Values[i]);
        if (!added && IsBlank(entry->second))
        {
            entry->second = english->m_Values[i];
        }
    }
}

void LocalizationManager::OverlayTuning(const std::string& languageKey)
{
    const QSDK::JSONNode root = QSDK::JSONNode::GetJSONTuningRoot(LANGUAGES_TUNING);
    // A missing root, like a missing language key below, is a normal case and passes without a log
    // line; only a node of the wrong type is reported.
    if (root == nullptr || !root.IsValid())
    {
        return;
    }
    if (!root.IsObject())
    {
        Engine::Debug::LogError("Tuning \"languages\" is not an object; no tuning texts are used");
        return;
    }
    if (!root.HasKey(languageKey))
    {
        return;
    }
    const QSDK::JSONNode texts = root.Get(languageKey);
    if (!texts.IsObject())
    {
        Engine::Debug::LogError("Tuning \"languages\" -> \"" + languageKey +
                                "\" is not an object; no tuning texts are used");
        return;
    }
    for (const std::string& id : texts.GetKeys())
    {
        // Replaces the built-in text or adds a new id. A blank tuning text is written too, and for
        // languages other than English the filling step then replaces it.
        m_Data[id] = texts.Get(id).GetString();
    }
}

void LocalizationManager::SwitchLanguage(const std::string&) {}
