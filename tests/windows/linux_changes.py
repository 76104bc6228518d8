#!/usr/bin/env python3
"""Runs a Windows test program (under Wine) and makes the file changes it asks
for from the Linux side, so that the program sees them as another program's.

Usage: linux_changes.py EMULATOR... PROGRAM [ARGS...]

The program finds a scratch folder's Windows name in MORVEL_SCRATCH_ROOT. It
asks for a change with one line on its standard output,
"@@linux OP PATH [TEXT]" (PATH relative to that folder, with "/" between
names, PATH and TEXT in hex of their UTF-8), and waits for "done" on its
standard input. Every other line passes through.
"""

import os
import shutil
import subprocess
import sys
import tempfile


def change(root, op, path, text):
    target = os.path.join(root, path)
    if op == "write":
        with open(target, "wb") as f:
            f.write(text)
    elif op == "append":
        with open(target, "ab") as f:
            f.write(text)
    elif op == "replace":  # a temporary file renamed onto the name
        with open(target + ".tmp~", "wb") as f:
            f.write(text)
        os.rename(target + ".tmp~", target)
    elif op == "rename":
        os.rename(target, os.path.join(root, text.decode()))
    elif op == "remove":
        os.remove(target)
    elif op == "mkdir":
        os.mkdir(target)
    elif op == "rmtree":
        shutil.rmtree(target)
    elif op == "flood":  # many new files with long names, nobody reading
        for i in range(int(text)):
            with open(os.path.join(target, f"{i:05}-" + "x" * 200), "wb"):
                pass
    else:
        raise ValueError(f"unknown change {op}")


def unhex(field):
    return b"" if field == b"-" else bytes.fromhex(field.decode())


def main(command):
    with tempfile.TemporaryDirectory(prefix="morvel-win-watch-") as root:
        env = dict(os.environ, MORVEL_SCRATCH_ROOT="Z:" + root.replace("/", "\\"))
        program = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env
        )
        for line in program.stdout:
            if not line.startswith(b"@@linux "):
                sys.stdout.buffer.write(line)
                sys.stdout.buffer.flush()
                continue
            fields = line.split()[1:]
            op, path = fields[0].decode(), unhex(fields[1]).decode()
            text = unhex(fields[2]) if len(fields) > 2 else b""
            change(root, op, path, text)
            program.stdin.write(b"done\n")
            program.stdin.flush()
        return program.wait()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
