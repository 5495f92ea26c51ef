"""Internals of the script library: the registry of script functions, the team's documents, commands,
views and deferred calls. Feature modules use the `qsdk` package instead of this module."""

import gc
import importlib
import json
import random as _random_module

import _qsdk

from . import documents as _docs

class _Registry(dict):
    """name -> callable; the native side looks script functions up here on every call (a name it misses
    goes through `function`). A script or a tool reading it by name, asking whether it holds a name or
    going through it whole sees every module's functions: the modules waiting for their first use that
    this needs are imported first."""

    def __missing__(self, name):
        fn = function(name)
        if fn is None:
            raise KeyError(name)
        return fn

    def get(self, name, default=None):
        fn = function(name)
        return default if fn is None else fn

    def __contains__(self, name):
        return function(name) is not None

    def __iter__(self):
        _load_waiting()
        return dict.__iter__(self)

    def __len__(self):
        _load_waiting()
        return dict.__len__(self)

    def keys(self):
        _load_waiting()
        return dict.keys(self)

    def values(self):
        _load_waiting()
        return dict.values(self)

    def items(self):
        _load_waiting()
        return dict.items(self)


FUNCTIONS = _Registry()
_origin = {}            # name -> (module name, is default)
# name -> the archive's member that registers it, while that module waits for its first use (see
# `start`) and until it registers the name.
_lazy_names = {}
_lazy_tried = set()     # the waiting modules imported since (or tried)
_new_team_hooks = []
_team_loaded_hooks = []
_view_providers = {}
_views = {}
_pending = []
_randoms = {}
_partner_rules = {}
_state = {"archive": "", "members": (), "allow_replace": False, "command_depth": 0, "building_team": None,
          "ledger_grants": []}


def report_exception(message):
    import traceback  # only on a failure: the start does without it
    _qsdk.report_error(message, traceback.format_exc())


# ---- registry -------------------------------------------------------------------------------------

def register_function(name, fn, default=False):
    module = getattr(fn, "__module__", "?")
    owner = _lazy_names.get(name)
    if owner is not None and _module_name(owner) == module:
        del _lazy_names[name]
        if dict.__contains__(FUNCTIONS, name):
            # The module, imported on its first use, finds its name taken since the start (a test's or
            # a tool's replacement), which is kept, as it would have replaced the module's own.
            return fn
    previous = _origin.get(name)
    if previous is not None and not _state["allow_replace"]:
        previous_module, previous_default = previous
        if default and not previous_default:
            return fn
        if not default and not previous_default:
            _qsdk.report_error(
                'Script function "%s" is registered by both %s and %s; the one of %s is used'
                % (name, previous_module, module, module), "")
    FUNCTIONS[name] = fn
    _origin[name] = (module, default)
    return fn


def make_command(name, fn, queue):
    def command(*args):
        if _state["command_depth"] > 0:
            return fn(*args)
        _state["command_depth"] += 1
        _state["ledger_grants"] = []
        try:
            result = fn(*args)
            _commit(name, args, queue)
        except BaseException:
            _rollback()
            raise
        finally:
            _state["command_depth"] -= 1
            _state["ledger_grants"] = []
        return result
    command.__name__ = getattr(fn, "__name__", name)
    command.__module__ = getattr(fn, "__module__", "?")
    command.__doc__ = getattr(fn, "__doc__", None)
    command._qsdk_command = True
    return command


def add_new_team_hook(fn):
    _new_team_hooks.append(fn)
    return fn


def add_team_loaded_hook(fn):
    _team_loaded_hooks.append(fn)
    return fn


def add_view_provider(name, fn):
    _view_providers[name] = fn
    return fn


# ---- start-up -------------------------------------------------------------------------------------

def _module_name(member):
    return member[:-3].replace("/", ".")


# The archive's index of the modules that may wait for their first use (written by the package build):
# {"modules": {member: {"crc": the CRC-32 of its source, "names": [the function names it registers]}}}.
# Only a module whose import registers functions and nothing else is listed (no hooks, no view
# providers, no name another module also registers), so leaving it out of the start changes no answer.
LAZY_INDEX = "qsdk/lazy_modules.json"


def _lazy_modules(archive, crcs):
    """The index's modules whose source is the one it was made from, as {member: names}; a module of a
    stale index, or of an archive without one, is imported at the start."""
    if LAZY_INDEX not in crcs:
        return {}
    try:
        import zipimport
        index = json.loads(zipimport.zipimporter(archive).get_data(LAZY_INDEX).decode("utf-8"))
        modules = index["modules"]
        return {member: [str(name) for name in entry["names"]] for member, entry in modules.items()
                if crcs.get(member) == entry["crc"]}
    except Exception as error:
        _qsdk.report_error("The script index %s of %s cannot be read (%s: %s); every module is imported "
                           "at the start" % (LAZY_INDEX, archive, type(error).__name__, error), "")
        return {}


def start(archive, members, crcs=None):
    _state["archive"] = archive
    _state["members"] = tuple(members)
    lazy = _lazy_modules(archive, crcs or {})
    order = ["client/qsdk_strata.py"]
    order += sorted(m for m in members
                    if m.startswith("features/") and m.endswith(".py") and m.count("/") == 1
                    and m != "features/__init__.py")
    for member in order:
        if member not in members:
            continue
        if lazy.get(member):  # an entry without names would leave the module unreachable
            for name in lazy[member]:
                _lazy_names[name] = member
        else:
            load_member(member)


def function(name):
    """The function registered under `name`, its module imported first when it waits for its first use;
    None when no module registers it."""
    fn = dict.get(FUNCTIONS, name)
    if fn is None:
        member = _lazy_names.get(name)
        if member is not None and member not in _lazy_tried:
            load_member(member)
            fn = dict.get(FUNCTIONS, name)
    return fn


def _load_waiting():
    for member in sorted(set(_lazy_names.values()) - _lazy_tried):
        load_member(member)


def load_member(member):
    # Tried once, whether it loads or not: a module that fails is reported at its first use only.
    _lazy_tried.add(member)
    try:
        return _import_member(member)
    finally:
        for name in [name for name, owner in _lazy_names.items() if owner == member]:
            del _lazy_names[name]


def _import_member(member):
    try:
        importlib.import_module(_module_name(member))
        return True
    except BaseException as error:
        report_exception('Script module "%s" of %s failed to load: %s: %s'
                         % (member, _state["archive"], type(error).__name__, error))
        return False


def execute(path):
    """Loads a module of the archive by its path inside it (e.g. "client/qsdk_strata.py"); a module that
    is loaded already is not run again. Paths outside the archive are refused."""
    import sys
    path = str(path or "")
    if (not path.endswith(".py") or path.startswith("/") or "\\" in path or ".." in path.split("/")
            or path not in _state["members"]):
        _qsdk.report_error('execute refused "%s": not a script of the archive %s' % (path, _state["archive"]), "")
        return False
    name = _module_name(path)
    module = sys.modules.get(name)
    if module is not None and str(getattr(module, "__file__", "")).startswith(_state["archive"]):
        return True
    return load_member(path)


def stop():
    _partner_rules.clear()
    FUNCTIONS.clear()
    _origin.clear()
    _lazy_names.clear()
    _lazy_tried.clear()
    del _new_team_hooks[:]
    del _team_loaded_hooks[:]
    _view_providers.clear()
    _docs.clear()
    _views.clear()
    del _pending[:]
    _randoms.clear()


# ---- documents ------------------------------------------------------------------------------------

def team_id():
    building = _state["building_team"]
    return building["id"] if building is not None else _qsdk.team_id()


def document(doc_type, doc_id=None):
    building = _state["building_team"]
    if building is not None:
        return building["team"] if doc_type == "Team" else building["docs"].get(doc_type)
    return _docs.get((doc_type, team_id() if doc_id is None else doc_id))


def team_document():
    """document("Team") of the active team (most rules start from it, so it is reached directly)."""
    building = _state["building_team"]
    if building is not None:
        return building["team"]
    return _docs.LOADED.get(("Team", _qsdk.team_id()))


def documents_revision():
    """documents.revision(), or None while a new team is being built (its documents are not the loaded ones)."""
    return None if _state["building_team"] is not None else _docs.revision()


def set_document(doc_type, doc, doc_id=None):
    building = _state["building_team"]
    if building is not None:
        if doc_type == "Team":
            raise ValueError("the Team document of a new team is filled in place")
        building["docs"][doc_type] = doc
        return
    if _state["command_depth"] == 0:
        raise RuntimeError("set_document is allowed only inside a command")
    _docs.replace((doc_type, team_id() if doc_id is None else doc_id), doc)


def _dump(doc):
    return json.dumps(doc, separators=(",", ":"), ensure_ascii=False, allow_nan=False)


def load_team(team):
    """Replaces the loaded documents with the stored documents of `team`. True when its "Team"
    document is there."""
    stored = _qsdk.load_team(team)
    _docs.clear()
    if stored is None:
        return False
    _docs.load(stored)
    # The documents are many long-lived objects: one full collection now, at boot, spares the first
    # commands of play the one their arrival would bring.
    gc.collect()
    return _docs.get(("Team", team)) is not None


def clear_documents():
    _docs.clear()


def _commit(name, args, queue):
    """Stores what the command changed in the active team's documents, with the command itself when
    `queue`, in one transaction; raises (and nothing is stored) when that fails."""
    active = _qsdk.team_id()
    changes = _docs.changes(active) if _docs.has_changes() else {}
    grants = list(_state["ledger_grants"]) or None
    stale = _qsdk.commit(name, args, changes, bool(queue), grants)
    if stale:
        # The library's copy of these documents is not the script's (reported there): they are stored
        # whole instead of as changes.
        for key in stale:
            changes[key] = [("set", (), _docs.get(key))]
        _qsdk.commit(name, args, changes, bool(queue), grants)
    # Stored: from here nothing may undo the command.
    try:
        _docs.settle()
    except BaseException as error:
        report_exception("The documents of command %s could not be brought up to date after it was stored "
                         "(%s: %s); they are loaded again" % (name, type(error).__name__, error))
        load_team(active)


def _rollback():
    # Every change since the last stored command is undone, in the documents and their order.
    _docs.undo()


def build_new_team(new_team_id):
    """Runs every new-team hook; answers [(type, text)] of the new team's documents."""
    building = {"id": new_team_id, "team": {}, "docs": {}}
    _state["building_team"] = building
    try:
        for hook in _new_team_hooks:
            hook(building["team"], building["docs"])
    finally:
        _state["building_team"] = None
        _randoms.pop(new_team_id, None)
    docs = dict(building["docs"])
    docs["Team"] = building["team"]
    return [(doc_type, _dump(doc)) for doc_type, doc in docs.items()]


def run_team_loaded_hooks():
    for hook in _team_loaded_hooks:
        try:
            hook()
        except BaseException as error:
            report_exception("Team-loaded hook %s.%s failed: %s: %s"
                             % (getattr(hook, "__module__", "?"), getattr(hook, "__name__", "?"),
                                type(error).__name__, error))


# ---- the backend's own: the receipt ledger, partners' notices ----------------------------------------

def add_ledger_grant(order_id, product_id):
    if _state["command_depth"] == 0:
        raise RuntimeError("a store order is recorded as granted only inside the command that grants it")
    _state["ledger_grants"].append((str(order_id), str(product_id)))


def add_partner_rule(partner, fn):
    if partner in _partner_rules and not _state["allow_replace"]:
        _qsdk.report_error('The notices of partner "%s" have two rules; the later one (%s) is used'
                           % (partner, getattr(fn, "__module__", "?")), "")
    _partner_rules[partner] = fn
    return fn


def partner_notice(partner, payload_text):
    """A partner's notice whose signature the SDK checked: "" when its rule accepts it, else why not."""
    rule = _partner_rules.get(partner)
    if rule is None:
        return "no backend rule takes the notices of this partner"
    try:
        payload = json.loads(payload_text)
    except ValueError:
        return "its payload is not JSON"
    if not isinstance(payload, dict):
        return "its payload is not a JSON object"
    answer = rule(payload)
    return "" if answer is None or answer is True else str(answer or "refused by the partner's rule")


# ---- views ----------------------------------------------------------------------------------------

def retrieve_views():
    _views.clear()
    for name, provider in _view_providers.items():
        try:
            view = provider()
        except BaseException as error:
            report_exception('View provider "%s" failed: %s: %s' % (name, type(error).__name__, error))
            continue
        _views[name] = view
        _qsdk.store_view(name, _dump(view))
    return len(_views)


def clear_views():
    _views.clear()


def view(name):
    return _views.get(name)


# ---- randomness, deferred calls -------------------------------------------------------------------

def random_for_team():
    team = team_id()
    rng = _randoms.get(team)
    if rng is None:
        rng = _random_module.Random(_qsdk.random_seed(team))
        _randoms[team] = rng
    return rng


def call_later(fn, args):
    _pending.append((fn, args))
    _qsdk.notify_pending()


def run_pending():
    batch = _pending[:]
    del _pending[:]
    for fn, args in batch:
        try:
            fn(*args)
        except BaseException as error:
            report_exception("Deferred call %s failed: %s: %s"
                             % (getattr(fn, "__name__", repr(fn)), type(error).__name__, error))


def run_snippet(source):
    import qsdk
    _state["allow_replace"] = True
    try:
        exec(compile(source, "<test snippet>", "exec"), {"qsdk": qsdk, "__name__": "qsdk_test_snippet"})
    finally:
        _state["allow_replace"] = False


def ciphered(text):
    import hashlib
    return hashlib.sha256(("bramble:" + text).encode("utf-8")).hexdigest()[:20].upper()
