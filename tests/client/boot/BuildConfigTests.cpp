/*
 * Checks the build configuration in three layers: the parser fed with text, the encrypted file on
 * its own, and a full client start on a copied package whose configuration file was removed or
 * replaced. BuildConfig is asked through static functions and keeps what it last read, so the
 * parser tests share a fixture that resets it before and after. The text that EncryptedFile::Load
 * returns, or nothing for an absent file, is what InitFromText takes. The start-up tests then look
 * at the result in the stored preferences, where the host chosen by an earlier run meets the one
 * from the configuration.
 */
#include "support/BootTestSession.h"

#include "boot/BuildConfig.h"
#include "boot/EncryptedFile.h"
#include "boot/GameManager.h"

#include "Engine/LogCapture.h"
#include "Engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;
using Vantor::EncryptedFile;
using vantor::game::BuildConfig;

// Both "keys-qa" and "qa" occur twice with different values, so a lookup that let the last entry
// win would give "second" and "second.host". A configuration reaches its service keys by name:
// "qa" says "ThirdParty": "keys-qa", which picks the entry of that key in the outer "ThirdParty"
// list.
const char* const kConfig = R"({
  "EditorActive": "qa", "Active": "qa", "ForceActive": true,
  "Build": {"P4ChangeList": "4711", "Build": "nightly"},
  "Debug": {"PersonalTuningSignature": "sig-1"},
  "ThirdParty": [
    {"key": "keys-qa", "value": {"CorvidApiKey": "api", "CorvidAppId": "app", "CorvidHostName": "host",
                                 "TapjoySDKKey_Android": "android", "TapjoySDKKey_iOS": "ios",
                                 "AdMediationAppKeyDev_Android": "ads-dev", "AdMediationAppKeyProd_Android": "ads-prod"}},
    {"key": "keys-qa", "value": {"CorvidApiKey": "second"}}
  ],
  "Configs": [
    {"key": "qa", "value": {"IsDevServer": true, "StrataHost": "qa.host", "ThirdParty": "keys-qa"}},
    {"key": "qa", "value": {"IsDevServer": false, "StrataHost": "second.host", "ThirdParty": "keys-qa"}}
  ]})";

// What one InitFromText call read stays in BuildConfig until the next one, so the reset on both
// sides keeps a test from seeing, or leaving behind, another's values.
class BuildConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { BuildConfig::Reset(); }
    void TearDown() override { BuildConfig::Reset(); }
};

TEST_F(BuildConfigTest, ReadsTheFirstMatchingConfigurationAndServiceKeys)
{
    BuildConfig::InitFromText(std::string(kConfig));
    EXPECT_EQ(BuildConfig::Status(), BuildConfig::ReadStatus::Loaded);
    EXPECT_EQ(BuildConfig::ActiveConfig(), "qa");
    EXPECT_EQ(BuildConfig::ConfigKey(), "qa");
    EXPECT_TRUE(BuildConfig::Force());
    // True comes from the first "qa" entry; the second one says false.
    EXPECT_TRUE(BuildConfig::IsDevServer());
    EXPECT_TRUE(BuildConfig::IsDevBuild());
    EXPECT_EQ(BuildConfig::StrataHost(), "qa.host");
    // The "CL" is put in front of the number by the getter; the text holds only "4711".
    EXPECT_EQ(BuildConfig::GetP4ChangeList(), "CL4711");
    EXPECT_EQ(BuildConfig::Build(), "nightly");
    EXPECT_EQ(BuildConfig::PersonalTuningSignature(), "sig-1");
    EXPECT_EQ(BuildConfig::CorvidApiKey(), "api");
    EXPECT_EQ(BuildConfig::CorvidAppId(), "app");
    EXPECT_EQ(BuildConfig::CorvidHostName(), "host");
    EXPECT_EQ(BuildConfig::TapjoySDKKey(), "android");      // the Android key, though the iOS one is set
    EXPECT_EQ(BuildConfig::AdMediationAppKey(), "ads-dev"); // a development build's
}

// One way for the configuration to be unusable, with the status it must be reported as.
struct FallbackCase
{
    // Also the suffix of the generated test's name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* Name;
    // No value stands for a file that is not there, which is reported differently from a text that
    // cannot be parsed.
    std::optional<std::string> Text;
    BuildConfig::ReadStatus Status;
};

// Deriving from BuildConfigTest brings in its reset around each case.
class BuildConfigFallbackTest : public BuildConfigTest, public ::testing::WithParamInterface<FallbackCase>
{
};

// Whatever goes wrong, the fallback is reported and is never a developer server.
TEST_P(BuildConfigFallbackTest, IsReportedAndNeverADeveloperServer)
{
    // Has to exist before InitFromText runs, or the one expected error line would be missed.
    Engine::LogCapture log;
    BuildConfig::InitFromText(GetParam().Text);
    EXPECT_EQ(BuildConfig::Status(), GetParam().Status) << GetParam().Name;
    EXPECT_FALSE(BuildConfig::IsDevServer()) << GetParam().Name;
    // The fallback is named "dev" but is no developer server: the key and the flag are
    // independent, and the flag is the one that decides whether a stored host survives.
    EXPECT_EQ(BuildConfig::ConfigKey(), "dev") << GetParam().Name;
    // The UnknownActive case has "ForceActive": true in its text, so this shows that the flag is
    // dropped together with the configuration that was not found.
    EXPECT_FALSE(BuildConfig::Force()) << GetParam().Name;
    EXPECT_EQ(BuildConfig::StrataHost(), "") << GetParam().Name;
    // Exactly one: a silent fallback fails here, and so does one that reports the same trouble
    // twice.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u) << GetParam().Name;
}

// The last argument names each case after its Name, so a failure reads as ".../MissingFile" and
// not as an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildConfigFallbackTest,
    ::testing::Values(
        FallbackCase{"MissingFile", std::nullopt, BuildConfig::ReadStatus::Missing},
        FallbackCase{"NotJson", std::string("{\"Active\": "), BuildConfig::ReadStatus::Unreadable},
        FallbackCase{"NotAnObject", std::string("[1, 2]"), BuildConfig::ReadStatus::Unreadable},
        // "ForceActive" with an unknown key: no forcing, and the empty "ThirdParty" key of the
        // fallback does not stop start-up.
        FallbackCase{"UnknownActive", std::string(R"({"Active": "prod", "ForceActive": true, "Configs": [
                         {"key": "qa", "value": {"IsDevServer": true, "StrataHost": "qa"}}]})"),
                     BuildConfig::ReadStatus::UnknownActive},
        FallbackCase{"NoConfigs", std::string(R"({"Active": "qa"})"),
                     BuildConfig::ReadStatus::UnknownActive}),
    [](const ::testing::TestParamInfo<FallbackCase>& param) { return std::string(param.param.Name); });

// A configuration that is found but names absent service keys is not replaced by the fallback: the
// host is still taken from it, and only the keys stay empty.
TEST_F(BuildConfigTest, AConfigurationWithoutItsServiceKeysIsReportedAndStillUsed)
{
    Engine::LogCapture log;
    BuildConfig::InitFromText(std::string(R"({"Active": "qa", "Configs": [
        {"key": "qa", "value": {"IsDevServer": false, "StrataHost": "qa.host", "ThirdParty": "missing"}}]})"));
    EXPECT_EQ(BuildConfig::Status(), BuildConfig::ReadStatus::MissingThirdParty);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Failed to find third party entry with key 'missing'."));
    EXPECT_EQ(BuildConfig::StrataHost(), "qa.host");
    EXPECT_EQ(BuildConfig::CorvidApiKey(), "");
}

// The service entry with the empty key is there for the configuration that names none: it has
// something to match, so the status is Loaded and not MissingThirdParty.
TEST_F(BuildConfigTest, MissingKeysKeepTheirDefaults)
{
    BuildConfig::InitFromText(std::string(R"({"Active": "a", "ThirdParty": [{"key": "", "value": {}}],
                                             "Configs": [{"key": "a", "value": {}}]})"));
    EXPECT_EQ(BuildConfig::Status(), BuildConfig::ReadStatus::Loaded);
    // The opposite of the fallback: a configuration that was found and lacks "IsDevServer" counts
    // as a developer server, while one that could not be found or read does not.
    EXPECT_TRUE(BuildConfig::IsDevServer()); // the format's default for a configuration that says nothing
    EXPECT_EQ(BuildConfig::StrataHost(), "");
    // With no "Build" object the number is empty and only the getter's prefix is left.
    EXPECT_EQ(BuildConfig::GetP4ChangeList(), "CL");
    EXPECT_FALSE(BuildConfig::Force());
}

// ---- the encrypted file -----------------------------------------------------------------------

TEST(EncryptedFileTest, RoundTripsWithAFreshVectorEachTime)
{
    // The two bytes C3 A9 are one accented letter in UTF-8; they check that bytes outside ASCII
    // come back unchanged.
    const std::string text = "{\"Active\": \"qa\", \"note\": \"caf\xC3\xA9\"}";
    const std::vector<std::uint8_t> first = EncryptedFile::Encrypt(text, "pw");
    const std::vector<std::uint8_t> second = EncryptedFile::Encrypt(text, "pw");
    // The same text and password give different bytes, so two encrypted files cannot be compared
    // to tell whether their texts are equal.
    EXPECT_NE(first, second);
    EXPECT_EQ(EncryptedFile::Decrypt(first, "pw"), text);
    EXPECT_EQ(EncryptedFile::Decrypt(second, "pw"), text);
    // The file is made of whole 16-byte blocks, which the truncation cases below rely on.
    EXPECT_EQ(first.size() % 16, 0u);
}

// Without a checksum a wrong password or a damaged last block breaks the padding only about 255 times
// in 256 (the vector is new each time): what always holds is that the saved text never comes back.
bool GivesBackTheText(std::span<const std::uint8_t> bytes, std::string_view password, const std::string& text)
{
    // Folds the two possible outcomes of a bad decryption, an Error and a wrong text, into one
    // false. Another type of exception is not caught and fails the test.
    try
    {
        return EncryptedFile::Decrypt(bytes, password) == text;
    }
    catch (const EncryptedFile::Error&)
    {
        return false;
    }
}

TEST(EncryptedFileTest, WrongPasswordTruncatedAndDamagedFilesNeverGiveBackTheText)
{
    const std::string text(100, 'x');
    std::vector<std::uint8_t> bytes = EncryptedFile::Encrypt(text, "pw");
    // The control: without it, a helper that returned false for everything would satisfy the
    // checks that follow.
    ASSERT_TRUE(GivesBackTheText(bytes, "pw", text));
    EXPECT_FALSE(GivesBackTheText(bytes, "other", text));
    // Cut inside a block, or shorter than the vector: refused outright.
    EXPECT_THROW(EncryptedFile::Decrypt(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40), "pw"),
                 EncryptedFile::Error);
    // Ten bytes do not fill even one block of 16; the 40 above are two blocks and a half.
    EXPECT_THROW(EncryptedFile::Decrypt(std::vector<std::uint8_t>(10, 0), "pw"), EncryptedFile::Error);
    // XOR with a value other than zero is certain to change the byte, whatever the fresh vector
    // made of it.
    bytes.back() ^= 0x5A;
    EXPECT_FALSE(GivesBackTheText(bytes, "pw", text));
}

// An absent file gives no value and does not throw, so start-up can pass the result straight to
// InitFromText, which reports it as Missing.
TEST(EncryptedFileTest, AMissingFileIsNone)
{
    EXPECT_EQ(EncryptedFile::Load("/nonexistent/buildconfig.bin", "pw"), std::nullopt);
    // The form of path for an asset inside an Android package; as a plain file it does not exist,
    // and it must end the same way.
    EXPECT_EQ(EncryptedFile::Load("jar:file://app.apk!/assets/buildconfig.bin", "pw"), std::nullopt);
}

// The package's file is written by tools/make_buildconfig.py with the same settings the client reads
// with: the bundled configuration.
TEST_F(BuildConfigTest, ThePackagesFileFromTheToolReadsAsTheBundledConfiguration)
{
    const std::optional<std::string> text =
        EncryptedFile::Load(std::string(MARQUEE_PACKAGE_DIR) + "/buildconfig.bin", BuildConfig::Key());
    // Stops here when the file is absent; otherwise InitFromText would take the missing text as
    // the fallback and the checks below would fail for a misleading reason.
    ASSERT_TRUE(text.has_value());
    BuildConfig::InitFromText(text);
    EXPECT_EQ(BuildConfig::Status(), BuildConfig::ReadStatus::Loaded);
    EXPECT_EQ(BuildConfig::ConfigKey(), "local");
    EXPECT_FALSE(BuildConfig::IsDevServer());
    EXPECT_EQ(BuildConfig::StrataHost(), "strata.localhost");
    EXPECT_FALSE(std::filesystem::exists(std::string(MARQUEE_PACKAGE_DIR) + "/buildconfig"))
        << "the plain source must stay out of the package";
}

// ---- start-up with a damaged file -------------------------------------------------------------

// A copy of the bundled package whose buildconfig.bin is replaced.
class DamagedPackage
{
public:
    // A null pointer leaves the file out altogether, while an empty vector would leave an empty
    // file. The bytes are written before the constructor returns, so the pointer is not needed
    // afterwards.
    explicit DamagedPackage(const std::vector<std::uint8_t>* bytes)
    {
        // Each test runs in its own process, possibly beside others: a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "marquee-package-XXXXXX").string();
        // mkdtemp replaces the six X in place with a unique ending, so it needs the writable
        // buffer of a string and not a literal.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Folder = pattern;
        std::filesystem::copy(MARQUEE_PACKAGE_DIR, m_Folder, std::filesystem::copy_options::recursive);
        // The copy brought the intact file along; without this removal the null case would start
        // with a good configuration.
        std::filesystem::remove(m_Folder / "buildconfig.bin");
        if (bytes != nullptr)
        {
            std::ofstream out(m_Folder / "buildconfig.bin", std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes->data()),
                      static_cast<std::streamsize>(bytes->size()));
        }
    }
    ~DamagedPackage() { std::filesystem::remove_all(m_Folder); }
    std::string Path() const { return m_Folder.string(); }

private:
    std::filesystem::path m_Folder;
};

struct DamagedCase
{
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    // Takes precedence over Bytes: when set, the package gets no file at all and Bytes is not
    // used.
    bool Missing;
};

// The bundled file still encrypted, as raw bytes, for the cases that damage a copy of it.
std::vector<std::uint8_t> PackageFile()
{
    std::ifstream in(std::string(MARQUEE_PACKAGE_DIR) + "/buildconfig.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A developer host stored by an earlier run is never picked up by a build whose configuration cannot
// be read: the fallback is not a developer server, so the stored host is replaced.
TEST(BuildConfigStartupTest, ADamagedConfigurationNeverFallsOntoTheStoredDeveloperHost)
{
    std::vector<std::uint8_t> truncated = PackageFile();
    // Seven bytes are less than a block, so the last block is left incomplete.
    truncated.resize(truncated.size() - 7);
    std::vector<std::uint8_t> flipped = PackageFile();
    // Byte 20 lies in the second block of 16 (bytes 16 to 31); all its bits are inverted while the
    // length stays right, so the size alone does not give the damage away.
    flipped[20] ^= 0xFF;
    const std::vector<DamagedCase> cases = {
        {"Missing", {}, true},
        {"Truncated", truncated, false},
        {"Damaged", flipped, false},
        {"WrongPassword", EncryptedFile::Encrypt(R"({"Active": "local"})", "not-the-build-password"), false},
        // Decrypts, but to a text that does not parse: what a damaged block gives when its padding
        // happens to check.
        {"DamagedText",
         EncryptedFile::Encrypt(R"({"Active": "local", "Secret": "kept-4711)", BuildConfig::Key()), false},
    };
    for (const DamagedCase& c : cases)
    {
        // Declared before the session and so destroyed after it: the folder is there for as long
        // as the session uses it.
        DamagedPackage package(c.Missing ? nullptr : &c.Bytes);
        BootTestSession::Options options;
        options.PackageFolder = package.Path();
        BootTestSession session(options);
        // An earlier run stored a developer host.
        Engine::PlayerPrefs::SetString(GameManager::STRATA_HOST_PREFS, "dev.stored.host");
        // The host is stored first and the client started again after, so that this start finds it
        // the way a value from an earlier run would be found.
        session.Restart();
        EXPECT_NE(BuildConfig::Status(), BuildConfig::ReadStatus::Loaded) << c.Name;
        EXPECT_FALSE(BuildConfig::IsDevServer()) << c.Name;
        // Both values are the fallback's: its host is empty and its key "dev" becomes the label.
        // An empty host here means that "dev.stored.host" was overwritten.
        EXPECT_EQ(Engine::PlayerPrefs::GetString(GameManager::STRATA_HOST_PREFS), "") << c.Name;
        EXPECT_EQ(Engine::PlayerPrefs::GetString(GameManager::STRATA_HOST_LABEL_PREFS), "dev") << c.Name;
        EXPECT_GE(session.CountLog("buildconfig.bin"), 1) << c.Name;
        // The decrypted text is the build's secret: no line quotes any of it.
        EXPECT_EQ(session.CountLog("kept-4711"), 0) << c.Name;
        // Start-up went on: the boot runs.
        EXPECT_TRUE(session.BootToCompletion()) << c.Name;
    }
}

// The stored host is kept only for a developer server that is not forced. With "stored.host" in
// the preferences and "config.host" in the file, DevServer true and Force false leave the former;
// forcing it, or turning DevServer off, gives the latter.
TEST(BuildConfigStartupTest, ADeveloperConfigurationKeepsTheStoredHostUnlessForced)
{
    struct HostCase
    {
        const char* Name;
        bool DevServer;
        bool Force;
        const char* Expected;
    };
    const HostCase cases[] = {
        {"DevServerKeepsStoredHost", true, false, "stored.host"},
        {"DevServerForcedOverwrites", true, true, "config.host"},
        {"ProductionOverwrites", false, false, "config.host"},
    };
    for (const HostCase& c : cases)
    {
        // The names must link up for the configuration to load: "Active" picks the configuration
        // "a", whose "ThirdParty" picks the entry "t". A broken link would test a fallback or an
        // error instead of the host rule.
        const std::string json =
            std::string(R"({"Active": "a", "ForceActive": )") + (c.Force ? "true" : "false") +
            R"(, "ThirdParty": [{"key": "t", "value": {}}], "Configs": [{"key": "a", "value":
                                 {"IsDevServer": )" +
            (c.DevServer ? "true" : "false") + R"(, "StrataHost": "config.host", "ThirdParty": "t"}}]})";
        const std::vector<std::uint8_t> bytes = EncryptedFile::Encrypt(json, BuildConfig::Key());
        // The file is well formed here; the class only serves to put it in place of the bundled
        // one.
        DamagedPackage package(&bytes);
        BootTestSession::Options options;
        options.PackageFolder = package.Path();
        BootTestSession session(options);
        Engine::PlayerPrefs::SetString(GameManager::STRATA_HOST_PREFS, "stored.host");
        session.Restart();
        EXPECT_EQ(Engine::PlayerPrefs::GetString(GameManager::STRATA_HOST_PREFS), c.Expected) << c.Name;
    }
}
} // namespace
