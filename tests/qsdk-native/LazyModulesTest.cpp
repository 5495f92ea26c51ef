// Feature modules that wait for their first use: the package build lists in the archive the modules whose
// import only registers functions, and the runtime imports each at the first call of one of its functions.
// Every answer, replacement and failure report stays what an import at the start gives.
#include <algorithm>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

bool AnyErrorHas(const std::vector<ErrorReport>& errors, const std::string& part)
{
    return std::any_of(errors.begin(), errors.end(),
                       [&](const ErrorReport& error) { return error.message.find(part) != std::string::npos; });
}

int CountErrorsWith(const std::vector<ErrorReport>& errors, const std::string& part)
{
    return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const ErrorReport& error)
                                          { return error.message.find(part) != std::string::npos; }));
}

// Modules written into a copy of the test package, indexed the way the package build indexes them.
constexpr const char* Modules = R"PY(
MODULES = {
    # Only functions: waits.
    "features/waits.py":
        "import qsdk\n"
        "@qsdk.function\n"
        "def WaitsAnswer():\n"
        "    return 1\n"
        "@qsdk.function('waits_other')\n"
        "def _other():\n"
        "    return 7\n"
        "@qsdk.command\n"
        "def CommandWaitsCount():\n"
        "    team = qsdk.team()\n"
        "    team['WaitsCount'] = team.get('WaitsCount', 0) + 1\n"
        "    return team['WaitsCount']\n",
    # A new-team hook: imported at the start, or the new team would miss its part.
    "features/hooked.py":
        "import qsdk\n"
        "@qsdk.new_team\n"
        "def _fill(team, docs):\n"
        "    team['Hooked'] = 1\n"
        "@qsdk.function\n"
        "def HookedAnswer():\n"
        "    return 2\n",
    # Replaces a default of client/qsdk_strata.py: imported at the start, where the order decides.
    "features/replaces.py":
        "import qsdk\n"
        "@qsdk.function\n"
        "def get_current_time():\n"
        "    return 12345\n",
    # Reads the library at its top level: imported at the start.
    "features/reads.py":
        "import qsdk\n"
        "LIMIT = qsdk.tuning('game')\n"
        "@qsdk.function\n"
        "def ReadsAnswer():\n"
        "    return 3\n",
    # Fails at its import: reported at its first use.
    "features/zz_fails.py":
        "import qsdk\n"
        "import module_that_is_nowhere\n"
        "@qsdk.function\n"
        "def FailsAnswer():\n"
        "    return 4\n"
        "@qsdk.function\n"
        "def FailsOther():\n"
        "    return 5\n",
}
)PY";

class LazyModulesTest : public SdkFixture
{
protected:
    // Packs the test package with the modules above and the index the package build would write (made
    // stale for `staleMember`, whose source changes after indexing), then starts on it.
    void StartWithModules(const std::string& staleMember = "")
    {
        // Beside a copy of the package's tuning, which the new team reads.
        m_Archive = (m_Dir / "lazy" / "code.vta").string();
        Run(std::string(Modules) +
            "import json, os, shutil, sys, zipfile\n"
            "shutil.copytree(os.path.join(os.path.dirname(r'" +
            PackageArchive() + "'), 'tuning'), os.path.join(os.path.dirname(r'" + m_Archive +
            "'), 'tuning'), dirs_exist_ok=True)\n"
            "sys.path.insert(0, r'" MARQUEE_TOOLS_DIR "')\n"
            "sys.dont_write_bytecode = True\n"
            "import pack_content\n"
            "with zipfile.ZipFile(r'" +
            PackageArchive() +
            "') as source:\n"
            "    members = {name: source.read(name) for name in source.namelist()}\n"
            "members.update({name: text.encode() for name, text in MODULES.items()})\n"
            "index = pack_content.lazy_modules(members)\n"
            "if '" +
            staleMember + "':\n    members['" + staleMember +
            "'] += b'\\n# changed after packing\\n'\n"
            "with zipfile.ZipFile(r'" +
            m_Archive +
            "', 'w', zipfile.ZIP_DEFLATED) as target:\n"
            "    for name, data in members.items():\n"
            "        target.writestr(name, data)\n"
            "    target.writestr('qsdk/lazy_modules.json', json.dumps(index))\n");
        QSDKTest_Shutdown();
        m_Host.Reset();
        Start(m_Archive);
    }

    bool Imported(const std::string& module)
    {
        m_Host.errors.clear();
        Run("import sys\n_qsdk_seen = '" + module +
            "' in sys.modules\n"
            "if _qsdk_seen: qsdk.report_error('imported: " +
            module + "')\n");
        const bool seen = AnyErrorHas(m_Host.errors, "imported: " + module);
        m_Host.errors.clear();
        return seen;
    }

    std::string m_Archive;
};

TEST_F(LazyModulesTest, AModuleOfOnlyFunctionsIsImportedAtTheFirstCallOfOneOfThem)
{
    StartWithModules();
    ExpectNoErrors();
    EXPECT_FALSE(Imported("features.waits")) << "not at the start";
    struct Case
    {
        const char* module;
        bool atStart;
    };
    for (const Case& c : {Case{"features.hooked", true}, Case{"features.replaces", true}, Case{"features.reads", true},
                          Case{"features.zz_fails", false}})
        EXPECT_EQ(Imported(c.module), c.atStart) << c.module;

    EXPECT_EQ(Call("waits_other").value, 7);
    EXPECT_TRUE(Imported("features.waits"));
    EXPECT_EQ(Call("WaitsAnswer").value, 1);
    EXPECT_EQ(Call("get_current_time").value, 12345) << "the feature's replacement of the default answers";
    CreateTeam();
    EXPECT_EQ(Call("CommandWaitsCount").value, 1);
    EXPECT_EQ(Call("CommandWaitsCount").value, 2);
    ExpectNoErrors();
}

TEST_F(LazyModulesTest, AnImportAtTheFirstCallKeepsAFunctionReplacedSince)
{
    StartWithModules();
    Run("@qsdk.function\ndef WaitsAnswer():\n    return 100\n");
    EXPECT_FALSE(Imported("features.waits"));
    EXPECT_EQ(Call("waits_other").value, 7) << "imports the module";
    EXPECT_EQ(Call("WaitsAnswer").value, 100) << "the replacement still answers";
    ExpectNoErrors();
}

// Scripts and tools read the registry by name, ask it for a name or go through it whole (to wrap every
// function): each sees the waiting modules' functions as if they had been imported at the start.
TEST_F(LazyModulesTest, TheRegistryReadByScriptsHoldsTheWaitingFunctions)
{
    struct Case
    {
        const char* name;
        const char* reading;
    };
    for (const Case& c : {Case{"by name", "runtime.FUNCTIONS['WaitsAnswer']() + 10"},
                          Case{"get", "runtime.FUNCTIONS.get('WaitsAnswer')() + 10"},
                          Case{"function", "runtime.function('WaitsAnswer')() + 10"},
                          Case{"holds", "10 + ('WaitsAnswer' in runtime.FUNCTIONS)"},
                          Case{"whole", "10 + sorted(runtime.FUNCTIONS).count('WaitsAnswer')"},
                          Case{"items", "10 + dict(runtime.FUNCTIONS.items())['WaitsAnswer']()"}})
    {
        StartWithModules();
        Run(std::string("from qsdk import runtime\n"
                        "@qsdk.function\n"
                        "def AsksWaits():\n"
                        "    return ") +
            c.reading + "\n");
        EXPECT_EQ(Call("AsksWaits").value, 11) << c.name;
        // Going through it whole imports every waiting module, the failing one too, as the start did.
        std::erase_if(m_Host.errors, [](const ErrorReport& error)
                      { return error.message.find("\"features/zz_fails.py\"") != std::string::npos; });
        ExpectNoErrors();
    }
    StartWithModules();
    Run("from qsdk import runtime\n"
        "@qsdk.function\n"
        "def AsksNowhere():\n"
        "    return ('Nowhere' in runtime.FUNCTIONS) + 2 * (runtime.FUNCTIONS.get('Nowhere') is not None)\n");
    EXPECT_EQ(Call("AsksNowhere").value, 0);
    ExpectNoErrors();
}

// A tool that wraps every function by assigning into the registry keeps its wrapper when the module
// is imported after.
TEST_F(LazyModulesTest, AWrapperAssignedIntoTheRegistryOutlivesTheImport)
{
    StartWithModules();
    Run("from qsdk import runtime\n"
        "for _name in ['WaitsAnswer']:\n"
        "    _inner = runtime.FUNCTIONS[_name]\n"
        "    runtime.FUNCTIONS[_name] = lambda *args, _inner=_inner: _inner(*args) + 40\n");
    EXPECT_EQ(Call("WaitsAnswer").value, 41);
    EXPECT_EQ(Call("waits_other").value, 7);
    EXPECT_EQ(Call("WaitsAnswer").value, 41);
    ExpectNoErrors();
}

TEST_F(LazyModulesTest, AModuleThatFailsToImportIsReportedOnceAtItsFirstUse)
{
    StartWithModules();
    ExpectNoErrors();
    EXPECT_EQ(Call("FailsAnswer").type, QSDK_PARAM_UNDEFINED);
    EXPECT_EQ(CountErrorsWith(m_Host.errors, "Script module \"features/zz_fails.py\" of " + m_Archive +
                                                 " failed to load: ModuleNotFoundError"),
              1);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, "Script function \"FailsAnswer\" does not exist"));
    m_Host.errors.clear();
    EXPECT_EQ(Call("FailsOther").type, QSDK_PARAM_UNDEFINED);
    EXPECT_FALSE(AnyErrorHas(m_Host.errors, "failed to load")) << "not tried again";
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, "Script function \"FailsOther\" does not exist"));
    EXPECT_EQ(Call("Nowhere").type, QSDK_PARAM_UNDEFINED);
    EXPECT_TRUE(AnyErrorHas(m_Host.errors, "Script function \"Nowhere\" does not exist"));
}

TEST_F(LazyModulesTest, AModuleWhoseSourceChangedSinceItsIndexIsImportedAtTheStart)
{
    StartWithModules("features/waits.py");
    EXPECT_TRUE(Imported("features.waits"));
    EXPECT_EQ(Call("WaitsAnswer").value, 1);
    ExpectNoErrors();
}

TEST_F(LazyModulesTest, ANewTeamHasThePartsOfEveryHook)
{
    StartWithModules();
    CreateTeam();
    Run("assert qsdk.team().get('Hooked') == 1, qsdk.team()\n");
    ExpectNoErrors();
}

} // namespace
} // namespace QSDKTestSupport
