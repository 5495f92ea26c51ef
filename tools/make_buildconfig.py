#!/usr/bin/env python3
"""Writes the encrypted build configuration "buildconfig.bin" from its JSON source.

Usage: make_buildconfig.py --password TEXT --salt HEX64 SOURCE.json OUTPUT.bin
       make_buildconfig.py --password TEXT --salt HEX64 --decrypt INPUT.bin      (prints the JSON)

The format is the client's (client/boot/EncryptedFile): a random 16-byte initialisation vector, then
the UTF-8 JSON encrypted with AES-256-CBC and PKCS#7 padding under the key PBKDF2-HMAC-SHA1(password,
salt, 1000 iterations, 32 bytes). The password and the salt are the build settings
MARQUEE_BUILDCONFIG_PASSWORD and MARQUEE_BUILDCONFIG_SALT_HEX, which the build hands to both this tool and
the client. AES runs in the openssl command-line tool; the key is derived here.
"""
import argparse
import hashlib
import json
import os
import subprocess
import sys

ITERATIONS = 1000
KEY_SIZE = 32
IV_SIZE = 16


def derive_key(password, salt_hex):
    salt = bytes.fromhex(salt_hex)
    if len(salt) != 32:
        raise ValueError("the salt must be 32 bytes (64 hexadecimal digits)")
    return hashlib.pbkdf2_hmac("sha1", password.encode("utf-8"), salt, ITERATIONS, KEY_SIZE)


def openssl(args, data):
    done = subprocess.run(["openssl", "enc", "-aes-256-cbc"] + args, input=data, capture_output=True)
    if done.returncode != 0:
        raise RuntimeError("openssl failed: " + done.stderr.decode("utf-8", "replace").strip())
    return done.stdout


def check_source(text, path):
    try:
        root = json.loads(text)
    except ValueError as error:
        raise ValueError("%s is not JSON: %s" % (path, error))
    if not isinstance(root, dict):
        raise ValueError("%s: the root must be an object" % path)
    keys = [c.get("key") for c in root.get("Configs", []) if isinstance(c, dict)]
    if root.get("Active") not in keys:
        raise ValueError('%s: "Active" (%r) names none of the "Configs" %r' % (path, root.get("Active"), keys))


def encrypt(text, key):
    iv = os.urandom(IV_SIZE)
    return iv + openssl(["-K", key.hex(), "-iv", iv.hex()], text.encode("utf-8"))


def decrypt(data, key):
    if len(data) < IV_SIZE + 16:
        raise ValueError("the file is truncated")
    iv, body = data[:IV_SIZE], data[IV_SIZE:]
    return openssl(["-d", "-K", key.hex(), "-iv", iv.hex()], body).decode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--password", required=True)
    parser.add_argument("--salt", required=True)
    parser.add_argument("--decrypt", action="store_true")
    parser.add_argument("input")
    parser.add_argument("output", nargs="?")
    args = parser.parse_args()
    try:
        key = derive_key(args.password, args.salt)
        if args.decrypt:
            with open(args.input, "rb") as source:
                sys.stdout.write(decrypt(source.read(), key))
            return 0
        if args.output is None:
            parser.error("OUTPUT is needed")
        with open(args.input, "r", encoding="utf-8") as source:
            text = source.read()
        check_source(text, args.input)
        tmp = args.output + ".tmp"
        os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
        with open(tmp, "wb") as out:
            out.write(encrypt(text, key))
        os.replace(tmp, args.output)
    except (OSError, ValueError, RuntimeError) as error:
        print("make_buildconfig: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
