// Fixture of the stand-in SDK's tests: a fresh data folder, the SDK started on the built package's
// script archive with the fake game's callback table, and helpers for frames, teams and snippets.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "qsdkplugin/TestControl.h"

namespace QSDKTestSupport {

constexpr uint32_t AppVersion = 0x02000003;

class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The SDK's own scripts, with its own tuning beside them.
    static std::string PackageArchive();
    // The game's full built package (every feature module, every tuning root).
    static std::string BuiltPackageArchive();
    void Start(const std::string& archive = PackageArchive(), uint32_t appVersion = AppVersion);
    // Ends the SDK as a process exit would and starts it again on the same data folder.
    void Restart(uint32_t appVersion = AppVersion);
    void Pump(int frames = 1);
    // Installation and a new team, made active, with tuning and documents loaded (as the boot does).
    std::string CreateTeam();
    void Run(const std::string& python);
    Json Team();
    // Fails the test with every error report received so far.
    void ExpectNoErrors();
    // SQL on the data folder's database, which the SDK must not hold (shut it down first): runs the
    // statements, or answers the first column of the first row (0 without one).
    void ExecuteSql(const std::string& sql);
    int64_t QueryNumber(const std::string& sql);

    std::filesystem::path m_Dir;
    FakeHost& m_Host = FakeHost::Get();
};

}
