"""The script library of the stand-in SDK. See content/script/README.md for how features use it."""

import json
import math

import _qsdk

from . import runtime as _runtime

__all__ = [
    "function", "command", "new_team", "on_team_loaded", "view_provider", "ScriptObject",
    "tuning", "tuning_roots", "checked", "warn_once", "team", "team_id", "team_revision", "document", "set_document", "view",
    "now", "server_time", "time_offset", "random", "queue_command", "host", "call_later",
    "log", "log_warning", "log_error", "report_error", "app_version",
]


class ScriptObject:
    """Base of script objects (feature managers). An instance returned to the game becomes a QSDKObject
    handle (the same instance always gets the same handle); the game calls its public methods by name."""


def _decorator(register, args, kwargs):
    # Supports @deco, @deco("Name") and @deco(name="Name", ...).
    if len(args) == 1 and callable(args[0]) and not kwargs:
        fn = args[0]
        return register(fn.__name__, fn)
    name = args[0] if args else kwargs.get("name")

    def wrap(fn):
        return register(name or fn.__name__, fn)
    return wrap


def function(*args, **kwargs):
    """Registers a script function under its own name or the given one. `default=True` marks a
    replaceable default (used by client/qsdk_strata.py)."""
    default = bool(kwargs.pop("default", False))
    return _decorator(lambda name, fn: (_runtime.register_function(name, fn, default), fn)[1], args, kwargs)


def command(*args, **kwargs):
    """Registers a "Command..." script function: its document changes and the command record are stored
    together when it returns, and undone when it raises. `queue=False` stores the documents without
    queueing a command record."""
    default = bool(kwargs.pop("default", False))
    queue = bool(kwargs.pop("queue", True))

    def register(name, fn):
        _runtime.register_function(name, _runtime.make_command(name, fn, queue), default)
        return fn
    return _decorator(register, args, kwargs)


def new_team(fn):
    """Registers fn(team, docs), which fills its part of a new team's documents."""
    return _runtime.add_new_team_hook(fn)


def on_team_loaded(fn):
    """Registers fn(), run by "BootFlow_LoadCode" for the active team."""
    return _runtime.add_team_loaded_hook(fn)


def view_provider(name):
    """Registers fn() -> dict, the server view `name` fetched by "RetrieveViews"."""
    return lambda fn: _runtime.add_view_provider(name, fn)


_tuning_cache = {}


def tuning(root):
    """The tuning root `root` as a dict (treat as read-only), or None when it is not loaded."""
    generation = _qsdk.tuning_generation(root)
    cached = _tuning_cache.get(root)
    if cached is not None and cached[0] == generation:
        return cached[1]
    value = _qsdk.tuning(root)
    _tuning_cache[root] = (generation, value)
    return value


def tuning_roots():
    return sorted(_qsdk.tuning_keys())


_KINDS = {int: "a whole number", float: "a number", str: "a text", list: "a list", dict: "an object"}


def checked(value, kind, default, what, low=None, high=None):
    """`value` when it is of `kind`, else `default`, with a warning naming `what` (e.g. 'tuning
    "currencies" Starting.Regular'). Use it on tuning values before copying them into team state.
    kind: int (a whole number; 2.0 answers 2), float (a finite number; an int stays an int), str, list or
    dict. A boolean is never a number. A number below `low` or above `high` (either may be None) is
    clamped to that bound, with a warning. Each warning is given once per start of the SDK for the same
    `what` and value, however often the value is read."""
    if kind in (int, float):
        number = isinstance(value, (int, float)) and not isinstance(value, bool)
        finite = number and (isinstance(value, int) or math.isfinite(value))
        if finite and (kind is float or isinstance(value, int) or value.is_integer()):
            number = int(value) if kind is int else value
            if low is not None and number < low:
                warn_once("%s is %s, below %s; %s is used" % (what, _text(value), _text(low), _text(low)))
                return low
            if high is not None and number > high:
                warn_once("%s is %s, above %s; %s is used" % (what, _text(value), _text(high), _text(high)))
                return high
            return number
    elif isinstance(value, kind):
        return value
    warn_once("%s is %s, not %s; %s is used" % (what, _text(value), _KINDS.get(kind, kind.__name__), _text(default)))
    return default


def _text(value):
    """A value as a warning writes it: JSON text, a whole number without its fraction (1e9 as 1000000000)."""
    if isinstance(value, float) and value.is_integer() and abs(value) < 1e15:
        return str(int(value))
    try:
        return json.dumps(value, allow_nan=False)
    except (TypeError, ValueError):
        return repr(value)


_warned = set()


def warn_once(text):
    """Logs the warning the first time this text is given after the SDK started; later calls are silent
    (a rule that reads a bad tuning value on every call says so once)."""
    if text not in _warned:
        _warned.add(text)
        _qsdk.log(1, text)


def team():
    """The active team's "Team" document (a dict), or None before it is loaded."""
    return _runtime.team_document()


def team_id():
    return _runtime.team_id()


def team_revision():
    """A number that differs after every stored, undone or loaded change of the active team's documents
    (or a change of the active team), or None while a command is changing them or a new team is being
    built. An answer computed from the documents may be kept while this answers the number it was
    computed at; None keeps nothing."""
    revision = _runtime.documents_revision()
    return None if revision is None else (_runtime.team_id(), revision)


def document(doc_type, doc_id=None):
    return _runtime.document(doc_type, doc_id)


def set_document(doc_type, doc, doc_id=None):
    _runtime.set_document(doc_type, doc, doc_id)


def view(name):
    return _runtime.view(name)


def server_time():
    return _qsdk.server_time()


def install_country():
    """The country of the device's locale when this installation was made ("FR"), "" when unknown."""
    return _qsdk.install_country()


def now():
    """Server time in whole seconds, moved by the active team's developer time offset ("DebugTimeOffset",
    seconds, which only the developer commands set)."""
    return int(_qsdk.server_time() + time_offset())


def time_offset():
    team = _runtime.team_document()
    value = team.get("DebugTimeOffset", 0) if isinstance(team, dict) else 0
    return value if isinstance(value, (int, float)) and not isinstance(value, bool) else 0


def random():
    """The active team's random source (random.Random), seeded per team."""
    return _runtime.random_for_team()


def queue_command(name, *args):
    _qsdk.commit(str(name), args, {}, True)


class _Host:
    """Calls into the game: functions of its callback class and methods of engine objects by id."""

    @staticmethod
    def call(name, *args):
        return _qsdk.call_host(str(name), args)

    @staticmethod
    def call_method(instance_id, name, *args):
        return _qsdk.call_host_method(int(instance_id), str(name), args)


host = _Host()


def call_later(fn, *args):
    """Runs fn(*args) at the next _QSDK_HostUpdate, after the current call into the script returned."""
    _runtime.call_later(fn, args)


def log(text):
    _qsdk.log(0, str(text))


def log_warning(text):
    _qsdk.log(1, str(text))


def log_error(text):
    _qsdk.log(2, str(text))


def report_error(text):
    _qsdk.report_error(str(text), "")


def app_version():
    return _qsdk.app_version()
