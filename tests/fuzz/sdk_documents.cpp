// The stand-in SDK's team document as it is loaded and changed: the texts of a save, read and applied by
// the library's own code (qsdk_documents).
//
// The input is lines of text: the first is the stored body of the team's "Team" document, the ones after
// it are the journal's entries of the team in order ([[type, id, operations], ...]), and the last of at
// least two is the change list of a command ([["set", path, value], ["del", path], ["ext", path, items]]).
// The team is loaded as the library loads it (the snapshot, then the journal until an entry that cannot
// be used), then the command is checked and applied as the library stores it.
//
// What must hold:
// - a text nested past MaxJsonDepth is refused naming the limit; what is read nests within it;
// - an entry or a command that is refused leaves the document as it was before it;
// - a command that is taken applies whole, and its journal text replays to the same document;
// - every document loaded or changed is stored and read back as the same document (the snapshot is
//   its dump, the journal's values are written by AppendJson), and node ids on it follow it.
#include "ChangeText.h"
#include "DocumentStore.h"
#include "Json.h"
#include "Storage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace QSDKNative;

const std::string TeamId = "fuzz-team";
const DocumentKey TeamKey{"Team", TeamId};

void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "sdk_documents: %s: %s\n", what, detail.substr(0, 400).c_str());
    std::abort();
}

// A refusal of a text nested past the limit names the limit.
void CheckRefusal(std::string_view text, const std::exception& error)
{
    if (JsonNesting(text) > MaxJsonDepth &&
        std::string(error.what()).find("limit of " + std::to_string(MaxJsonDepth)) == std::string::npos)
        Fail("a text nested past the limit was refused without naming it", error.what());
}

// A document as the library writes it (its snapshot and the journal's values) reads back the same.
void CheckStoredAndReadBack(const Json& document)
{
    if (JsonDepth(document, MaxJsonDepth + 1) > MaxJsonDepth)
        Fail("a document nests past the limit", std::to_string(JsonDepth(document, MaxJsonDepth + 1)));
    try
    {
        if (ParseSnapshot("Team", document.dump()) != document)
            Fail("a stored snapshot reads back different", document.dump());
        std::string written;
        AppendJson(document, written);
        if (ParseJson(written) != document)
            Fail("a written value reads back different", written);
    }
    catch (const std::exception& error)
    {
        Fail("a stored document cannot be read back", error.what());
    }
}

// The team as the library loads it: the snapshot, then the journal until an entry that cannot be used;
// the documents are then made again up to the entry before it.
bool Load(const std::string& body, const std::vector<Storage::Changes>& journal, Json& team)
{
    const auto snapshot = [&]
    {
        ReplayedDocuments documents;
        documents.emplace(TeamKey, ReplayedDocument{ParseSnapshot("Team", body), 0});
        return documents;
    };
    ReplayedDocuments documents;
    try
    {
        documents = snapshot();
    }
    catch (const std::exception& error)
    {
        CheckRefusal(body, error);
        return false;
    }
    std::map<DocumentKey, size_t> sizes;
    std::string why;
    const int64_t cut = ReplayJournal(documents, journal, std::numeric_limits<int64_t>::max(), sizes, why);
    if (cut != 0)
    {
        if (why.empty())
            Fail("an entry was refused without a reason", std::to_string(cut));
        documents = snapshot();
        sizes.clear();
        std::string unused;
        ReplayJournal(documents, journal, cut, sizes, unused);
    }

    // The same, one entry at a time on a copy: a refused entry leaves the document as it was.
    Json expected = ParseSnapshot("Team", body);
    for (const Storage::Changes& entry : journal)
    {
        ReplayedDocuments one;
        one.emplace(TeamKey, ReplayedDocument{expected, 0});
        std::string unused;
        if (ReplayJournal(one, {entry}, std::numeric_limits<int64_t>::max(), sizes, unused) != 0)
        {
            if (entry.seq != cut)
                Fail("an entry refused alone was taken in the journal", entry.text);
            break;
        }
        if (entry.seq == cut)
            Fail("an entry taken alone was refused in the journal", entry.text);
        expected = std::move(one.at(TeamKey).document);
    }
    team = std::move(documents.at(TeamKey).document);
    if (team != expected)
        Fail("the loaded team is not what its entries made", team.dump());
    if (!DocumentKindProblem("Team", team).empty())
        Fail("the loaded team is not an object", team.dump());
    CheckStoredAndReadBack(team);
    return true;
}

// A command's changes, checked and applied as the library stores them.
void Command(const std::string& text, const Json& team)
{
    std::vector<DocumentStore::Change> changes;
    try
    {
        changes = ParseOperations(ParseJson(text));
    }
    catch (const std::exception& error)
    {
        CheckRefusal(text, error);
        return;
    }
    // A command that changes nothing stores nothing; one the library cannot store raises in the script.
    if (changes.empty() || !ChangesProblem("Team", changes).empty())
        return;
    DocumentStore store;
    store.SetDocument("Team", TeamId, std::make_shared<const Json>(team));
    const bool whole = changes.size() == 1 && changes.front().path.empty() &&
                       changes.front().kind == DocumentStore::Change::Kind::Set;
    if (!whole && !store.Applies("Team", TeamId, changes))
    {
        // Refused: the library stores the script's document whole instead.
        store.WithDocument("Team", TeamId,
                           [&](const Json* document)
                           {
                               if (document == nullptr || *document != team)
                                   Fail("a refused command changed the team", text);
                               return 0;
                           });
        return;
    }
    std::string entry;
    AppendJournalChanges("Team", TeamId, changes, entry);
    entry += ']';
    // A node id taken before the change reads the node at its path afterwards.
    const int64_t root = store.DocumentRootId("Team", TeamId);
    const int64_t node = store.ChildByPath(root, changes.front().path);
    if (!store.Apply("Team", TeamId, changes))
        Fail("a command that applies was applied in part", text);
    Json changed = store.WithDocument("Team", TeamId, [](const Json* document) { return *document; });
    if (!DocumentKindProblem("Team", changed).empty())
        Fail("a command made the team something else than an object", text);
    CheckStoredAndReadBack(changed);
    const Json* expected = &changed;
    for (const DocumentStore::PathStep& step : changes.front().path)
    {
        if (expected == nullptr)
            break;
        if (step.isIndex)
            expected =
                expected->is_array() && step.index >= 0 && static_cast<size_t>(step.index) < expected->size()
                    ? &(*expected)[static_cast<size_t>(step.index)]
                    : nullptr;
        else
        {
            const auto found = expected->is_object() ? expected->find(step.key) : expected->end();
            expected = expected->is_object() && found != expected->end() ? &*found : nullptr;
        }
    }
    store.With(node,
               [&](const Json* read)
               {
                   if ((read == nullptr) != (expected == nullptr) || (read != nullptr && *read != *expected))
                       Fail("a node id does not follow its document", text);
                   return 0;
               });

    // What the journal stores of the command replays to the same team.
    ReplayedDocuments replayed;
    replayed.emplace(TeamKey, ReplayedDocument{team, 0});
    std::map<DocumentKey, size_t> sizes;
    std::string why;
    if (ReplayJournal(replayed, {Storage::Changes{1, entry}}, std::numeric_limits<int64_t>::max(), sizes,
                      why) != 0)
        Fail("the journal entry of a command does not replay", why + ": " + entry);
    if (replayed.at(TeamKey).document != changed)
        Fail("the journal entry of a command replays to another team", entry);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    for (std::size_t start = 0;;)
    {
        const std::size_t end = input.find('\n', start);
        lines.emplace_back(
            input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::vector<Storage::Changes> journal;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        journal.push_back(Storage::Changes{static_cast<int64_t>(i), lines[i]});
    Json team;
    if (!Load(lines[0], journal, team))
        return 0;
    if (lines.size() >= 2)
        Command(lines.back(), team);
    return 0;
}
