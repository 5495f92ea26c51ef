#!/usr/bin/env python3
"""Builds the client's read-only package folder from content/.

Usage: pack_content.py CONTENT_DIR PACKAGE_DIR [SERVER_DIR [SERVER_URL]]

- content/script/** is packed into PACKAGE_DIR/code.vta, a zip of Python sources with their
  paths relative to content/script (so "client/qsdk_strata.py" is a member of the archive). Each
  source is joined by its compiled form ("client/qsdk_strata.pyc", a hash-checked bytecode file of
  this interpreter), so that the script start imports without compiling: the zip importer takes the
  bytecode only while its hash matches the source beside it and its interpreter's version matches,
  and compiles the source otherwise. The archive's "qsdk/lazy_modules.json" lists the feature modules
  the script runtime may import on the first call of one of their functions instead of at its start
  (see lazy_modules below).
- every other folder of content/ (tuning, scenes, resources, strings, ...) is mirrored as it is,
  except content/buildconfig/, the plain source of the encrypted buildconfig.bin (written by
  tools/make_buildconfig.py), which never enters the package, and content/bundles/, whose asset
  bundles tools/pack_bundles.py packs into PACKAGE_DIR/AssetBundles and SERVER_DIR (the content
  server's folder; PACKAGE_DIR-server by default), with their manifest in the package's tuning
  (SERVER_URL, the content server's address, is the manifest's "ProdURL"; without it, the file
  URL of SERVER_DIR).
- PACKAGE_DIR/tuning/roots.txt lists the package's tuning roots, one name a line (the bundle manifest
  included); the SDK names a listed root whose file is missing.
The zip is written with fixed timestamps so that an unchanged tree gives identical bytes.
"""
import ast
import importlib.util
import json
import os
import shutil
import sys
import zipfile
import zlib

FIXED_TIME = (2020, 1, 1, 0, 0, 0)


def compiled_source(source, member):
    """The hash-checked bytecode file of a source, its tracebacks naming the member."""
    code = compile(source, member, "exec", dont_inherit=True)
    source_hash = importlib.util.source_hash(source)
    return importlib._bootstrap_external._code_to_hash_pyc(code, source_hash, checked=True)


# What registers with the script library, by the names features reach it under.
LIBRARY_NAMES = {"qsdk", "_qsdk", "backend", "runtime", "_runtime"}
REGISTERING = {"function", "command", "new_team", "on_team_loaded", "view_provider", "partner_notice",
               "register_function", "make_command", "add_new_team_hook", "add_team_loaded_hook",
               "add_view_provider", "add_partner_rule"}
# Calls a module may make at its top level and still wait: nothing of these reads the team or tuning.
PLAIN_CALLS = {"dict", "list", "tuple", "set", "frozenset", "object", "float", "int", "str", "bool",
               "range", "sorted", "len", "enumerate", "zip", "min", "max", "sum", "any", "all", "abs",
               "round", "isinstance", "getattr", "hasattr", "repr", "type"}


def _decorated_name(node, decorator):
    """The name a @qsdk.function / @qsdk.command decorator of `node` registers, "" for another decorator,
    None when it registers a name the index cannot read (or a replaceable default)."""
    target = decorator.func if isinstance(decorator, ast.Call) else decorator
    if not (isinstance(target, ast.Attribute) and isinstance(target.value, ast.Name)
            and target.value.id == "qsdk" and target.attr in ("function", "command")):
        return ""
    if not isinstance(decorator, ast.Call):
        return node.name
    name = node.name
    if len(decorator.args) > 1:
        return None
    for argument in decorator.args:
        if not (isinstance(argument, ast.Constant) and isinstance(argument.value, str) and argument.value):
            return None
        name = argument.value
    for keyword in decorator.keywords:
        if keyword.arg not in ("name", "queue") or not isinstance(keyword.value, ast.Constant):
            return None
        if keyword.arg == "name":
            if not isinstance(keyword.value.value, str) or not keyword.value.value:
                return None
            name = keyword.value.value
    return name


def _registered_names(tree):
    """The function names a module registers through its top-level decorators, or None when anything in it
    registers otherwise (hooks, view providers, partners' rules, a name not written out, a default, a
    registration inside a function) or its top level calls more than plain constructors."""
    classes = {node.name for node in tree.body if isinstance(node, ast.ClassDef)}
    recognised = set()
    names = []
    for node in tree.body:
        if isinstance(node, (ast.Import, ast.ImportFrom)):
            if isinstance(node, ast.ImportFrom) and any(alias.name in REGISTERING for alias in node.names):
                return None
            continue
        if isinstance(node, ast.ClassDef) or isinstance(node, ast.Expr) and isinstance(node.value, ast.Constant):
            continue
        if isinstance(node, (ast.Assign, ast.AnnAssign)):
            for call in (n for n in ast.walk(node) if isinstance(n, ast.Call)):
                if not (isinstance(call.func, ast.Name) and call.func.id in classes | PLAIN_CALLS):
                    return None
            continue
        if not isinstance(node, ast.FunctionDef):
            return None
        for decorator in node.decorator_list:
            name = _decorated_name(node, decorator)
            if not name:
                return None
            names.append(name)
            recognised.add(id(decorator.func if isinstance(decorator, ast.Call) else decorator))
    for node in ast.walk(tree):
        if (isinstance(node, ast.Attribute) and isinstance(node.value, ast.Name)
                and node.value.id in LIBRARY_NAMES and node.attr in REGISTERING and id(node) not in recognised):
            return None
    return names


def _every_decorated_name(tree):
    """Every name any decorator of the module registers, wherever it stands (for the names two modules
    share)."""
    names = set()
    for node in ast.walk(tree):
        if isinstance(node, (ast.FunctionDef, ast.AsyncFunctionDef, ast.ClassDef)):
            for decorator in node.decorator_list:
                target = decorator.func if isinstance(decorator, ast.Call) else decorator
                given = list(decorator.args) + [k.value for k in decorator.keywords if k.arg == "name"] \
                    if isinstance(decorator, ast.Call) else []
                named = [a.value for a in given if isinstance(a, ast.Constant) and isinstance(a.value, str)]
                if isinstance(target, ast.Attribute) and target.attr in REGISTERING:
                    names.update(named or [node.name])
    names.discard("")
    return names


def lazy_modules(sources):
    """The index of the feature modules whose import may wait for the first call of one of their functions:
    {"modules": {member: {"crc": CRC-32 of its source, "names": [...]}}}. A module is listed only when
    its import does nothing but register functions under names no other module registers, so the script
    runtime answers the same whether it imported the module at its start or at that first call. `sources`
    maps every member of the archive to its bytes."""
    trees = {}
    for member, source in sources.items():
        if member.endswith(".py"):
            try:
                trees[member] = ast.parse(source, member)
            except SyntaxError:
                continue
    owners = {}
    for member, tree in trees.items():
        for name in _every_decorated_name(tree):
            owners.setdefault(name, set()).add(member)
    modules = {}
    for member, tree in sorted(trees.items()):
        if not member.startswith("features/") or member.count("/") != 1 or member == "features/__init__.py":
            continue
        names = _registered_names(tree)
        # A name another module registers too (a default of client/qsdk_strata.py among them) keeps each
        # of its modules at the start, where their order decides which one answers.
        if names is None or any(owners.get(name, set()) != {member} for name in names):
            continue
        modules[member] = {"crc": zlib.crc32(sources[member]), "names": names}
    return {"modules": modules}


def pack_scripts(script_dir, archive_path):
    tmp_path = archive_path + ".tmp"
    sources = {}
    with zipfile.ZipFile(tmp_path, "w", zipfile.ZIP_DEFLATED) as archive:
        for root, dirs, files in os.walk(script_dir):
            dirs[:] = sorted(d for d in dirs if d != "__pycache__")
            for name in sorted(files):
                if name.endswith((".pyc", ".pyo")):
                    continue
                path = os.path.join(root, name)
                member = os.path.relpath(path, script_dir).replace(os.sep, "/")
                info = zipfile.ZipInfo(member, FIXED_TIME)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.external_attr = 0o644 << 16
                with open(path, "rb") as source:
                    data = source.read()
                archive.writestr(info, data)
                sources[member] = data
                if name.endswith(".py"):
                    compiled = zipfile.ZipInfo(member + "c", FIXED_TIME)
                    compiled.compress_type = zipfile.ZIP_DEFLATED
                    compiled.external_attr = 0o644 << 16
                    archive.writestr(compiled, compiled_source(data, member))
        index = zipfile.ZipInfo("qsdk/lazy_modules.json", FIXED_TIME)
        index.compress_type = zipfile.ZIP_DEFLATED
        index.external_attr = 0o644 << 16
        archive.writestr(index, json.dumps(lazy_modules(sources), indent=1, sort_keys=True) + "\n")
    os.replace(tmp_path, archive_path)


def mirror(src, dst):
    if os.path.isdir(dst):
        shutil.rmtree(dst)
    shutil.copytree(src, dst, ignore=shutil.ignore_patterns("__pycache__", "*.pyc"))


def main():
    if len(sys.argv) not in (3, 4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    content_dir, package_dir = sys.argv[1], sys.argv[2]
    server_dir = sys.argv[3] if len(sys.argv) >= 4 else package_dir.rstrip("/") + "-server"
    server_url = sys.argv[4] if len(sys.argv) == 5 and sys.argv[4] else None
    os.makedirs(package_dir, exist_ok=True)
    for entry in sorted(os.listdir(content_dir)):
        path = os.path.join(content_dir, entry)
        if not os.path.isdir(path):
            continue
        if entry in ("buildconfig", "bundles"):
            continue
        if entry == "script":
            pack_scripts(path, os.path.join(package_dir, "code.vta"))
        else:
            mirror(path, os.path.join(package_dir, entry))
    # After the tuning folder is mirrored: the bundle manifest is written into it.
    bundles_dir = os.path.join(content_dir, "bundles")
    if os.path.isdir(bundles_dir):
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        sys.dont_write_bytecode = True  # no __pycache__ in the source tree
        import pack_bundles
        pack_bundles.pack(bundles_dir, package_dir, server_dir, server_url)
    write_tuning_roots(os.path.join(package_dir, "tuning"))
    return 0


def write_tuning_roots(tuning_dir):
    """Lists the package's tuning roots (one name a line) in tuning/roots.txt, so that the SDK can name
    a root file that has gone missing from the package."""
    if not os.path.isdir(tuning_dir):
        return
    roots = sorted(name[:-len(".json")] for name in os.listdir(tuning_dir) if name.endswith(".json"))
    with open(os.path.join(tuning_dir, "roots.txt"), "w") as listing:
        listing.write("".join(root + "\n" for root in roots))


if __name__ == "__main__":
    sys.exit(main())
