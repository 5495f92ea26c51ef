/*
 * Prepares a scratch copy of the tuning files, starts one test session on it, and lets an input
 * replace one root's text at a time. The constructor fills m_Baseline once, and that map then
 * serves twice: its keys are the names SplitInput accepts, and its values are what RestoreRoot
 * writes back. Ready records the handle count that CheckNodesReleased compares with, so it has to
 * run first.
 */
#include "ClientFuzzSession.h"

#include "support/ClientTestSession.h"

#include "boot/GameManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include "qsdkplugin/TestControl.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace MarqueeFuzz
{
namespace
{
// Fuzzers end by exit(), which runs no destructor of a leaked session: the scratch folders go at exit.
std::vector<std::filesystem::path>& ScratchFolders()
{
    static std::vector<std::filesystem::path> folders;
    return folders;
}

std::filesystem::path ScratchRoot()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

ClientFuzzSession::ClientFuzzSession(Options options) : m_Options(std::move(options))
{
    Engine::Debug::SetConsoleOutput(false);
    MarqueeTest::ClientTestSession::Options sessionOptions;
    // Without roots, m_Folder and m_Baseline stay empty, so SplitInput refuses every input.
    if (!m_Options.Roots.empty())
    {
        std::string pattern = (ScratchRoot() / ("marquee-fuzz-" + m_Options.Target + "-XXXXXX")).string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
            Fail("cannot make a temporary folder", pattern);
        m_Folder = pattern;
        // This call constructs the static vector before atexit registers the handler. Exit work
        // runs in reverse order, so the handler still finds the vector alive. The test for empty
        // registers it only once.
        if (ScratchFolders().empty())
            std::atexit(
                []
                {
                    std::error_code error;
                    for (const auto& folder : ScratchFolders())
                        std::filesystem::remove_all(folder, error);
                });
        ScratchFolders().push_back(m_Folder);
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(MARQUEE_PACKAGE_DIR) + "/tuning"))
            if (entry.path().extension() == ".json")
                std::filesystem::copy_file(entry.path(), m_Folder / entry.path().filename());
        if (m_Options.PrepareTuning)
            m_Options.PrepareTuning(*this);
        for (const std::string& root : m_Options.Roots)
            m_Baseline[root] = ReadText(RootFile(root));
        sessionOptions.TuningFolder = m_Folder.string();
    }
    m_Session = std::make_unique<MarqueeTest::ClientTestSession>(sessionOptions);
    if (m_Options.GameManager)
    {
        Engine::GameObject* object = Engine::GameObject::Create("GameManager");
        object->AddComponent<GameManager>()->SetLoadedTeamId(m_Session->GetTeamId());
    }
    if (!m_Options.CurrentMap.empty())
        QSDK::Plugin::CallQSDKFunction("CommandSetCurrentMap", QSDK::Param(m_Options.CurrentMap));
}

// Defaulted here because the header only forward-declares ClientTestSession, and unique_ptr needs
// the complete type to delete it.
ClientFuzzSession::~ClientFuzzSession() = default;

void ClientFuzzSession::Fail(const char* what, const std::string& detail) const
{
    std::fprintf(stderr, "%s: %s: %s\n", m_Options.Target.c_str(), what, detail.c_str());
    std::abort();
}

void ClientFuzzSession::Ready()
{
    m_Session->PumpFrames(1);
    QSDK::JSONNode::ReleaseUnusedReferences();
    m_LiveNodes = QSDKTest_LiveNodeCount();
}

void ClientFuzzSession::CheckNodesReleased() const
{
    QSDK::JSONNode::ReleaseUnusedReferences();
    // Fewer handles than at Ready pass. With 12 then and 14 now, the failure reports 2.
    if (QSDKTest_LiveNodeCount() > m_LiveNodes)
        Fail("node handles were left behind", std::to_string(QSDKTest_LiveNodeCount() - m_LiveNodes));
}

bool ClientFuzzSession::SplitInput(std::string_view input, std::string& root, std::string_view& text) const
{
    // Only the first line break splits: "catalog\n{}" gives the root "catalog" and the text "{}",
    // and the text may be empty. A refusal leaves both outputs untouched. The text is a view into
    // the input, valid only as long as its bytes.
    const std::size_t lineEnd = input.find('\n');
    if (lineEnd == std::string_view::npos)
        return false;
    std::string named(input.substr(0, lineEnd));
    if (!m_Baseline.contains(named))
        return false;
    root = std::move(named);
    text = input.substr(lineEnd + 1);
    return true;
}

std::filesystem::path ClientFuzzSession::RootFile(const std::string& root) const
{
    return m_Folder / (root + ".json");
}

void ClientFuzzSession::WriteRoot(const std::string& root, std::string_view text) const
{
    std::ofstream out(RootFile(root), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void ClientFuzzSession::RestoreRoot(const std::string& root) const
{
    WriteRoot(root, Baseline(root));
}

const std::string& ClientFuzzSession::Baseline(const std::string& root) const
{
    const auto found = m_Baseline.find(root);
    // Fail does not return, so the end iterator is never dereferenced below.
    if (found == m_Baseline.end())
        Fail("no such tuning root", root);
    return found->second;
}

void ClientFuzzSession::RetrieveTuning()
{
    (void)QSDK::Plugin::CallQSDKFunction("RetrieveTuning");
}
} // namespace MarqueeFuzz
