#!/usr/bin/env python3
"""Builds the client's read-only package folder from content/.

Usage: pack_content.py CONTENT_DIR PACKAGE_DIR [SERVER_DIR [SERVER_URL]]

- content/script/** is packed into PACKAGE_DIR/code.vta, a zip of Python sources with their
  paths relative to content/script (so "client/qsdk_strata.py" is a member of the archive). Each
  source is joined by its compiled form ("client/qsdk_strata.pyc", a hash-checked bytecode file of
  this interpreter), so that the script start imports without compiling: the zip importer takes the
  bytecode only while its hash matches the source beside it and its interpreter's version matches,
  and compiles the source otherwise.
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
import importlib.util
import os
import shutil
import sys
import zipfile

FIXED_TIME = (2020, 1, 1, 0, 0, 0)


def compiled_source(source, member):
    """The hash-checked bytecode file of a source, its tracebacks naming the member."""
    code = compile(source, member, "exec", dont_inherit=True)
    source_hash = importlib.util.source_hash(source)
    return importlib._bootstrap_external._code_to_hash_pyc(code, source_hash, checked=True)


def pack_scripts(script_dir, archive_path):
    tmp_path = archive_path + ".tmp"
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
                if name.endswith(".py"):
                    compiled = zipfile.ZipInfo(member + "c", FIXED_TIME)
                    compiled.compress_type = zipfile.ZIP_DEFLATED
                    compiled.external_attr = 0o644 << 16
                    archive.writestr(compiled, compiled_source(data, member))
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
