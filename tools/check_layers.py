#!/usr/bin/env python3
"""Checks that the client's foundation folders include nothing above them.

client/vantor, client/qsdk and client/core are what every area of the game stands on; they may include
only the engine's public headers, the folders below them and the standard library. Prints each include
that breaks the rule (file:line: text) and exits 1 when there is one.

    tools/check_layers.py [client-folder]
"""
import pathlib
import re
import sys

# What each foundation folder may include with quotes (first path element).
ALLOWED = {
    "vantor": {"Engine", "vantor"},
    "qsdk": {"Engine", "vantor", "qsdk"},
    "core": {"Engine", "vantor", "qsdk", "core"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def offences(client):
    for folder, allowed in ALLOWED.items():
        for path in sorted((client / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1).split("/", 1)[0] not in allowed:
                    yield f"{path.relative_to(client.parent)}:{number}: {line.strip()}"


def main():
    client = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "client")
    found = list(offences(client.resolve()))
    for offence in found:
        print(offence)
    if found:
        print(f"{len(found)} include(s) reach above the foundation", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
