#!/usr/bin/env python3
"""Builds the package the stand-in SDK's own tests run on: the script library and client modules of
content/script (no feature modules) zipped as code.vta, and the SDK's own tuning roots in tuning/, so
that these tests do not depend on the game features added by others.

Usage: make_core_package.py CONTENT_DIR OUTPUT_DIR
"""
import os
import shutil
import sys
import zipfile

FIXED_TIME = (2020, 1, 1, 0, 0, 0)
SCRIPT_FOLDERS = ("qsdk", "client")
TUNING_ROOTS = ("game.json", "client_config.json")


def main():
    content, output = sys.argv[1], sys.argv[2]
    script = os.path.join(content, "script")
    os.makedirs(os.path.join(output, "tuning"), exist_ok=True)
    members = ["features/__init__.py"]
    for folder in SCRIPT_FOLDERS:
        for name in sorted(os.listdir(os.path.join(script, folder))):
            if name.endswith(".py"):
                members.append(folder + "/" + name)
    archive = os.path.join(output, "code.vta")
    with zipfile.ZipFile(archive + ".tmp", "w", zipfile.ZIP_DEFLATED) as target:
        for member in members:
            info = zipfile.ZipInfo(member, FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(script, member), "rb") as source:
                target.writestr(info, source.read())
    os.replace(archive + ".tmp", archive)
    for root in TUNING_ROOTS:
        shutil.copyfile(os.path.join(content, "tuning", root), os.path.join(output, "tuning", root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
