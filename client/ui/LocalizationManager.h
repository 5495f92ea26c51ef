#pragma once

#include "core/EventManager.h"
#include "vantor/Singleton.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct WarmBootCompleteEvent;
} // namespace GameEvents

// LocalizationManager: the table of the texts the player reads, by localization id. It is made on
// first use (and kept across scenes) with the built-in table of the device's language, or the English
// one when the game has none for it. At the end of every cold and warm boot it lays the tuning texts of
// that language over it (tuning root "languages" -> <language> -> {id: text}) and fills every id still
// missing or blank from the built-in English table. So the tuning wins over the built-in texts of the
// same language, English fills only gaps, and ids that exist only in tuning are added.
//
//   std::string title = LocalizationManager::Get("QUIT_TITLE");
//
// An id without an entry reads as the id itself (the first time with a warning line); Contains tells
// the two apart. A tuning root or language node that is not an object is logged and skipped (only the
// English filling runs).
class LocalizationManager : public Vantor::Singleton<LocalizationManager>
{
public:
    static constexpr const char* LANGUAGES_TUNING = "languages";

    LocalizationManager() = default;

    // The text of the id, or the id itself when the table has no entry for it or no manager can exist
    // (no engine runtime, or the application is quitting). Never fails.
    static std::string Get(const std::string& id);
    // Whether the table has an entry for the id; false without a manager.
    static bool Contains(const std::string& id);
    // Makes the foundation's formats (TextLookup) read their texts through Get. Done when the program
    // starts and again by the client's registration.
    static void InstallTextLookup();

    std::string GetText(const std::string& id) const;
    bool ContainsText(const std::string& id) const;

    // LoadLanguage(LocalizationSystem::Language()).
    void LoadLanguage();
    // Lays the tuning texts of the language over the table, then fills gaps from English (not for
    // English itself).
    void LoadLanguage(const std::string& languageKey);
    // Does nothing (the developer menu lists the languages and calls it).
    void SwitchLanguage(const std::string& language);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static LocalizationManager* Manager();
    void OnBootComplete();
    // The tuning texts of the language over the table (throws when the SDK cannot be reached).
    void OverlayTuning(const std::string& languageKey);
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& e);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);

    std::unordered_map<std::string, std::string> m_Data;
    EventManager::EventListenerHandle m_ColdHandle;
    EventManager::EventListenerHandle m_WarmHandle;
    mutable std::unordered_set<std::string> m_ReportedMissing;
};
