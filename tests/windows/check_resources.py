#!/usr/bin/env python3
"""Reads the executable's resources back on Linux and checks them.

Usage: check_resources.py EXE icon|manifest|version [--utf8-code-page ON|OFF]

icon: the icon group with ID 3 holds 256, 128, 64, 48, 32 and 16 px at
32 bits per pixel (wrestool, icotool). manifest: its declarations, parsed as
XML. version: the version resource's fixed part, language and strings.
"""

import argparse
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

COMMON_CONTROLS = "Microsoft.Windows.Common-Controls"
SUPPORTED_SYSTEMS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  # 7
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  # 8
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  # 8.1
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  # 10
}
VERSION_STRINGS = {
    "FileVersion": "1.0.0.0",
    "ProductName": "MorvelMarkdown",
    "FileDescription": "MorvelMarkdown",
    "ProductVersion": "1.0.0",
    "Comments": "轻量级Markdown阅读器",
    "CompanyName": "Quendry",
}


def resource(exe, kind, name):
    return subprocess.run(
        ["wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", exe],
        check=True,
        capture_output=True,
    ).stdout


def check_icon(exe, _):
    listing = subprocess.run(
        ["wrestool", "-l", exe], check=True, capture_output=True, text=True
    ).stdout
    groups = re.findall(r"--type=14 --name=(\S+)", listing)
    assert groups == ["3"], f"icon groups {groups}"
    with tempfile.NamedTemporaryFile(suffix=".ico") as ico:
        # Without --raw, wrestool puts the group and its images together as
        # an .ico file.
        ico.write(
            subprocess.run(
                ["wrestool", "-x", "--type=14", "--name=3", exe],
                check=True,
                capture_output=True,
            ).stdout
        )
        ico.flush()
        images = subprocess.run(
            ["icotool", "-l", ico.name], check=True, capture_output=True, text=True
        ).stdout
    found = [
        (int(w), int(h), int(bits))
        for w, h, bits in re.findall(
            r"--width=(\d+) --height=(\d+) --bit-depth=(\d+)", images
        )
    ]
    expected = [(s, s, 32) for s in (256, 128, 64, 48, 32, 16)]
    assert sorted(found) == sorted(expected), f"icon images {found}"


def local(tag):
    return tag.rsplit("}", 1)[-1]


def check_manifest(exe, args):
    root = ET.fromstring(resource(exe, 24, 1))
    elements = {}
    for element in root.iter():
        elements.setdefault(local(element.tag), []).append(element)

    controls = [
        e.attrib
        for e in elements.get("assemblyIdentity", [])
        if e.get("name") == COMMON_CONTROLS
    ]
    assert len(controls) == 1, "one dependency on the common controls"
    assert controls[0]["version"] == "6.0.0.0", controls[0]
    assert controls[0]["publicKeyToken"] == "6595b64144ccf1df", controls[0]

    (level,) = elements["requestedExecutionLevel"]
    assert level.attrib == {"level": "asInvoker", "uiAccess": "false"}, level.attrib

    systems = {e.get("Id") for e in elements["supportedOS"]}
    assert systems == SUPPORTED_SYSTEMS, systems

    (aware,) = elements["dpiAware"]
    assert aware.text.strip().lower() == "true", aware.text
    (awareness,) = elements["dpiAwareness"]
    values = [v.strip().lower() for v in awareness.text.split(",")]
    assert values == ["permonitorv2", "system"], values

    pages = [e.text.strip() for e in elements.get("activeCodePage", [])]
    expected = ["UTF-8"] if args.utf8_code_page == "ON" else []
    assert pages == expected, f"active code page {pages}, expected {expected}"


def version_blocks(data, offset=0, end=None):
    """The VS_VERSIONINFO tree: (key, value bytes, is text, children)."""
    end = len(data) if end is None else end
    blocks = []
    while offset + 6 <= end:
        length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        key_end = offset + 6
        while data[key_end : key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6 : key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_bytes = value_length * 2 if is_text else value_length
        value = data[value_start : value_start + value_bytes]
        children_start = (value_start + value_bytes + 3) & ~3
        children = version_blocks(data, children_start, offset + length)
        blocks.append((key, value, is_text, children))
        offset = (offset + length + 3) & ~3
    return blocks


def check_version(exe, _):
    listing = subprocess.run(
        ["wrestool", "-l", exe], check=True, capture_output=True, text=True
    ).stdout
    languages = re.findall(r"--type=16 --name=1 --language=(\d+)", listing)
    assert languages == ["0"], f"version resource languages {languages}"

    ((key, fixed, _, children),) = version_blocks(resource(exe, 16, 1))
    assert key == "VS_VERSION_INFO", key
    signature, _, ms, ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    assert signature == 0xFEEF04BD, hex(signature)
    file_version = (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    assert file_version == (1, 0, 0, 0), file_version
    assert (product_ms, product_ls) == (ms, ls)

    by_key = {child[0]: child for child in children}
    (table,) = by_key["StringFileInfo"][3]
    assert table[0] == "000004b0", f"string table {table[0]}: neutral, Unicode"
    strings = {
        k: v.decode("utf-16-le").rstrip("\0") for k, v, _, _ in table[3]
    }
    assert strings == VERSION_STRINGS, strings
    ((_, translation, _, _),) = by_key["VarFileInfo"][3]
    assert struct.unpack("<HH", translation) == (0, 1200), translation


CHECKS = {"icon": check_icon, "manifest": check_manifest, "version": check_version}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("check", choices=CHECKS)
    parser.add_argument("--utf8-code-page", default="OFF")
    args = parser.parse_args()
    try:
        CHECKS[args.check](args.exe, args)
    except AssertionError as failure:
        print(f"{args.check}: {failure}", file=sys.stderr)
        return 1
    print(f"{args.check}: as specified")
    return 0


if __name__ == "__main__":
    sys.exit(main())
