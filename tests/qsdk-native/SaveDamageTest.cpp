// A damaged save. A database that is not sound is set aside under a numbered name and a fresh one
// started, its bytes (and its write-ahead log's) kept as they were. Damage inside a sound database
// (a stored change, a document, a table) is reported: the team is loaded as it stood before the
// damage, or, when nothing of it can be loaded, the game is answered with a server error.
#include <fstream>
#include <sstream>

#include <sqlite3.h>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool AnyErrorHas(const std::vector<ErrorReport>& errors, const std::string& part)
{
    for (const ErrorReport& error : errors)
        if (error.message.find(part) != std::string::npos)
            return true;
    return false;
}

std::string AllErrors(const std::vector<ErrorReport>& errors)
{
    std::string text;
    for (const ErrorReport& error : errors)
        text += error.message + "\n";
    return text.empty() ? "(no report)" : text;
}

// The first column of the first row of a query on a database file, as text ("" without a row).
std::string QueryText(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &row, nullptr) == SQLITE_OK &&
            sqlite3_step(row) == SQLITE_ROW && sqlite3_column_text(row, 0) != nullptr)
            text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return text;
}

class SaveDamageTest : public SdkFixture
{
protected:
    // A team with four stored commands: Gold 5, SessionCount 1, SessionCount 2, Gold 9 (one journal
    // entry each), and an Events document stored whole.
    std::string TeamWithFourChanges()
    {
        const std::string team = CreateTeam();
        Run("@qsdk.command\ndef CommandGold(amount):\n    qsdk.team()['Gold'] = amount\n"
            "    if qsdk.document('Events') is None:\n        qsdk.set_document('Events', {'Joined': []})\n");
        Receive(Call("CommandGold", {Long(5)}));
        Receive(Call("CommandOnApplicationBooted"));
        Receive(Call("CommandOnApplicationBooted"));
        Receive(Call("CommandGold", {Long(9)}));
        ExpectNoErrors();
        QSDKTest_Shutdown();
        return team;
    }
    // Loads the team as the boot does; the answer of "RetrieveTeamDocs".
    int64_t Load(const std::string& team)
    {
        _QSDK_SetTeamId(team.c_str());
        Receive(Call("RetrieveTuning"));
        const int64_t loaded = Receive(Call("RetrieveTeamDocs", {Str(team)})).raw;
        _QSDK_StrataBulkCommandQueue_Initialize();
        return loaded;
    }
    // The game's "HandleStrataError" calls the scripts made, as (error, message) pairs.
    std::vector<std::pair<std::string, std::string>> ServerErrors() const
    {
        std::vector<std::pair<std::string, std::string>> errors;
        for (const auto& [name, args] : m_Host.calls)
            if (name == "HandleStrataError" && args.size() == 5)
                errors.emplace_back(args[1].text, args[3].text);
        return errors;
    }
};

// A kill during a disk fault leaves a file with a damaged page and a write-ahead log holding a commit;
// other damage leaves no database at all, or half of one. Each time the file goes aside under the first
// free name, as it was, and the next run has a database that keeps what it stores.
TEST_F(SaveDamageTest, ADamagedDatabaseIsSetAsideUnderANumberedNameAndAFreshOneKeepsTheNextTeam)
{
    Run("import shutil, sqlite3\n"
        "source = r'" +
        (m_Dir / "source.db").string() +
        "'\n"
        "target = r'" +
        (m_Dir / "paged.db").string() +
        "'\n"
        "db = sqlite3.connect(source)\n"
        "db.execute('PRAGMA journal_mode=WAL')\n"
        "db.execute('PRAGMA wal_autocheckpoint=0')\n"
        "db.execute('CREATE TABLE filler(id INTEGER PRIMARY KEY, body TEXT)')\n"
        "db.executemany('INSERT INTO filler(body) VALUES(?)', [('x' * 200,) for _ in range(400)])\n"
        "db.commit()\n"
        "db.execute('PRAGMA wal_checkpoint(TRUNCATE)')\n"
        "db.execute(\"UPDATE filler SET body = 'changed' WHERE id = 1\")\n"
        "db.commit()\n"
        "shutil.copyfile(source, target)\n"
        "shutil.copyfile(source + '-wal', target + '-wal')\n"
        "db.close()\n"
        "with open(target, 'r+b') as f:\n"
        "    f.seek(11 * 4096)\n"
        "    f.write(b'\\xff' * 16)\n");
    const std::string sound = ReadAll(m_Dir / "source.db");
    std::string junk;
    for (int i = 0; i < 200; ++i)
        junk += "this is not a database ";
    struct Case
    {
        const char* name;
        std::string file;
        std::string log;
        const char* keptAs;
    };
    const Case cases[] = {
        {"a damaged page and its log", ReadAll(m_Dir / "paged.db"), ReadAll(m_Dir / "paged.db-wal"),
         "qsdk.db.bad"},
        {"not a database", junk, "", "qsdk.db.bad.1"},
        {"half a database", sound.substr(0, sound.size() / 2), "", "qsdk.db.bad.2"},
    };
    ASSERT_FALSE(cases[0].log.empty());
    const fs::path db = m_Dir / "qsdk.db";
    for (const Case& c : cases)
    {
        QSDKTest_Shutdown();
        std::ofstream(db, std::ios::binary | std::ios::trunc) << c.file;
        fs::remove(m_Dir / "qsdk.db-wal");
        if (!c.log.empty())
            std::ofstream(m_Dir / "qsdk.db-wal", std::ios::binary) << c.log;
        m_Host.Reset();
        Start();
        const fs::path kept = m_Dir / c.keptAs;
        EXPECT_TRUE(AnyErrorHas(m_Host.errors, "the SDK database " + db.string() + " is damaged"))
            << c.name << "\n"
            << AllErrors(m_Host.errors);
        EXPECT_TRUE(
            AnyErrorHas(m_Host.errors, "It was set aside as " + kept.string() +
                                           ": the earlier progress is in that file, and this run starts "
                                           "with a fresh database"))
            << c.name << "\n"
            << AllErrors(m_Host.errors);
        m_Host.errors.clear();
        const std::string team = CreateTeam();
        Receive(Call("CommandOnApplicationBooted"));
        ExpectNoErrors();
        Restart();
        EXPECT_EQ(TeamId(), team) << c.name << ": the fresh database is kept";
        EXPECT_EQ(Load(team), 1) << c.name;
        EXPECT_EQ(Team()["SessionCount"], 1) << c.name;
        ExpectNoErrors();
        QSDKTest_Shutdown();
        EXPECT_TRUE(ReadAll(kept) == c.file) << c.name << ": the damaged file changed";
        // (The read-only check of a file that has no log may leave an empty one, which goes with it.)
        EXPECT_TRUE(ReadAll(kept.string() + "-wal") == c.log) << c.name << ": its log changed";
    }
    EXPECT_TRUE(ReadAll(m_Dir / "qsdk.db.bad") == cases[0].file) << "a later damage replaces no earlier copy";
}

// One stored change that cannot be used: the team is what the changes before it made, and the commands
// of this run build on that (the next start loads them without a word).
TEST_F(SaveDamageTest, ADamagedChangeIsReportedAndTheTeamLoadsAsItStoodBeforeIt)
{
    const std::string team = TeamWithFourChanges();
    const fs::path pristine = m_Dir / "pristine.db";
    fs::copy_file(m_Dir / "qsdk.db", pristine);
    const std::string third =
        "(SELECT seq FROM journal WHERE changes IS NOT NULL ORDER BY seq LIMIT 1 OFFSET 2)";
    const std::string seq = std::to_string(QueryNumber("SELECT " + third));
    const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const auto zeros = [](int count)
    {
        std::string steps;
        for (int i = 0; i < count; ++i)
            steps += ",0";
        return steps;
    };
    struct Case
    {
        const char* name;
        std::string changes;
        const char* why;
    };
    const Case cases[] = {
        {"not JSON", "'[[\"Team\"'", "it is not a list of document changes"},
        {"not a list of changes", "'{\"Team\": 1}'", "it is not a list of document changes"},
        {"a change that does not apply", "'[[\"Team\",\"" + team + "\",[[\"set\",[\"Nowhere\",\"x\"],1]]]]'",
         "it does not apply to the Team document"},
        {"a change that makes the team a list", "'[[\"Team\",\"" + team + "\",[[\"set\",[],[1]]]]]'",
         "it makes the Team document array, not an object"},
        // Each text within the limit of 256 levels, the team they make past it (a save never read back).
        {"a change that nests the team past the limit",
         "'[[\"Team\",\"" + team + "\",[[\"set\",[\"Deep\"]," + nested(200) + "],[\"set\",[\"Deep\"" +
             zeros(100) + "]," + nested(200) + "]]]]'",
         "it would nest the document deeper than the limit of 256 levels"},
    };
    for (const Case& c : cases)
    {
        for (const char* file : {"qsdk.db.bad", "qsdk.db-wal"})
            fs::remove(m_Dir / file);
        fs::copy_file(pristine, m_Dir / "qsdk.db", fs::copy_options::overwrite_existing);
        ExecuteSql("UPDATE journal SET changes = " + c.changes + " WHERE seq = " + seq);
        m_Host.Reset();
        Restart();
        EXPECT_EQ(Load(team), 1) << c.name;
        EXPECT_EQ(Team()["Gold"], 5) << c.name << ": the changes before it are used";
        EXPECT_EQ(Team()["SessionCount"], 1) << c.name << ": neither it nor a later one is";
        EXPECT_TRUE(_QSDK_GetJSONDocRootIsLoaded("Events", team.c_str())) << c.name;
        ASSERT_EQ(m_Host.errors.size(), 1u) << c.name << "\n" << AllErrors(m_Host.errors);
        const std::string& report = m_Host.errors[0].message;
        EXPECT_NE(report.find("The stored change " + seq + " of team " + team), std::string::npos) << report;
        EXPECT_NE(report.find(c.why), std::string::npos) << report;
        EXPECT_NE(
            report.find("the team is loaded as it stood before it, and 1 later change(s) were not applied"),
            std::string::npos)
            << report;
        EXPECT_NE(report.find("The save as it was is kept in " + (m_Dir / "qsdk.db.bad").string()),
                  std::string::npos)
            << report;
        EXPECT_TRUE(ServerErrors().empty()) << c.name << ": the team is served";

        Receive(Call("CommandOnApplicationBooted"));
        EXPECT_EQ(Team()["SessionCount"], 2);
        m_Host.Reset();
        Restart();
        EXPECT_EQ(Load(team), 1) << c.name;
        EXPECT_EQ(Team()["SessionCount"], 2) << c.name << ": this run's command is kept";
        EXPECT_EQ(Team()["Gold"], 5) << c.name;
        ExpectNoErrors();
        QSDKTest_Shutdown();
        EXPECT_EQ(QueryText(m_Dir / "qsdk.db.bad", "SELECT changes FROM journal WHERE seq = " + seq),
                  QueryText(m_Dir / "qsdk.db", "SELECT " + c.changes))
            << c.name << ": the copy holds the change as it was";
    }
}

// Nothing of the team can be loaded: the game is answered with a server error naming why, every time it
// asks, and nothing is written over what is stored.
TEST_F(SaveDamageTest, ATeamThatCannotBeLoadedIsAnsweredWithAServerErrorAndLeftAsStored)
{
    const std::string team = TeamWithFourChanges();
    const fs::path pristine = m_Dir / "pristine.db";
    fs::copy_file(m_Dir / "qsdk.db", pristine);
    struct Case
    {
        const char* name;
        const char* damage;
        const char* why;
    };
    const Case cases[] = {
        {"a body that is not JSON", "UPDATE documents SET body = '{broken' WHERE type = 'Team'",
         "the stored Team document of team "},
        {"a body that is a list", "UPDATE documents SET body = '[1, 2]' WHERE type = 'Team'",
         "its body is array, not an object"},
        {"a body that is a text", "UPDATE documents SET body = '\"team\"' WHERE type = 'Team'",
         "its body is string, not an object"},
        {"no team row", "DELETE FROM teams", "is not stored on this device"},
        {"no documents table", "DROP TABLE documents", "has no stored Team document"},
    };
    for (const Case& c : cases)
    {
        fs::copy_file(pristine, m_Dir / "qsdk.db", fs::copy_options::overwrite_existing);
        ExecuteSql(c.damage);
        const std::string body =
            QueryText(m_Dir / "qsdk.db", "SELECT body FROM documents WHERE type = 'Team'");
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            m_Host.Reset();
            Restart();
            EXPECT_EQ(Load(team), 0) << c.name;
            EXPECT_FALSE(_QSDK_GetJSONDocRootIsLoaded("Team", team.c_str())) << c.name;
            const auto errors = ServerErrors();
            ASSERT_EQ(errors.size(), 1u) << c.name << " (attempt " << attempt << ")";
            EXPECT_EQ(errors[0].first, "TeamLoadFailed");
            EXPECT_NE(errors[0].second.find(c.why), std::string::npos) << c.name << ": " << errors[0].second;
            EXPECT_NE(errors[0].second.find(team), std::string::npos) << errors[0].second;
            Receive(Call("CommandOnApplicationBooted"));
            QSDKTest_Shutdown();
        }
        EXPECT_EQ(QueryText(m_Dir / "qsdk.db", "SELECT body FROM documents WHERE type = 'Team'"), body)
            << c.name;
        EXPECT_EQ(QueryNumber("SELECT COUNT(*) FROM journal WHERE changes IS NOT NULL"), 4)
            << c.name << ": the stored changes are kept";
    }
}

// Tables lost from the file: reported, made again, and the team found again from what is left.
TEST_F(SaveDamageTest, LostTablesAreReportedAndTheTeamIsFoundAgain)
{
    const std::string team = TeamWithFourChanges();
    const fs::path pristine = m_Dir / "pristine.db";
    fs::copy_file(m_Dir / "qsdk.db", pristine);
    struct Case
    {
        const char* table;
        int64_t sessions; // -1: the team's changes are lost with the journal
        bool installation;
    };
    const Case cases[] = {
        {"keychain", 2, true},
        {"teams", 2, true},
        {"journal", -1, true},
        {"meta", 2, false},
    };
    for (const Case& c : cases)
    {
        fs::copy_file(pristine, m_Dir / "qsdk.db", fs::copy_options::overwrite_existing);
        ExecuteSql(std::string("DROP TABLE ") + c.table);
        m_Host.Reset();
        Restart();
        EXPECT_TRUE(
            AnyErrorHas(m_Host.errors, "is damaged: it has lost its table(s) " + std::string(c.table)))
            << c.table << "\n"
            << AllErrors(m_Host.errors);
        m_Host.errors.clear();
        EXPECT_EQ(_QSDK_LoadInstallationId(), c.installation ? 1 : 0) << c.table;
        EXPECT_EQ(TeamId(), team) << c.table;
        EXPECT_EQ(Load(team), 1) << c.table;
        EXPECT_EQ(Team().value("SessionCount", -1), c.sessions < 0 ? 0 : c.sessions) << c.table;
        ExpectNoErrors();
        Receive(Call("CommandOnApplicationBooted"));
        m_Host.Reset();
        Restart();
        ExpectNoErrors();
        EXPECT_EQ(Load(team), 1) << c.table;
        EXPECT_EQ(Team().value("SessionCount", -1), (c.sessions < 0 ? 0 : c.sessions) + 1) << c.table;
        QSDKTest_Shutdown();
    }
}

} // namespace
} // namespace QSDKTestSupport
