// A command stores what it changed in the team's documents, not the documents: the library's copy (what
// node reads see), the script's and the stored one must stay the same through every kind of change —
// keys set, deleted and set again, lists changed in every way, plain parts put in and changed after,
// parts moved and shared, whole documents set — through commands that raise, restarts and snapshots.
#include <random>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

// Random changes of the team's "Play" part (and of a second document), made by one command from a seed.
constexpr const char* MutationScript = R"PY(
import json, random

KEYS = ["k%d" % i for i in range(30)]


def _containers(node, path, out):
    out.append((path, node))
    items = node.items() if isinstance(node, dict) else enumerate(node)
    for key, value in list(items):
        if isinstance(value, (dict, list)):
            _containers(value, path + (key,), out)


def _fresh(rng, depth=0):
    kind = rng.random()
    if depth > 2 or kind < 0.45:
        return rng.choice([rng.randint(-5, 99), "t%d" % rng.randint(0, 9), True, None, 2.5, ""])
    if kind < 0.75:
        return {rng.choice(KEYS[:8]): _fresh(rng, depth + 1) for _ in range(rng.randint(0, 3))}
    return [_fresh(rng, depth + 1) for _ in range(rng.randint(0, 3))]


def _holds(container, target):
    """Whether `target` is `container` or inside it (by identity: parts may be shared)."""
    stack = [container]
    while stack:
        node = stack.pop()
        if node is target:
            return True
        stack.extend(v for v in (node.values() if isinstance(node, dict) else node) if isinstance(v, (dict, list)))
    return False


def _parent(root, path):
    node = root
    for step in path[:-1]:
        node = node[step]
    return node


def _change(rng, team):
    found = []
    _containers(team["Play"], ("Play",), found)
    path, node = rng.choice(found)
    op = rng.randrange(16)
    # Another part of the document that neither holds this one nor is held by it: to be moved or shared
    # here (no cycles).
    others = []
    if op in (11, 12, 13):
        for _ in range(4):
            other = rng.choice(found)
            if not _holds(other[1], node) and not _holds(node, other[1]):
                others.append(other)
                break
    if isinstance(node, dict):
        keys = list(node)
        key = rng.choice(keys) if keys and rng.random() < 0.6 else rng.choice(KEYS)
        if op < 4:
            node[key] = _fresh(rng)
        elif op == 4:
            node.pop(key, None)
        elif op == 5 and key in node:
            del node[key]
        elif op == 6:
            node.setdefault(key, _fresh(rng))
        elif op == 7:
            node.update({rng.choice(KEYS): _fresh(rng), rng.choice(KEYS): rng.randint(0, 9)})
        elif op == 8 and len(node) < 4:
            node.clear()
        elif op == 9 and node:
            node.popitem()
        elif op == 10:
            fresh = {"inner": []}
            node[key] = fresh
            fresh["inner"].append(_fresh(rng))
            fresh["late"] = rng.randint(0, 9)
        elif op == 11 and others:
            other_path, other = rng.choice(others)
            holder = _parent(team, other_path)
            holder.pop(other_path[-1]) if isinstance(holder, dict) else holder.remove(other)
            node[key] = other
        elif op == 12 and others:
            other_path, other = rng.choice(others)
            node[key] = other
            if isinstance(other, dict):
                other[rng.choice(KEYS)] = rng.randint(0, 9)
            else:
                other.append(rng.randint(0, 9))
        elif op == 13 and key in node:
            value = node.pop(key)
            node[key] = value
        elif op == 14:
            node |= {rng.choice(KEYS): _fresh(rng)}
        else:
            node[key] = rng.randint(0, 9)
    else:
        if op < 3:
            node.append(_fresh(rng))
        elif op == 3:
            node.extend([_fresh(rng), rng.randint(0, 9)])
        elif op == 4:
            node.insert(rng.randint(0, len(node)), _fresh(rng))
        elif op == 5 and node:
            node.pop(rng.randrange(len(node)))
        elif op == 6 and node:
            node[rng.randrange(len(node))] = _fresh(rng)
        elif op == 7 and node:
            del node[0]
        elif op == 8:
            node.reverse()
        elif op == 9 and len(node) < 4:
            node.clear()
        elif op == 10:
            node += [rng.randint(0, 9)]
        elif op == 11 and node:
            node[0:1] = [_fresh(rng), _fresh(rng)]
        elif op == 12 and node and all(isinstance(v, int) and not isinstance(v, bool) for v in node):
            node.sort()
        elif op == 13 and others:
            node.append(rng.choice(others)[1])
        elif op == 14 and node and isinstance(node[-1], (dict, list)):
            node.append(node.pop(0))
        else:
            node.append(rng.randint(0, 9))
    if rng.random() < 0.05:
        qsdk.set_document("Journal", {"entries": [rng.randint(0, 9)], "seed": rng.randint(0, 99)})
    journal = qsdk.document("Journal")
    if journal is not None and rng.random() < 0.2:
        journal["entries"].append(rng.randint(0, 9))


@qsdk.command
def CommandChange(seed, steps, fail):
    rng = random.Random(seed)
    team = qsdk.team()
    team.setdefault("Play", {})
    for _ in range(steps):
        _change(rng, team)
    if len(json.dumps(team["Play"])) > 6000:
        team["Play"] = {"reset": seed}
    if fail:
        raise RuntimeError("refused after its changes")


@qsdk.function
def ScriptDocument(doc_type):
    return json.dumps(qsdk.document(doc_type))
)PY";

// Changes a team's documents through script commands and compares three views of the result:
// Native reads the library's copy through node ids, Script reads the script's own objects, and
// Reload restarts so that both are built again from storage. The first test does this with long
// runs of random changes. The others cover folding changes into snapshots, changes the library
// cannot apply, and changes that have to be refused whole.
class DocumentChangesTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        m_Team = CreateTeam();
        Run(MutationScript);
    }

    // Answers a null Json for a document that is not loaded, which matches what Script gives for
    // one the script does not have. The root id is released once the content has been read.
    Json Native(const char* type)
    {
        if (!_QSDK_GetJSONDocRootIsLoaded(type, m_Team.c_str()))
            return Json();
        const int64_t root = _QSDK_GetJSONDocRootId(type, m_Team.c_str());
        Json doc = ReadNode(root);
        _QSDK_RemoveJSONNodeId(root);
        return doc;
    }
    // The document crosses as JSON text made by the script itself, so it shows the script's
    // objects without passing through the node conversion that Native relies on. A missing
    // document is dumped as "null" and parses to a null Json.
    Json Script(const char* type) { return Json::parse(Receive(Call("ScriptDocument", {Str(type)})).text); }
    // The restart drops the functions added by Run, so the mutation script has to be run again
    // before CommandChange or ScriptDocument can be called. Retrieving the team's documents then
    // fills both copies from storage. Callers take new node ids afterwards.
    void Reload()
    {
        Restart();
        Run(MutationScript);
        _QSDK_SetTeamId(m_Team.c_str());
        Receive(Call("RetrieveTeamDocs", {Str(m_Team)}));
    }

    std::string m_Team;
};

TEST_F(DocumentChangesTest, RandomChangesKeepTheLibrarysTheScriptsAndTheStoredDocumentsTheSame)
{
    // The seed is fixed and the generator's output is set by the C++ standard, so a failure at a
    // given command number comes back at the same number.
    std::mt19937 rng(20240611);
    // One command with a single step makes sure "Play" exists before its id is taken. The id of
    // the root is released at once, and the id of the child has to stay valid without it.
    const int64_t playNode = [&]
    {
        Receive(Call("CommandChange", {Long(1), Long(1), Long(0)}));
        const int64_t team = _QSDK_GetJSONDocRootId("Team", m_Team.c_str());
        const int64_t play = _QSDK_GetJSONNodeIdWithKey(team, "Play");
        _QSDK_RemoveJSONNodeId(team);
        return play;
    }();
    // This id is held across many commands and has to keep reading the current "Play", even when a
    // command finds the part over 6000 characters and replaces it with a new {"reset": seed}
    // object.
    int64_t heldNode = playNode;
    for (int command = 0; command < 600; ++command)
    {
        // About one command in six raises after making its changes, so rollbacks are mixed in with
        // commits.
        const bool fail = rng() % 6 == 0;
        const Json before = Script("Team");
        const Json journalBefore = Script("Journal");
        // A braced list is evaluated from left to right, so the seed is always drawn before the
        // step count and the sequence stays repeatable. The second value gives one to six steps
        // per command.
        Receive(Call("CommandChange",
                     {Long(static_cast<int64_t>(rng())), Long(1 + rng() % 6), Long(fail ? 1 : 0)}));
        const Json team = Script("Team");
        const Json journal = Script("Journal");
        // This checks the script's rollback. The comparisons below then hold the library's copy to
        // the same state, so a failed command is verified on both sides.
        if (fail)
        {
            ASSERT_EQ(team, before) << "command " << command << ": a command that raised left changes";
            ASSERT_EQ(journal, journalBefore) << "command " << command;
        }
        ASSERT_EQ(Native("Team"), team) << "command " << command;
        // Until some change first sets "Journal", both views are null; the comparison also covers
        // that stretch.
        ASSERT_EQ(Native("Journal"), journal.is_null() ? Json() : journal) << "command " << command;
        ASSERT_EQ(ReadNode(heldNode), team["Play"])
            << "command " << command << ": a held node id reads the change";
        // True at commands 74, 149 and so on up to 599, which makes eight reloads in the run. The
        // last falls on the final command, so the end state is also checked from storage.
        if (command % 75 == 74)
        {
            Reload();
            // The right-hand side was read before the restart, so this compares the stored
            // document with the one that was live.
            ASSERT_EQ(Native("Team"), team) << "stored, command " << command;
            ASSERT_EQ(Script("Team"), team) << "loaded into the script, command " << command;
            ASSERT_EQ(Native("Journal"), journal.is_null() ? Json() : journal) << "command " << command;
            // The held id belongs to the run before the restart, so a new one is looked up for the
            // commands that follow.
            const int64_t root = _QSDK_GetJSONDocRootId("Team", m_Team.c_str());
            heldNode = _QSDK_GetJSONNodeIdWithKey(root, "Play");
            _QSDK_RemoveJSONNodeId(root);
        }
        // The only report is the one of a command that raised.
        ASSERT_EQ(m_Host.errors.size(), fail ? 1u : 0u)
            << "command " << command << ": " << (m_Host.errors.empty() ? "" : m_Host.errors[0].message);
        // Otherwise the report of a command that raised would be counted against the next one.
        m_Host.errors.clear();
    }
    _QSDK_RemoveJSONNodeId(heldNode);
}

TEST_F(DocumentChangesTest, ChangesAreFoldedIntoASnapshotSoLoadingReplaysLittle)
{
    Run(R"(
@qsdk.command(queue=False)
def CommandPad():
    qsdk.team()["Block"] = {"e%05d" % i: {"level": 0, "name": "entry %d" % i} for i in range(1500)}

@qsdk.command
def CommandLevelUp(index):
    entry = qsdk.team()["Block"]["e%05d" % index]
    entry["level"] += 1
)");
    Receive(Call("CommandPad"));
    // The index wraps after 1500, so 2500 rounds raise entries 0 to 999 twice and entries 1000 to
    // 1499 once. The two level checks below take one entry from each group.
    for (int i = 0; i < 2500; ++i)
        Receive(Call("CommandLevelUp", {Long(i % 1500)}));
    const Json expected = Native("Team");
    EXPECT_EQ(expected["Block"]["e00000"]["level"], 2);
    EXPECT_EQ(expected["Block"]["e01499"]["level"], 1);
    // The library is stopped before the database is queried, so the count is of the rows the next
    // start would find.
    QSDKTest_Shutdown();
    // About 75 bytes a change: snapshots of the 60 KB document come every 120 KB of changes.
    const int64_t rows = QueryNumber("SELECT COUNT(*) FROM journal WHERE changes IS NOT NULL");
    // Without folding, the 2500 level-ups alone would leave about 2500 rows. At some 75 bytes a
    // change, 120 KB is reached after roughly 1600 rows, so the limit leaves a little room above
    // one full stretch between snapshots.
    EXPECT_LT(rows, 1700) << "the changes were folded into a snapshot";
    // Rows have to remain as well: none at all would mean that changes were not being stored as
    // changes.
    EXPECT_GT(rows, 0);
    Reload();
    EXPECT_EQ(Native("Team"), expected);
    ExpectNoErrors();
}

TEST_F(DocumentChangesTest, AChangeTheLibraryCannotApplyIsReportedAndTheDocumentStoredWhole)
{
    // A part put in behind the tracking's back: the library never heard of it.
    Run(R"(
import _qsdk

@qsdk.command(queue=False)
def CommandHide():
    team = qsdk.team()
    dict.__setitem__(team, "Hidden", _qsdk.tracked_copy({}, team, "Hidden"))

@qsdk.command
def CommandUseHidden():
    qsdk.team()["Hidden"]["x"] = 1
)");
    // dict.__setitem__ bypasses the tracked dict's own method, so the script's document gains
    // "Hidden" and no change is recorded for it. The next command then records a change inside a
    // part that the library's copy does not have.
    Receive(Call("CommandHide"));
    m_Host.errors.clear();
    Receive(Call("CommandUseHidden"));
    // One report, but the command still succeeds: the whole document is sent in place of the
    // changes, which is how "Hidden" reaches the library with its x.
    ASSERT_EQ(m_Host.errors.size(), 1u);
    EXPECT_NE(m_Host.errors[0].message.find("out of step"), std::string::npos) << m_Host.errors[0].message;
    EXPECT_EQ(Native("Team")["Hidden"], Json::parse(R"({"x": 1})"));
    EXPECT_EQ(Native("Team"), Script("Team"));
    // The reload shows that the full document was also stored, not just put right in memory.
    Reload();
    EXPECT_EQ(Native("Team")["Hidden"], Json::parse(R"({"x": 1})"));
}

TEST_F(DocumentChangesTest, ValuesJsonCannotHoldAreRefusedWithTheCommand)
{
    // Every kind first sets "Kept" and appends to it, which is valid. When the value after it is
    // refused, the unchanged document proves that the good changes of the same command were undone
    // too.
    Run(R"(
@qsdk.command
def CommandStore(kind):
    team = qsdk.team()
    team["Kept"] = [1, 2]
    team["Kept"].append({"ok": True})
    if kind == 1:
        team["Bad"] = float("inf")
    elif kind == 2:
        team["Bad"] = {"set": {1, 2}}
    elif kind == 3:
        team["Bad"] = {(1, 2): "tuple key"}
)");
    const Json before = Native("Team");
    // The kinds are an infinite number, a set nested inside a dict, and a tuple used as a key.
    for (int kind = 1; kind <= 3; ++kind)
    {
        m_Host.errors.clear();
        EXPECT_EQ(Call("CommandStore", {Long(kind)}).type, QSDK_PARAM_UNDEFINED) << kind;
        EXPECT_EQ(m_Host.errors.size(), 1u) << kind;
        EXPECT_EQ(Native("Team"), before) << kind;
        EXPECT_EQ(Script("Team"), before) << kind;
    }
    m_Host.errors.clear();
    // Kind 0 matches none of the bad branches, so the same command goes through. This rules out
    // that "Kept" itself was the reason for the refusals.
    Receive(Call("CommandStore", {Long(0)}));
    EXPECT_EQ(Native("Team")["Kept"], Json::parse(R"([1, 2, {"ok": true}])"));
    ExpectNoErrors();
}

// A change that would leave a document unreadable once stored is refused with its command, naming why,
// and nothing of the command is kept: a document nested past the SDK's limit of 256 levels (each change
// within it, the document past it), or a Team document that is not an object.
TEST_F(DocumentChangesTest, AChangeThatWouldMakeTheSaveUnreadableIsRefusedWithTheCommand)
{
    Run(R"(
def _nested(levels):
    value = []
    for _ in range(levels - 1):
        value = [value]
    return value

@qsdk.command
def CommandDeep(kind):
    team = qsdk.team()
    team["Kept"] = kind
    if kind == 0:
        team["Deep"] = {"a": _nested(200)}
    elif kind == 1:
        node = team["Deep"]["a"]
        for _ in range(150):
            node = node[0]
        node.append({"b": _nested(110)})
    elif kind == 2:
        team["Deeper"] = _nested(256)
    elif kind == 3:
        qsdk.set_document("Team", [team])
)");
    Receive(Call("CommandDeep", {Long(0)}));
    ExpectNoErrors();
    // Taken after kind 0, so it contains "Deep" and a "Kept" of 0. Each refused command sets
    // "Kept" to its own kind first, and that has to be undone as well.
    const Json before = Native("Team");
    // Levels count from the document itself. Kind 0 reaches 202: the document, "Deep" and 200
    // lists. Kind 1 walks to the list at level 153 and appends a dict at 154 holding 110 lists,
    // which reaches 264 although the added part is only 111 deep. Kind 2 puts 256 lists under the
    // document, which makes 257. Kind 3 replaces the document with a list.
    const struct
    {
        int kind;
        const char* why;
    } cases[] = {
        {1, "it would nest the document deeper than the limit of 256 levels"},
        {2, "it would nest the document deeper than the limit of 256 levels"},
        {3, "it would make the document array, not an object"},
    };
    for (const auto& c : cases)
    {
        m_Host.errors.clear();
        EXPECT_EQ(Call("CommandDeep", {Long(c.kind)}).type, QSDK_PARAM_UNDEFINED) << c.kind;
        ASSERT_EQ(m_Host.errors.size(), 1u) << c.kind;
        EXPECT_NE(m_Host.errors[0].message.find("cannot be stored: " + std::string(c.why)), std::string::npos)
            << m_Host.errors[0].message;
        EXPECT_EQ(Native("Team"), before) << c.kind;
        EXPECT_EQ(Script("Team"), before) << c.kind;
    }
    m_Host.errors.clear();
    Reload();
    EXPECT_EQ(Native("Team"), before) << "the save reads back";
    ExpectNoErrors();
}

// The library checks a command's changes against its copy before it stores them, so that they apply
// whole: a change that relies on what an earlier one of the same list sets or deletes cannot be checked
// so, and the list is refused (the script library never sends one; it sends the earlier change alone).
TEST_F(DocumentChangesTest, AChangeListThatReliesOnItsOwnEarlierChangesIsRefusedAsOutOfStep)
{
    Run("@qsdk.command(queue=False)\ndef CommandQuests():\n    qsdk.team()['Quests'] = {'q0': {'done': "
        "[]}}\n");
    Receive(Call("CommandQuests"));
    const Json before = Native("Team");
    m_Host.errors.clear();
    // Calls the library's commit directly, because tracked objects would not produce such lists.
    // Checked against the unchanged copy, each second change looks possible: "Quests" is there to
    // take "q1". After the first change it is gone, a number, or part of an emptied document.
    // Commit answers the keys of the documents that are out of step, so each list has to give back
    // this one key.
    Run(R"(
import _qsdk
key = ("Team", qsdk.team_id())
lists = [
    [("del", ("Quests",), None), ("set", ("Quests", "q1"), 1)],
    [("set", ("Quests",), 5), ("set", ("Quests", "q1"), 1)],
    [("set", ("Quests", "q0"), 7), ("ext", ("Quests", "q0", "done"), [1])],
    [("set", (), {}), ("set", ("Quests", "q1"), 1)],
]
stale = [_qsdk.commit("CommandRaw", (), {key: changes}, False) for changes in lists]
assert stale == [[key]] * len(lists), stale
)");
    // One report for each of the four lists.
    EXPECT_EQ(m_Host.errors.size(), 4u);
    for (const ErrorReport& error : m_Host.errors)
        EXPECT_NE(error.message.find("out of step"), std::string::npos) << error.message;
    EXPECT_EQ(Native("Team"), before) << "nothing of the lists was applied";
    m_Host.errors.clear();
    // Loading again from storage covers the stored side: a refused list must not come back when
    // the journal is read.
    Reload();
    EXPECT_EQ(Native("Team"), before) << "nor stored";
    ExpectNoErrors();
}

} // namespace
} // namespace QSDKTestSupport
