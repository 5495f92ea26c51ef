#!/usr/bin/env python3
"""Packs the asset bundles of content/bundles/ and writes their manifest into the package's tuning.

Usage: pack_bundles.py BUNDLES_DIR PACKAGE_DIR SERVER_DIR [SERVER_URL]

- every folder BUNDLES_DIR/<name>/ is one bundle: a zip archive whose members are the folder's files,
  by their path inside the folder ("Assets/Maps/Map_001/Map_001.scene"), written with fixed times in
  sorted order so that an unchanged folder gives identical bytes;
- a bundle is addressed by its content hash: the first 32 hex digits of the archive's SHA-256;
- the bundle "library" is generated: its one member "AssetLibrary.asset" is the asset library with a
  record {g: GUID, p: path, b: bundle} for every asset of every other bundle (scenes are loaded by name
  and have no record);
- BUNDLES_DIR/manifest.json gives "Ver", "Local", "Mandatory" and "Dependencies" (a bundle it does not
  list depends on nothing); the tuning root PACKAGE_DIR/tuning/dlc_android.json receives those,
  "Hashes" and "ProdURL";
- bundles named in "Local" go to PACKAGE_DIR/AssetBundles/<hash>; every bundle goes to SERVER_DIR/<hash>;
- "ProdURL", where the game fetches the bundles that are not local, is SERVER_URL: the address of a
  content server that serves SERVER_DIR (a deployment's choice). Without one it is the file URL of
  SERVER_DIR itself, so that a build plays every bundle from its own files and makes no network
  request for them.
"""
import hashlib
import json
import os
import shutil
import sys
import zipfile

FIXED_TIME = (2020, 1, 1, 0, 0, 0)
LIBRARY = "library"
LIBRARY_ASSET = "AssetLibrary.asset"


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:32]


def make_archive(members):
    """members: sorted list of (path, bytes) -> zip bytes."""
    import io
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for path, data in members:
            info = zipfile.ZipInfo(path, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)
    return buffer.getvalue()


def read_bundle(folder):
    members = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            member = os.path.relpath(path, folder).replace(os.sep, "/")
            with open(path, "rb") as source:
                members.append((member, source.read()))
    return sorted(members)


def guid_of(path):
    return hashlib.sha256(("asset:" + path).encode("utf-8")).hexdigest()[:32]


def library_member(bundles):
    records = []
    for name in sorted(bundles):
        for path, _ in bundles[name]:
            if path.endswith(".scene"):
                continue
            records.append({"g": guid_of(path), "p": path, "b": name})
    asset = {"type": "AssetLibrary", "fields": {"m_AssetRecords": records}}
    return (LIBRARY_ASSET, (json.dumps(asset, indent=1, sort_keys=True) + "\n").encode("utf-8"))


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(data)
    os.replace(tmp, path)


def pack(bundles_dir, package_dir, server_dir, server_url=None):
    with open(os.path.join(bundles_dir, "manifest.json"), encoding="utf-8") as source:
        manifest = json.load(source)
    bundles = {}
    for entry in sorted(os.listdir(bundles_dir)):
        folder = os.path.join(bundles_dir, entry)
        if os.path.isdir(folder) and entry != "__pycache__":
            if entry == LIBRARY:
                raise SystemExit("pack_bundles: the bundle 'library' is generated; remove the folder")
            bundles[entry] = read_bundle(folder)
    bundles[LIBRARY] = [library_member(bundles)]

    for listed in manifest.get("Local", []) + manifest.get("Mandatory", []):
        if listed not in bundles:
            raise SystemExit("pack_bundles: manifest names an unknown bundle '%s'" % listed)
    dependencies = {name: list(manifest.get("Dependencies", {}).get(name, [])) for name in bundles}
    for name, needed in dependencies.items():
        for dependency in needed:
            if dependency not in bundles:
                raise SystemExit("pack_bundles: bundle '%s' depends on unknown '%s'" % (name, dependency))

    local_dir = os.path.join(package_dir, "AssetBundles")
    for folder in (local_dir, server_dir):
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        os.makedirs(folder)
    hashes = {}
    for name in sorted(bundles):
        data = make_archive(bundles[name])
        digest = content_hash(data)
        hashes[name] = digest
        write_if_changed(os.path.join(server_dir, digest), data)
        if name in manifest.get("Local", []):
            write_if_changed(os.path.join(local_dir, digest), data)

    root = {
        "Local": manifest.get("Local", []),
        "ProdURL": server_url or "file://" + os.path.abspath(server_dir).rstrip("/") + "/",
        "Ver": str(manifest.get("Ver", "0")),
        "Hashes": hashes,
        "Dependencies": dependencies,
        "Mandatory": manifest.get("Mandatory", []),
    }
    tuning_dir = os.path.join(package_dir, "tuning")
    os.makedirs(tuning_dir, exist_ok=True)
    write_if_changed(os.path.join(tuning_dir, "dlc_android.json"),
                     (json.dumps(root, indent=2, sort_keys=True) + "\n").encode("utf-8"))


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    pack(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] if len(sys.argv) == 5 else None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
