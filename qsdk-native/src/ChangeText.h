// The text form of document changes in the journal (Storage): a command's operations on one document
// are [["set", path, value], ["del", path], ["ext", path, items], ...], a path being the list of its
// keys (texts) and indexes (numbers); a journal entry holds [[type, id, operations], ...].
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DocumentStore.h"
#include "Json.h"
#include "Storage.h"

namespace QSDKNative
{

// JSON text of a text (UTF-8 passes as it is, as Json::dump writes it).
void AppendText(std::string_view text, std::string& out);
// The JSON text of a value, as Json::dump() writes it, without its per-call set-up (most values of a
// command are a number or a short text, and a command writes several).
void AppendJson(const Json& value, std::string& out);

std::string OperationsText(const std::vector<DocumentStore::Change>& changes);
// Throws std::runtime_error for what is not the form above.
std::vector<DocumentStore::Change> ParseOperations(Json operations);

struct JournalChanges
{
    std::string type;
    std::string id;
    Json operations;
};
std::vector<JournalChanges> ParseJournalChanges(const std::string& text);
// Adds [type, id, operations] of one document's changes to the text of a journal entry: "[" before the
// first, "," before each later one; the caller closes the entry with "]".
void AppendJournalChanges(const std::string& type, const std::string& id,
                          const std::vector<DocumentStore::Change>& changes, std::string& entry);

// What a document of a type must be: an object for the "Team" document, an object or a list for any
// other. Answers what is wrong with it ("array, not an object"), or "" when nothing is.
std::string DocumentKindProblem(const std::string& type, const Json& document);
// The body of a stored document as it is loaded. Throws std::runtime_error saying why it cannot be (as
// ParseJson, or its kind).
Json ParseSnapshot(const std::string& type, std::string_view body);
// Why a command's changes of a document cannot be stored ("" when they can): a change would nest the
// document past MaxJsonDepth, or set it whole to what ParseSnapshot refuses. Stored, either would make
// the team's save unreadable.
std::string ChangesProblem(const std::string& type, const std::vector<DocumentStore::Change>& changes);

// A team's documents while they are loaded: each from its snapshot, with the journal's changes since.
using DocumentKey = std::pair<std::string, std::string>; // type, id
struct ReplayedDocument
{
    Json document;
    // The seq up to which the journal's changes are in the snapshot.
    int64_t snapshotSeq = 0;
};
using ReplayedDocuments = std::map<DocumentKey, ReplayedDocument>;
// Applies the journal's entries (in seq order) below `limit` to the documents they change after their
// snapshots; answers the seq of the first entry that cannot be used (0 when every one could), its reason
// in `why`. That entry may have been applied in part: the documents are then made again from their
// snapshots and replayed below it. The bytes of each entry are counted in `sizes` against every document
// it changes.
int64_t ReplayJournal(ReplayedDocuments& documents, const std::vector<Storage::Changes>& journal,
                      int64_t limit, std::map<DocumentKey, size_t>& sizes, std::string& why);

} // namespace QSDKNative
