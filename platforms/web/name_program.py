#!/usr/bin/env python3
"""Names the page's program for its contents: copies vorlan-kidney.js and vorlan-kidney.wasm to
vorlan-kidney.HASH.js and .wasm (HASH from both files' bytes), compressed beside them, and writes
the name (vorlan-kidney.HASH) to program-name.txt, which the page and its service worker take.
A server may then keep them a year (immutable): another build has other names. Copies of builds
before are removed.

Usage: name_program.py BUILD_DIR
"""
import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    folder = sys.argv[1]
    digest = hashlib.sha256()
    for suffix in (".js", ".wasm"):
        with open(os.path.join(folder, "vorlan-kidney" + suffix), "rb") as f:
            digest.update(f.read())
    name = "vorlan-kidney." + digest.hexdigest()[:12]
    for old in glob.glob(os.path.join(folder, "vorlan-kidney.*")):
        if re.fullmatch(r"vorlan-kidney\.[0-9a-f]{12}\.(js|wasm)(\.br|\.gz)?",
                        os.path.basename(old)) and not os.path.basename(old).startswith(name):
            os.remove(old)
    named = []
    for suffix in (".js", ".wasm"):
        target = os.path.join(folder, name + suffix)
        shutil.copyfile(os.path.join(folder, "vorlan-kidney" + suffix), target)
        named.append(target)
    subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "compress.py"),
                    *named], check=True)
    with open(os.path.join(folder, "program-name.txt"), "w", encoding="utf-8") as f:
        f.write(name + "\n")


if __name__ == "__main__":
    main()
