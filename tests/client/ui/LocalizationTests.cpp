/*
 * Turns text ids into shown strings at three stages and checks each result: with no runtime at
 * all, with the built-in language tables, and with tuning texts laid over those tables. The device
 * language is read when the localization manager is made, so a test that changes language sets it
 * first and then destroys the old manager. Tuning tests write a "languages" file, let the SDK read
 * it, make the manager, and then raise the boot event that applies the overlay. Log lines are
 * checked next to the texts, since a missing id or malformed tuning still gives a readable result
 * and shows up as a warning or an error.
 */
#include "ScreenTestHarness.h"
#include "support/ClientTestSession.h"

#include "boot/GameManager.h"
#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/GameEvents/BootEvents.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "core/TypeNameDescription.h"
#include "ui/LocToText.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationSystem.h"

#include "qsdk/Plugin.h"
#include "qsdkplugin/TestControl.h"
#include "support/TestCallbacks.h"

#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/SystemLanguage.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
using UITestSupport::ScreenTest;

// A plain TEST with no fixture, so the test sets up no session or manager. Get still has to hand
// the id back, and Contains has to answer false.
TEST(LocalizationWithoutRuntime, IdsReadAsThemselves)
{
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "QUIT_TITLE");
    EXPECT_FALSE(LocalizationManager::Contains("QUIT_TITLE"));
}

// The built-in tables of the bundled game, without tuning.
class BuiltInTablesTest : public ScreenTest
{
protected:
    // The canvas is left out because these tests read strings; the one that needs a label makes
    // its own RectTransform.
    Options GetOptions() const override { return {.BootflowComplete = true, .MakeCanvas = false}; }
};

TEST_F(BuiltInTablesTest, TheDeviceLanguagesTableServesAndEnglishStandsInForAMissingOne)
{
    // The test sets no device language, so "english" here is what the session starts with, and the
    // texts below depend on it.
    EXPECT_EQ(LocalizationSystem::Language(), "english");
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Leave the park?");
    EXPECT_EQ(LocalizationManager::Get("NUMBER_ABRV_2"), "M");
    EXPECT_TRUE(LocalizationManager::Contains("SERVER_ERROR_TITLE"));

    // A missing id reads as itself, with one warning line however often it is read.
    EXPECT_EQ(LocalizationManager::Get("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
    EXPECT_EQ(LocalizationManager::Get("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
    EXPECT_FALSE(LocalizationManager::Contains("NO_SUCH_TEXT"));
    // Counted after two Get calls and one Contains for the same id: exactly 1 means the second Get
    // stayed quiet and Contains logged nothing.
    EXPECT_EQ(m_Log->Count(Engine::LogType::Warning), 1u);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "Missing localization id: NO_SUCH_TEXT"));
}

TEST_F(BuiltInTablesTest, TheFoundationsNumberTimerAndItemTextsComeFromTheTable)
{
    // 2.5e6 is 2.5 times 1000 squared, so the suffix is the text of NUMBER_ABRV_2, the "M" read in
    // the test above.
    EXPECT_EQ(BigNumber(2.5e6).ToString(true, false, true), "2.5M");
    EXPECT_EQ(TimerUtils::TimeSpanToString(TimeSpan::FromWholeSeconds(42)), "42s");
    TypeNameDescription item;
    // The item is given the id, not the text; Name() looks it up, so it would follow the language
    // of the table.
    item.SetNameID("QUIT_TITLE");
    EXPECT_EQ(item.Name(), "Leave the park?");
}

TEST_F(BuiltInTablesTest, AFrenchDeviceReadsFrenchAndADutchOneReadsEnglish)
{
    // French has a table of its own. Dutch has none among the built-in ones, so its row expects
    // the English text.
    const struct
    {
        const char* Device;
        const char* QuitTitle;
    } cases[] = {{"French", "Quitter le parc ?"}, {"Dutch", "Leave the park?"}};
    for (const auto& item : cases)
    {
        Engine::SystemLanguage::Set(item.Device);
        // A fresh manager for this device: the table is chosen when it is made.
        if (LocalizationManager* manager = LocalizationManager::Instance())
        {
            // Destroying at once, not at the end of the frame, matters: otherwise the Get below
            // could still be answered from the previous language's table.
            Engine::DestroyImmediate(manager->GetGameObject());
        }
        EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), item.QuitTitle) << item.Device;
    }
}

TEST_F(BuiltInTablesTest, TheTestLanguagePreferenceIsStoredAndReadByNothing)
{
    LocalizationSystem::SwitchLanguage("german");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("TestLanguage"), "german");
    EXPECT_EQ(LocalizationSystem::Language(), "english") << "the device's language still decides";
    // The manager's own SwitchLanguage leaves the loaded table alone too: the title stays English
    // after asking for german.
    LocalizationManager::Instance()->SwitchLanguage("german");
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Leave the park?");
}

TEST_F(BuiltInTablesTest, UpperCasingKeepsRichTextTagsAsTheyAre)
{
    // In "a<b<c>d" the tag runs from the first "<" at index 1 to the first ">" at index 5, so
    // "<b<c>" is kept whole and just "a" and "d" change. The accented row shows that letters
    // outside ASCII are upper-cased too, and the empty row that empty text gives empty text
    // without a warning.
    const struct
    {
        const char* Text;
        const char* Upper;
    } cases[] = {
        {"<color=#FFD700>gold</color> bar", "<color=#FFD700>GOLD</color> BAR"},
        {"a<b<c>d", "A<b<c>D"},
        {"plain words", "PLAIN WORDS"},
        {"<sprite name=\"cash\">", "<sprite name=\"cash\">"},
        {"crème brûlée", "CRÈME BRÛLÉE"},
        {"", ""},
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(LocToText::ToUpper(item.Text), item.Upper) << item.Text;
    }
    // The second argument is the index of the opening "<". Brackets are not counted as nested: the
    // "<" at 3 needs no ">" of its own, and the answer is 5.
    EXPECT_EQ(LocToText::FindClosingBracket("a<b<c>d", 1), 5u);
    EXPECT_EQ(LocToText::FindClosingBracket("a<b", 1), std::string::npos);
    // Still no warning after the npos answer just above, so reporting an unclosed tag belongs to
    // ToUpper and not to the bracket search.
    EXPECT_EQ(m_Log->Count(Engine::LogType::Warning), 0u);

    // A "<" that no ">" follows is text: the rest is upper-cased, with a warning.
    EXPECT_EQ(LocToText::ToUpper("earn <b 2x"), "EARN <B 2X");
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "Unclosed rich-text tag in: earn <b 2x"));
}

TEST_F(BuiltInTablesTest, ATextBindingShowsItsIdsTextWhenItStartsAndOnEachNewId)
{
    Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create("Label");
    // The Text goes onto the object before the binding, so it is there to be found when
    // AutoSetTMPReference runs.
    auto* text = rect->GetGameObject()->AddComponent<Engine::UI::Text>();
    auto* binding = rect->GetGameObject()->AddComponent<LocToText>();
    binding->AutoSetTMPReference();
    // Set ahead of the id, so the text that SetTextById writes is already in upper case.
    binding->SetUpperCase(true);
    binding->SetTextById("QUIT_TITLE");
    EXPECT_EQ(text->GetText(), "LEAVE THE PARK?");
    // The flag is followed by a new id before the label is read again, so what is checked is the
    // text written by that second SetTextById.
    binding->SetUpperCase(false);
    binding->SetTextById("LOADING");
    EXPECT_EQ(text->GetText(), "Loading...");
}

// The three layers at the end of a boot: the built-in table, the tuning "languages" of the device's
// language over it, then English for ids still missing or blank. The SDK reads the bundled game's
// tuning from a folder of the test's own, whose "languages" root each test writes.
class TuningOverlayTest : public MarqueeTest::ClientTest
{
protected:
    // The session must not start the SDK itself, because the tuning folder has to be named before
    // Initialize. The team waits as well; SetUp creates it once the SDK is running.
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.StartSdk = false;
        options.CreateTeam = false;
        return options;
    }
    void SetUp() override
    {
        // The process id keeps parallel test processes apart, and the counter keeps tests within
        // one process apart, as in "-4711-1" and "-4711-2".
        static std::atomic<int> counter{0};
        m_Tuning = std::filesystem::temp_directory_path() /
                   ("marquee-languages-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_Tuning);
        // The bundled files are copied so that a test can overwrite "languages.json" without
        // touching the package. copy_file with no options fails on a target that exists, so the
        // folder must start out empty.
        for (const auto& file :
             std::filesystem::directory_iterator(std::string(MARQUEE_PACKAGE_DIR) + "/tuning"))
        {
            std::filesystem::copy_file(file.path(), m_Tuning / file.path().filename());
        }
        MarqueeTest::ClientTest::SetUp();
        // Has to come before Initialize, so that the SDK starts on this test's folder. The
        // characters passed belong to m_Tuning, which stays unchanged until TearDown passes
        // nullptr.
        QSDKTest_SetTuningFolder(m_Tuning.c_str());
        QSDK::Plugin::Initialize("bramblecove", QSDK::Plugin::BuildVersionNumber(2, 0, 3),
                                 MarqueeTest::TestCallbacks::GetHostClass(), false, 0x10000);
        Session().CreateInstallationAndTeam();
    }
    void TearDown() override
    {
        // The session ends first, then the folder setting is cleared, and the files go last, so
        // nothing is pointed at a folder that has been deleted.
        MarqueeTest::ClientTest::TearDown();
        QSDKTest_SetTuningFolder(nullptr);
        std::error_code error;
        // The error_code overload does not throw on a file system error, so a folder that cannot
        // be removed does not fail the test.
        std::filesystem::remove_all(m_Tuning, error);
    }
    // The tuning root "languages" becomes this text.
    void Languages(const std::string& json)
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before RetrieveTuning runs.
        std::ofstream(m_Tuning / "languages.json", std::ios::trunc) << json;
        QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
    }
    // The device speaks this language from the start of the process, when the manager is made.
    static void Device(const char* language)
    {
        Engine::SystemLanguage::Set(language);
        if (LocalizationManager* manager = LocalizationManager::Instance())
        {
            Engine::DestroyImmediate(manager->GetGameObject());
        }
        // Makes the manager now and not at the first Get, so that it exists when BootCompletes
        // raises its event; some tests read no text in between.
        LocalizationManager::Instance();
    }
    // Just raises the event. The test that needs the BootflowComplete flag makes a GameManager and
    // sets it itself.
    static void BootCompletes() { EventManager::Raise(GameEvents::ColdBootCompleteEvent()); }

    std::filesystem::path m_Tuning;
};

TEST_F(TuningOverlayTest, TuningWinsOverTheBuiltInTextsAndEnglishFillsWhatIsMissingOrBlank)
{
    // Each French entry tries one rule: QUIT_TITLE replaces a built-in text, LOADING is two spaces
    // and counts as blank, and EVENT_BANNER has no built-in text. The English QUIT_TITLE must
    // lose, since French already has one. It has no LOADING either, so "Loading..." is the
    // built-in English text.
    Languages(R"({"french": {"QUIT_TITLE": "Partir déjà ?", "LOADING": "  ", "EVENT_BANNER": "Fête !"},
              "english": {"QUIT_TITLE": "Not for French devices"}})");
    Device("French");
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Quitter le parc ?")
        << "before the boot: built-in only";
    BootCompletes();
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Partir déjà ?");
    EXPECT_EQ(LocalizationManager::Get("LOADING"), "Loading...") << "blank in tuning: English fills it";
    EXPECT_EQ(LocalizationManager::Get("EVENT_BANNER"), "Fête !") << "ids only in tuning are added";
    // No tuning entry names POPUP_YES, so the built-in French text stays.
    EXPECT_EQ(LocalizationManager::Get("POPUP_YES"), "Oui");

    // A warm boot lays the same tuning over again.
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Partir déjà ?");

    // A manager made after the boot has completed takes the tuning texts at once.
    Engine::DestroyImmediate(LocalizationManager::Instance()->GetGameObject());
    // No boot event follows this line, so the flag alone has to tell the new manager to apply the
    // tuning. It is set before the Get that needs a manager.
    Engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->BootflowComplete = true;
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Partir déjà ?");
}

TEST_F(TuningOverlayTest, ALanguageWithoutATableStillTakesItsTuningTexts)
{
    Languages(R"({"dutch": {"QUIT_TITLE": "Park verlaten?"}})");
    Device("Dutch");
    BootCompletes();
    EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Park verlaten?");
    // Neither the Dutch tuning nor a Dutch table has QUIT_DESC, so the English text fills it.
    EXPECT_EQ(LocalizationManager::Get("QUIT_DESC"), "Your theaters keep earning while you are away.");
}

TEST_F(TuningOverlayTest, AnOverlayThatIsNotAnObjectIsLoggedAndOnlyEnglishFills)
{
    // The two rows break the JSON at different depths: an array where the root object belongs, and
    // a string where one language's object belongs. Each has its own error text, so the log tells
    // which level is malformed.
    const struct
    {
        const char* Name;
        const char* Languages;
        const char* Logged;
    } cases[] = {
        {"root", R"(["french"])", "Tuning \"languages\" is not an object"},
        {"language", R"({"french": "Partir"})", "Tuning \"languages\" -> \"french\" is not an object"},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.Name);
        Languages(item.Languages);
        // Made after the tuning is written, so it captures what the manager logs from Device
        // onward, and anew for each row.
        Engine::LogCapture log;
        Device("French");
        BootCompletes();
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, item.Logged));
        // A rejected overlay does not clear what was there: the built-in French title survives.
        EXPECT_EQ(LocalizationManager::Get("QUIT_TITLE"), "Quitter le parc ?");
    }
}
} // namespace
