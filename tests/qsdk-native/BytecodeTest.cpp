// Compiled modules in the script archive: the zip importer runs a module's bytecode only while it was
// compiled from the source beside it, and the built package ships every module compiled, so that the
// script start imports without compiling.
#include "SdkFixture.h"

#include <string>

namespace QSDKTestSupport {
namespace {

class BytecodeTest : public SdkFixture {
protected:
    void StartOn(const std::string& archive)
    {
        QSDKTest_Shutdown();
        Start(archive);
        Pump();
    }
};

TEST_F(BytecodeTest, ACurrentModuleRunsFromItsBytecodeAndAStaleOneFromItsSource)
{
    StartOn(std::string(QSDK_BYTECODE_PACKAGE_DIR) + "/code.vta");
    Run("import sys\n"
        "current = sys.modules['qsdk.documents']\n"
        "assert current.__file__.endswith('qsdk/documents.pyc'), current.__file__\n"
        "stale = sys.modules['client.qsdk_strata']\n"
        "assert stale.__file__.endswith('client/qsdk_strata.py'), stale.__file__\n"
        "assert not hasattr(stale, 'STALE_BYTECODE')\n");
    // The stale module's functions are the source's, and they work.
    EXPECT_EQ(Call("Initialize_Strata", {Str("https://strata.example"), Long(1), Long(0), Str("")}).value, 1);
    ExpectNoErrors();
}

TEST_F(BytecodeTest, TheBuiltPackageImportsEveryModuleFromItsBytecode)
{
    StartOn(BuiltPackageArchive());
    Run("import sys, zipfile\n"
        "archive = sys.modules['qsdk.runtime']._state['archive']\n"
        "members = set(zipfile.ZipFile(archive).namelist())\n"
        "sources = [m for m in members if m.endswith('.py')]\n"
        "assert sources\n"
        "missing = [m for m in sources if m + 'c' not in members]\n"
        "assert not missing, missing\n"
        "loaded = [m for m in sys.modules.values() if str(getattr(m, '__file__', '')).startswith(archive)]\n"
        "assert any(m.__name__.startswith('features.') for m in loaded)\n"
        "compiled = [m.__name__ for m in loaded if not m.__file__.endswith('.pyc')]\n"
        "assert not compiled, compiled\n");
    ExpectNoErrors();
}

} // namespace
} // namespace QSDKTestSupport
