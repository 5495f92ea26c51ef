#pragma once

// The client fuzz targets' game: the stand-in SDK started once, on a new team, optionally with a tuning
// folder of the target's own (a scratch copy of the package's), and what every target checks after an
// input.
//
// A tuning target's input is a root name, a line break and the root's text (`SplitInput`); the target
// writes the text as that root's file, has the SDK read it as the boot flow does, reads what it
// checks, and puts the package's text back, so that every input starts from the package's tuning.
//
//   MarqueeFuzz::ClientFuzzSession::Options options;
//   options.Target = "collectibles_tuning";
//   options.Roots = {"collectibles", "catalog"};
//   options.CurrentMap = "Map_001";
//   s_Session = new MarqueeFuzz::ClientFuzzSession(options);
//   s_Session->Ready();                 // one frame, then the handles every input must come back to
//   ...
//   s_Session->CheckNodesReleased();    // at the end of each input

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace MarqueeTest
{
class ClientTestSession;
}

namespace MarqueeFuzz
{
class ClientFuzzSession
{
public:
    struct Options
    {
        std::string Target;             // the name the failures are printed under
        std::vector<std::string> Roots; // tuning roots an input may replace; none: the package's tuning
        // Run on the scratch copy before the roots' texts are kept (a target's own tuning file).
        std::function<void(const ClientFuzzSession&)> PrepareTuning;
        bool GameManager = true;        // a GameManager holding the team's id, as the boot makes it
        std::string CurrentMap;         // "CommandSetCurrentMap" when not empty
    };

    explicit ClientFuzzSession(Options options);
    ~ClientFuzzSession();
    ClientFuzzSession(const ClientFuzzSession&) = delete;
    ClientFuzzSession& operator=(const ClientFuzzSession&) = delete;

    // Prints "<target>: <what>: <detail>" and aborts, so that the fuzzer keeps the input.
    [[noreturn]] void Fail(const char* what, const std::string& detail) const;

    // One frame, the unused handles given back, and their count kept as the one inputs come back to.
    void Ready();
    // The handles of an input go back to the SDK; more than `Ready` left fails.
    void CheckNodesReleased() const;

    // An input "<root>\n<text>" naming one of the roots: true, with both set.
    bool SplitInput(std::string_view input, std::string& root, std::string_view& text) const;
    std::filesystem::path RootFile(const std::string& root) const;
    void WriteRoot(const std::string& root, std::string_view text) const;
    void RestoreRoot(const std::string& root) const; // the package's text again
    const std::string& Baseline(const std::string& root) const;
    static void RetrieveTuning();

    MarqueeTest::ClientTestSession& Session() { return *m_Session; }

private:
    Options m_Options;
    std::filesystem::path m_Folder;
    std::map<std::string, std::string> m_Baseline; // root name -> the package's text
    std::unique_ptr<MarqueeTest::ClientTestSession> m_Session;
    std::int64_t m_LiveNodes = 0;
};
} // namespace MarqueeFuzz
