"""The active team's documents as dicts and lists that record what changes in them, so that a command
stores only what it changed (internals of the script library; features see plain dicts and lists).

Every dict and list inside a loaded document is a `Doc` or a `DocList`: a subclass whose mutating
methods note the key (or the list) they change, with its old value for undoing, before changing it.
Reading costs what it costs on a plain dict. A container knows its parent and its key there, so the
path of a change is found by walking up; a link is checked by identity at each step, so a container
that has been taken out of its document is recognised and its changes are left out (the change that
took it out covers them).

At the end of a command `changes()` lists the operations on the native documents, in an order that
applies cleanly: ("set", path, value), ("del", path, None) or ("ext", path, items) for items appended
to a list. Values put into a document are converted to tracked containers once the command is
stored (`settle()`); until then a plain dict put into a document is stored with whatever the command
did to it afterwards. `undo()` puts back everything changed since the last `settle()`.

What is not seen: changes made through the base class (dict.__setitem__(d, ...)) or by C functions
that write lists without their methods (heapq, bisect.insort). Use the container's own methods.
"""

import time

import _qsdk

_ABSENT = object()
_WHOLE = -1                 # DocList._qd: the whole list changed
_INSERTED = 1               # Doc._qd[key]: the key was absent at some moment of the change and set
_DELETED = 2                # Doc._qd[key]: the key was deleted at some moment of the change

_dict_get = dict.get
_dict_set = dict.__setitem__
_dict_del = dict.__delitem__
_dict_pop = dict.pop
_dict_clear = dict.clear
_dict_update = dict.update
_list_get = list.__getitem__
_list_set = list.__setitem__
_list_del = list.__delitem__


class _State:
    __slots__ = ("touched", "undo", "roots", "documents", "revision")

    def __init__(self):
        self.touched = []       # containers whose _qd is set, in the order first changed
        self.undo = []          # (container, key, old) / (container, _SNAPSHOT, items) / (None, doc key, old)
        self.roots = {}         # doc key -> None: documents replaced or created whole
        self.documents = {}     # (type, id) -> root container
        # Moved by every settle(), undo(), load() and clear(); it starts from the clock so that a library
        # loaded again in the same process never answers a number an earlier one answered.
        self.revision = time.monotonic_ns()


_state = _State()
# The loaded documents by (type, id) (read-only outside this module): the same mapping for the life of
# the module, so readers on every call can hold it.
LOADED = _state.documents
_SNAPSHOT = object()        # undo entry: the whole dict as it was at its first deletion
_LENGTH = object()          # undo entry: a list's length before its first append
_LIST = object()            # undo entry: a list's items before its first other change


class Root:
    """The parent of a document's root container: the document's key in the documents dict."""
    __slots__ = ("key",)

    def __init__(self, key):
        self.key = key


def _key_text(key):
    """A dict key as JSON text, as json.dumps writes it."""
    if key.__class__ is str:
        return key
    if key is True:
        return "true"
    if key is False:
        return "false"
    if key is None:
        return "null"
    if isinstance(key, (int, float)):
        return int.__repr__(key) if isinstance(key, int) else float.__repr__(key)
    raise TypeError("a document key of type %s is not JSON" % type(key).__name__)


# ---- dicts ----------------------------------------------------------------------------------------

def _note_delete(d, key):
    qd = d._qd
    if qd is None or _SNAPSHOT not in qd:
        # Deleting moves a key when it comes back: the first deletion keeps the dict's order for undo.
        if qd is None:
            qd = d._qd = {}
            _state.touched.append(d)
        _state.undo.append((d, _SNAPSHOT, list(dict.items(d))))
        qd[_SNAPSHOT] = 0
    if key not in qd:
        _state.undo.append((d, key, _dict_get(d, key, _ABSENT)))
        qd[key] = _DELETED
    else:
        qd[key] |= _DELETED


def _unlinked(self, name):
    # A container made without its links (they are set when it is put into a document).
    if name in ("_qp", "_qk", "_qd"):
        return None
    raise AttributeError(name)


class Doc(dict):
    """A dict of a document."""
    __slots__ = ("_qp", "_qk", "_qd")
    __getattr__ = _unlinked

    def __setitem__(self, key, value):
        old = _dict_get(self, key, _ABSENT)
        if old is value:
            return
        qd = self._qd
        if qd is None:
            # The first change of this dict in the round (inlined: every command comes here).
            qd = self._qd = {}
            _state.touched.append(self)
        if key not in qd:
            _state.undo.append((self, key, old))
            qd[key] = _INSERTED if old is _ABSENT else 0
        elif old is _ABSENT:
            qd[key] |= _INSERTED
        _dict_set(self, key, value)

    def __delitem__(self, key):
        if key not in self:
            raise KeyError(key)
        _note_delete(self, key)
        _dict_del(self, key)

    def setdefault(self, key, default=None):
        value = _dict_get(self, key, _ABSENT)
        if value is not _ABSENT:
            return value
        self[key] = default
        return default

    def pop(self, key, *default):
        if key in self:
            _note_delete(self, key)
        return _dict_pop(self, key, *default)

    def popitem(self):
        if not self:
            raise KeyError("popitem(): dictionary is empty")
        key = next(reversed(self))
        _note_delete(self, key)
        return key, _dict_pop(self, key)

    def clear(self):
        for key in list(self):
            _note_delete(self, key)
        _dict_clear(self)

    def update(self, *others, **pairs):
        if len(others) > 1:
            raise TypeError("update expected at most 1 argument, got %d" % len(others))
        if others:
            other = others[0]
            items = other.items() if hasattr(other, "keys") else other
            for key, value in (list(items) if other is self else items):
                self[key] = value
        for key, value in pairs.items():
            self[key] = value

    def __ior__(self, other):
        self.update(other)
        return self

    # Copies are plain: a copy is not part of any document.
    def copy(self):
        return dict(self)

    def __copy__(self):
        return dict(self)

    def __reduce_ex__(self, protocol):
        return (dict, (dict(self),))


# ---- lists ----------------------------------------------------------------------------------------

def _note_append(lst):
    if lst._qd is None:
        lst._qd = len(lst)
        _state.touched.append(lst)
        _state.undo.append((lst, _LENGTH, len(lst)))


def _note_whole(lst):
    qd = lst._qd
    if qd is None:
        _state.touched.append(lst)
        _state.undo.append((lst, _LIST, list(lst)))
    elif qd == _WHOLE:
        return
    else:
        _state.undo.append((lst, _LIST, _list_get(lst, slice(0, qd))))
    lst._qd = _WHOLE


class DocList(list):
    """A list of a document."""
    __slots__ = ("_qp", "_qk", "_qd")
    __getattr__ = _unlinked

    def append(self, value):
        _note_append(self)
        list.append(self, value)

    def extend(self, values):
        _note_append(self)
        list.extend(self, values)

    def __iadd__(self, values):
        _note_append(self)
        list.extend(self, values)
        return self

    def insert(self, index, value):
        _note_whole(self)
        list.insert(self, index, value)

    def pop(self, *index):
        _note_whole(self)
        return list.pop(self, *index)

    def remove(self, value):
        _note_whole(self)
        list.remove(self, value)

    def clear(self):
        _note_whole(self)
        list.clear(self)

    def sort(self, *args, **kwargs):
        _note_whole(self)
        list.sort(self, *args, **kwargs)

    def reverse(self):
        _note_whole(self)
        list.reverse(self)

    def __setitem__(self, index, value):
        _note_whole(self)
        _list_set(self, index, value)

    def __delitem__(self, index):
        _note_whole(self)
        _list_del(self, index)

    def __imul__(self, count):
        _note_whole(self)
        return list.__imul__(self, count)

    def copy(self):
        return list(self)

    def __copy__(self):
        return list(self)

    def __reduce_ex__(self, protocol):
        return (list, (list(self),))


_qsdk.set_document_types(Doc, DocList, Root)


# ---- documents ------------------------------------------------------------------------------------

def get(key):
    return _state.documents.get(key)


def replace(key, doc):
    """Puts a whole document in place, undoably."""
    documents = _state.documents
    _state.undo.append((None, key, documents.get(key, _ABSENT)))
    _state.roots[key] = None
    documents[key] = doc


def load(entries):
    """Replaces every document by the loaded ones: [(type, id, root container)]."""
    reset()
    _state.documents.clear()
    for doc_type, doc_id, root in entries:
        _state.documents[(doc_type, doc_id)] = root


def clear():
    reset()
    _state.documents.clear()


def reset():
    """Forgets the recorded changes (without undoing them)."""
    _state.revision += 1
    for container in _state.touched:
        container._qd = None
    del _state.touched[:]
    del _state.undo[:]
    _state.roots.clear()


def has_changes():
    return bool(_state.touched or _state.roots)


def revision():
    """A number that differs after every stored, undone or loaded change of the documents, or None while
    changes are being recorded (a value read then may still change without a new number). What is read
    of the documents at one number holds while revision() answers that number."""
    if _state.touched or _state.roots or _state.undo:
        return None
    return _state.revision


# ---- paths and changes ----------------------------------------------------------------------------

def _held(container):
    """Whether the container's parent still holds it under its key."""
    parent = container._qp
    key = container._qk
    cls = parent.__class__
    if cls is Root:
        return _state.documents.get(parent.key) is container
    if cls is DocList:
        return 0 <= key < len(parent) and _list_get(parent, key) is container
    if cls is Doc:
        return _dict_get(parent, key, _ABSENT) is container
    return False


def _path(container, known=None):
    """(doc key, path steps) of a container still inside a document, else None. `known` holds the paths
    found before in the same round, by container id, so that many changed parts of one parent walk up
    from it only once."""
    chain = []
    node = container
    while True:
        if known is not None:
            located = known.get(id(node))
            if located is not None:
                break
        parent = node._qp
        cls = parent.__class__
        if cls is Root:
            if _state.documents.get(parent.key) is not node:
                return None
            located = (parent.key, ())
            if known is not None:
                known[id(node)] = located
            break
        key = node._qk
        if cls is Doc:
            if _dict_get(parent, key, _ABSENT) is not node:
                return None
            step = _key_text(key)
        elif cls is DocList:
            if not 0 <= key < len(parent) or _list_get(parent, key) is not node:
                return None
            step = key
        else:
            return None
        chain.append((node, step))
        node = parent
    doc_key, steps = located
    for node, step in reversed(chain):
        steps = steps + (step,)
        if known is not None:
            known[id(node)] = (doc_key, steps)
    return doc_key, steps


def _dict_changes(d, steps, out):
    qd = d._qd
    if len(qd) == 1:
        for key in qd:
            value = _dict_get(d, key, _ABSENT)
            out.append(("del", steps + (_key_text(key),), None) if value is _ABSENT
                       else ("set", steps + (_key_text(key),), value))
        return
    inserted = 0
    for key, flags in qd.items():
        if key is _SNAPSHOT:
            continue
        if flags & _DELETED:
            out.append(("del", steps + (_key_text(key),), None))
        present = key in d
        if present and flags:
            inserted += 1
        elif present:
            out.append(("set", steps + (_key_text(key),), _dict_get(d, key)))
    # Keys set while absent are the last ones of the dict, in its order: appended in that order.
    if inserted:
        tail = []
        for key in reversed(d):
            tail.append(key)
            if len(tail) == inserted:
                break
        for key in reversed(tail):
            out.append(("set", steps + (_key_text(key),), _dict_get(d, key)))


def _depth(op):
    return len(op[1])


def changes(active_id):
    """The operations of the changes recorded since the last settle(), by document of `active_id`:
    {(type, id): [(kind, path, value)]}, each list in an order that applies cleanly."""
    touched = _state.touched
    if len(touched) == 1 and not _state.roots:
        # The common command: one container changed.
        container = touched[0]
        located = _path(container)
        if located is None or located[0][1] != active_id:
            return {}
        doc_key, steps = located
        if container.__class__ is DocList:
            qd = container._qd
            return {doc_key: [("set", steps, container) if qd == _WHOLE
                              else ("ext", steps, _list_get(container, slice(qd, None)))]}
        out = []
        _dict_changes(container, steps, out)
        return {doc_key: out}
    by_doc = {}
    whole = set()
    for key in _state.roots:
        if key[1] == active_id:
            whole.add(key)
            by_doc[key] = [("set", (), _state.documents.get(key))]
    # Operations by document, each list in the order the containers were first changed.
    pending = {}
    # Paths of the parents walked through, so that many changed parts of one parent walk up once. Only
    # for this round: ids are of containers that live at least as long.
    known = {}
    for container in touched:
        located = _path(container, known)
        if located is None or located[0] in whole or located[0][1] != active_id:
            continue
        doc_key, steps = located
        out = pending.get(doc_key)
        if out is None:
            out = pending[doc_key] = []
        if container.__class__ is DocList:
            if container._qd == _WHOLE:
                out.append(("set", steps, container))
            else:
                out.append(("ext", steps, _list_get(container, slice(container._qd, None))))
        else:
            _dict_changes(container, steps, out)
    for doc_key, ops in pending.items():
        by_doc[doc_key] = _ordered(ops) if len(ops) > 1 else ops
    return by_doc


def _ordered(ops):
    """One document's operations without those covered by another, shorter paths first. An operation
    under a path that is set or deleted is covered by it, and so is an append to a list that is set
    whole (its value holds the appended items). A command that changes many parts at one depth and
    appends nothing (the common large one) needs neither check nor sort."""
    depths = [len(op[1]) for op in ops]
    shortest = min(depths)
    deepest = max(depths)
    appends = any(op[0] == "ext" for op in ops)
    cover_depths = sorted({len(op[1]) for op in ops if op[0] != "ext"})
    if appends or (cover_depths and cover_depths[0] < deepest):
        covered = {op[1] for op in ops if op[0] != "ext"}
        kept = []
        for op in ops:
            path = op[1]
            depth = len(path)
            if (cover_depths and cover_depths[0] < depth
                    and any(path[:n] in covered for n in cover_depths if n < depth)):
                continue
            if op[0] == "ext" and path in covered:
                continue
            kept.append(op)
        ops = kept
    if shortest != deepest:
        ops.sort(key=_depth)
    return ops


# ---- after a command ------------------------------------------------------------------------------

def _adopt(parent, key, value, seen):
    """Makes the container now at parent[key] a tracked one linked there: moved containers are linked
    afresh, a container that is also held elsewhere (or twice here) and plain ones are copied."""
    cls = value.__class__
    if cls is Doc or cls is DocList:
        if id(value) not in seen:
            seen.add(id(value))
            if value._qp is parent and value._qk == key:
                return
            if not _held(value):
                value._qp = parent
                value._qk = key
                return
    elif not isinstance(value, (dict, list, tuple)):
        return
    copy = _qsdk.tracked_copy(value, parent, key)
    if parent.__class__ is DocList:
        _list_set(parent, key, copy)
    else:
        _dict_set(parent, key, copy)


def _adopt_root(key, doc, seen):
    cls = doc.__class__
    if cls is Doc or cls is DocList:
        seen.add(id(doc))
        parent = doc._qp
        if parent.__class__ is Root and parent.key == key:
            return
        if not _held(doc):
            doc._qp = Root(key)
            doc._qk = key
            return
    elif not isinstance(doc, (dict, list, tuple)):
        return
    root = Root(key)
    _state.documents[key] = _qsdk.tracked_copy(doc, root, key)


def settle():
    """After the changes were stored: every container put into a document becomes tracked and linked,
    and the record starts afresh."""
    seen = set()
    for key in _state.roots:
        _adopt_root(key, _state.documents.get(key), seen)
    for container in _state.touched:
        qd = container._qd
        container._qd = None
        if container.__class__ is DocList:
            start = 0 if qd == _WHOLE else qd
            for index in range(start, len(container)):
                value = _list_get(container, index)
                if isinstance(value, (dict, list, tuple)):
                    _adopt(container, index, value, seen)
        else:
            for key in qd:
                value = _dict_get(container, key, _ABSENT)
                if isinstance(value, (dict, list, tuple)):
                    _adopt(container, key, value, seen)
    del _state.touched[:]
    del _state.undo[:]
    _state.roots.clear()
    _state.revision += 1


def undo():
    """Puts back every change recorded since the last settle(), newest first."""
    documents = _state.documents
    for container, key, old in reversed(_state.undo):
        if container is None:
            if old is _ABSENT:
                documents.pop(key, None)
            else:
                documents[key] = old
        elif key is _SNAPSHOT:
            _dict_clear(container)
            _dict_update(container, old)
        elif key is _LENGTH:
            _list_del(container, slice(old, None))
        elif key is _LIST:
            _list_set(container, slice(None), old)
        elif old is _ABSENT:
            _dict_pop(container, key, None)
        else:
            _dict_set(container, key, old)
    reset()
