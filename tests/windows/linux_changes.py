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
import select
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


def lines_until_exit(program):
    """The program's output lines, up to its end. Not up to the end of its
    output: Wine services that the program starts inherit the pipe and keep
    it open for seconds after."""
    stream = program.stdout.fileno()
    os.set_blocking(stream, False)
    pending = b""
    while True:
        ready, _, _ = select.select([stream], [], [], 0.05)
        ended = not ready and program.poll() is not None
        try:
            chunk = os.read(stream, 65536)
        except BlockingIOError:
            chunk = None
        if chunk:
            pending += chunk
            *lines, pending = pending.split(b"\n")
            yield from (line + b"\n" for line in lines)
        elif chunk == b"" or ended:
            if pending:
                yield pending
            return


def main(command):
    with tempfile.TemporaryDirectory(prefix="morvel-win-watch-") as root:
        env = dict(os.environ, MORVEL_SCRATCH_ROOT="Z:" + root.replace("/", "\\"))
        # Its errors come through the same pipe: nothing of Wine's holds on
        # to the driver's own output once the program has ended.
        program = subprocess.Popen(
            command,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            env=env,
        )
        for line in lines_until_exit(program):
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
