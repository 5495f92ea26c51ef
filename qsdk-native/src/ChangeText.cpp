/*
 * Turns document changes into compact JSON text for the journal, reads that text back, and replays
 * it onto documents loaded from their snapshots. Writing goes from changes to operation lists to
 * journal entries; reading undoes this in two stages, so a document's operations are parsed only
 * once it is known that they are needed. Both directions share one layout, so a change to the
 * writer has to be matched in the parser. Malformed input raises std::runtime_error in the
 * parsers, and the replay turns exceptions into a stop position and a reason.
 */
#include "ChangeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace QSDKNative
{

namespace
{

// The JSON type alone tells the two kinds of step apart: "3" in quotes is a key, a bare 3 is an
// index. A float such as 3.0 is refused, not rounded.
DocumentStore::PathStep ReadStep(const Json& step)
{
    DocumentStore::PathStep out;
    if (step.is_string())
    {
        out.key = step.get<std::string>();
    }
    else if (step.is_number_integer())
    {
        out.index = step.get<int64_t>();
        out.isIndex = true;
    }
    else
    {
        throw std::runtime_error("a path step that is neither a key nor an index");
    }
    return out;
}

} // namespace

// Bytes from 0x80 up are copied unchanged, so UTF-8 text passes through as it is and its encoding
// is not checked here.
void AppendText(std::string_view text, std::string& out)
{
    out += '"';
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
            // there, and would be escaped as if it were a control character.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            }
            else
            {
                out += c;
            }
        }
    }
    out += '"';
}

// Appends to out without clearing it, calling itself once per level of nesting, so stack use grows
// with the depth of the value.
void AppendJson(const Json& value, std::string& out)
{
    switch (value.type())
    {
    // JSON has no form for binary or discarded values, so they are written as null and do not come
    // back as what they were.
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary:
        out += "null";
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    {
        // 24 characters hold either extreme: 18446744073709551615 and -9223372036854775808 both
        // take 20. Values above the int64_t maximum need the unsigned branch.
        char digits[24];
        const auto end = value.is_number_unsigned()
                             ? std::to_chars(digits, digits + sizeof(digits), value.get<uint64_t>()).ptr
                             : std::to_chars(digits, digits + sizeof(digits), value.get<int64_t>()).ptr;
        out.append(digits, end);
        return;
    }
    case Json::value_t::number_float:
    {
        const double number = value.get<double>();
        // JSON cannot express NaN or infinity; these are stored as null.
        if (!std::isfinite(number))
        {
            out += "null";
            return;
        }
        char digits[32];
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double, independent of the locale.
        const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
        const std::string_view written(digits, static_cast<size_t>(end - digits));
        out += written;
        // A whole number stays a floating-point one when read back.
        if (written.find_first_of(".e") == std::string_view::npos)
            out += ".0";
        return;
    }
    case Json::value_t::string:
        AppendText(value.get_ref<const std::string&>(), out);
        return;
    case Json::value_t::array:
    {
        out += '[';
        bool first = true;
        for (const Json& item : value)
        {
            if (!first)
                out += ',';
            first = false;
            AppendJson(item, out);
        }
        out += ']';
        return;
    }
    case Json::value_t::object:
    {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items())
        {
            if (!first)
                out += ',';
            first = false;
            AppendText(key, out);
            out += ':';
            AppendJson(item, out);
        }
        out += '}';
        return;
    }
    }
}

// Setting a[0] to 5 and then deleting b gives [["set",["a",0],5],["del",["b"]]]. A delete carries
// no value; no changes at all give [].
std::string OperationsText(const std::vector<DocumentStore::Change>& changes)
{
    std::string text = "[";
    for (const DocumentStore::Change& change : changes)
    {
        // The text starts as the lone bracket, so a size above 1 means that an operation has
        // already been written.
        if (text.size() > 1)
            text += ',';
        text += change.kind == DocumentStore::Change::Kind::Set      ? "[\"set\",["
                : change.kind == DocumentStore::Change::Kind::Delete ? "[\"del\",["
                                                                     : "[\"ext\",[";
        for (size_t i = 0; i < change.path.size(); ++i)
        {
            if (i > 0)
                text += ',';
            const DocumentStore::PathStep& step = change.path[i];
            if (step.isIndex)
                text += std::to_string(step.index);
            else
                AppendText(step.key, text);
        }
        text += ']';
        if (change.kind != DocumentStore::Change::Kind::Delete)
        {
            text += ',';
            AppendJson(change.value, text);
        }
        text += ']';
    }
    text += ']';
    return text;
}

// Takes the list by value so that the values, which may be large, can be moved out of it. Elements
// beyond the expected ones are ignored, including a third one on a delete.
std::vector<DocumentStore::Change> ParseOperations(Json operations)
{
    if (!operations.is_array())
        throw std::runtime_error("the stored changes are not a list");
    std::vector<DocumentStore::Change> changes;
    for (Json& operation : operations)
    {
        if (!operation.is_array() || operation.size() < 2 || !operation[0].is_string() ||
            !operation[1].is_array())
            throw std::runtime_error("a stored change is not [kind, path, value]");
        DocumentStore::Change change;
        const std::string kind = operation[0].get<std::string>();
        if (kind == "set")
            change.kind = DocumentStore::Change::Kind::Set;
        else if (kind == "del")
            change.kind = DocumentStore::Change::Kind::Delete;
        else if (kind == "ext")
            change.kind = DocumentStore::Change::Kind::Extend;
        else
            throw std::runtime_error("a stored change of the unknown kind " + kind);
        for (const Json& step : operation[1])
            change.path.push_back(ReadStep(step));
        if (change.kind != DocumentStore::Change::Kind::Delete)
        {
            if (operation.size() < 3)
                throw std::runtime_error("a stored change without its value");
            change.value = std::move(operation[2]);
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

// Only the outer shape is checked here; each operations element is handed on unparsed for
// ParseOperations.
std::vector<JournalChanges> ParseJournalChanges(const std::string& text)
{
    Json entries = ParseJson(text);
    if (!entries.is_array())
        throw std::runtime_error("the stored changes are not a list");
    std::vector<JournalChanges> out;
    for (Json& entry : entries)
    {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string())
            throw std::runtime_error("a stored change is not [type, id, operations]");
        out.push_back(
            JournalChanges{entry[0].get<std::string>(), entry[1].get<std::string>(), std::move(entry[2])});
    }
    return out;
}

// Leaves the outer list open so that further documents can be added to the same entry. The caller
// has to append the final "]" before ParseJournalChanges can read the text.
void AppendJournalChanges(const std::string& type, const std::string& id,
                          const std::vector<DocumentStore::Change>& changes, std::string& entry)
{
    entry += entry.empty() ? "[[" : ",[";
    AppendText(type, entry);
    entry += ',';
    AppendText(id, entry);
    entry += ',';
    entry += OperationsText(changes);
    entry += ']';
}

// Returns an empty string when the kind is acceptable, otherwise a fragment such as "string, not
// an object" that callers put after their own words.
std::string DocumentKindProblem(const std::string& type, const Json& document)
{
    if (type == "Team" ? document.is_object() : document.is_structured())
        return std::string();
    return std::string(document.type_name()) + ", not " +
           (type == "Team" ? "an object" : "an object or a list");
}

Json ParseSnapshot(const std::string& type, std::string_view body)
{
    Json document = ParseJson(body);
    if (const std::string problem = DocumentKindProblem(type, document); !problem.empty())
        throw std::runtime_error("its body is " + problem);
    return document;
}

// Checks changes without applying them. A Set with an empty path replaces the whole document, so
// its value must meet the same rule as a snapshot body.
std::string ChangesProblem(const std::string& type, const std::vector<DocumentStore::Change>& changes)
{
    for (const DocumentStore::Change& change : changes)
    {
        if (std::string problem = change.NestingProblem(); !problem.empty())
            return problem;
        if (change.path.empty() && change.kind == DocumentStore::Change::Kind::Set)
            if (const std::string problem = DocumentKindProblem(type, change.value); !problem.empty())
                return "it would make the document " + problem;
    }
    return std::string();
}

// Returns 0 when nothing stopped the replay, else the seq of the entry that did, with the reason
// in why. Documents are changed in place, so a stop can leave earlier changes of that same entry
// applied; the state before it comes from replaying fresh documents with the returned seq as
// limit.
int64_t ReplayJournal(ReplayedDocuments& documents, const std::vector<Storage::Changes>& journal,
                      int64_t limit, std::map<DocumentKey, size_t>& sizes, std::string& why)
{
    for (const Storage::Changes& entry : journal)
    {
        // The limit is exclusive, and stopping at the first such entry relies on the journal being
        // in ascending seq order.
        if (entry.seq >= limit)
            break;
        // Counted whole against each document it changes (most entries change one).
        const size_t entryBytes = entry.text.size();
        std::vector<JournalChanges> parsed;
        try
        {
            parsed = ParseJournalChanges(entry.text);
        }
        catch (const std::exception& error)
        {
            // Which documents it changed is unknown: it counts when it may have changed any.
            if (std::any_of(documents.begin(), documents.end(),
                            [&](const auto& document) { return document.second.snapshotSeq < entry.seq; }))
            {
                why = std::string("it is not a list of document changes: ") + error.what();
                return entry.seq;
            }
            // Every document's snapshot is at least as new as this entry, so nothing in it is
            // needed.
            continue;
        }
        for (JournalChanges& change : parsed)
        {
            const auto found = documents.find({change.type, change.id});
            // A snapshot already holds the changes up to its own seq: with snapshotSeq 7, entries
            // 6 and 7 are skipped and 8 is applied. Changes to documents not being loaded are
            // passed over before their operations are parsed, so damage there does not stop the
            // replay.
            if (found == documents.end() || found->second.snapshotSeq >= entry.seq)
                continue;
            try
            {
                std::vector<DocumentStore::Change> operations = ParseOperations(std::move(change.operations));
                std::string refusal;
                if (!DocumentStore::ApplyTo(found->second.document, operations, &refusal))
                    throw std::runtime_error("it does not apply to the " + change.type +
                                             " document: " + refusal);
                // Checked after applying, since operations that apply without complaint can still
                // leave a document of the wrong kind.
                if (const std::string problem = DocumentKindProblem(change.type, found->second.document);
                    !problem.empty())
                    throw std::runtime_error("it makes the " + change.type + " document " + problem);
            }
            catch (const std::exception& error)
            {
                why = error.what();
                return entry.seq;
            }
            // Reached only once the change has been applied. A 300-byte entry that changes two
            // documents adds 300 to each of them.
            sizes[found->first] += entryBytes;
        }
    }
    return 0;
}

} // namespace QSDKNative
