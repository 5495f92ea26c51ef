// The text form of document changes in the journal (Storage): a command's operations on one document
// are [["set", path, value], ["del", path], ["ext", path, items], ...], a path being the list of its
// keys (texts) and indexes (numbers); a journal entry holds [[type, id, operations], ...].
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "DocumentStore.h"
#include "Json.h"

namespace QSDKNative {

// JSON text of a text (UTF-8 passes as it is, as Json::dump writes it).
void AppendText(std::string_view text, std::string& out);
// The JSON text of a value, as Json::dump() writes it, without its per-call set-up (most values of a
// command are a number or a short text, and a command writes several).
void AppendJson(const Json& value, std::string& out);

std::string OperationsText(const std::vector<DocumentStore::Change>& changes);
// Throws std::runtime_error for what is not the form above.
std::vector<DocumentStore::Change> ParseOperations(Json operations);

struct JournalChanges {
    std::string type;
    std::string id;
    Json operations;
};
std::vector<JournalChanges> ParseJournalChanges(const std::string& text);

}
