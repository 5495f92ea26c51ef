#!/usr/bin/env python3
"""Builds a package for the tests of compiled modules in the script archive: the SDK's own package
(make_core_package.py's output) with two modules joined by their bytecode as tools/pack_content.py
writes it. qsdk/documents.pyc is compiled from the source beside it; client/qsdk_strata.pyc is compiled
from an older source (it defines STALE_BYTECODE), so it must never be the one that runs.

Usage: make_bytecode_package.py CORE_PACKAGE_DIR OUTPUT_DIR TOOLS_DIR
"""
import os
import shutil
import sys
import zipfile

FIXED_TIME = (2020, 1, 1, 0, 0, 0)
CURRENT = "qsdk/documents.py"
STALE = "client/qsdk_strata.py"


def main():
    core, output, tools = sys.argv[1], sys.argv[2], sys.argv[3]
    sys.dont_write_bytecode = True
    sys.path.insert(0, tools)
    import pack_content

    os.makedirs(output, exist_ok=True)
    archive = os.path.join(output, "code.vta")
    with zipfile.ZipFile(os.path.join(core, "code.vta")) as source, \
            zipfile.ZipFile(archive + ".tmp", "w", zipfile.ZIP_DEFLATED) as target:
        for member in source.namelist():
            data = source.read(member)
            target.writestr(zipfile.ZipInfo(member, FIXED_TIME), data, zipfile.ZIP_DEFLATED)
            if member == CURRENT:
                compiled = pack_content.compiled_source(data, member)
            elif member == STALE:
                compiled = pack_content.compiled_source(data + b"\nSTALE_BYTECODE = True\n", member)
            else:
                continue
            target.writestr(zipfile.ZipInfo(member + "c", FIXED_TIME), compiled, zipfile.ZIP_DEFLATED)
    os.replace(archive + ".tmp", archive)
    tuning = os.path.join(output, "tuning")
    if os.path.isdir(tuning):
        shutil.rmtree(tuning)
    shutil.copytree(os.path.join(core, "tuning"), tuning)
    return 0


if __name__ == "__main__":
    sys.exit(main())
