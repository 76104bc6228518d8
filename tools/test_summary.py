#!/usr/bin/env python3
"""Adds up JUnit reports: a line per report, or with --line only the total
as "N passed, N failed[, N skipped]"."""
import sys
import xml.etree.ElementTree as ET


def count(path):
    passed = failed = skipped = 0
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError):
        return None
    for case in root.iter("testcase"):
        if case.find("failure") is not None or case.find("error") is not None:
            failed += 1
        elif case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped


def main(argv):
    line_only = "--line" in argv
    paths = [a for a in argv if a != "--line"]
    total = [0, 0, 0]
    for path in paths:
        counted = count(path)
        if counted is None:
            if not line_only:
                print(f"{path}: no report")
            continue
        total = [t + c for t, c in zip(total, counted)]
        if not line_only:
            name = path.rsplit("/", 1)[-1].removesuffix(".xml")
            print(f"  {name}: {counted[0]} passed, {counted[1]} failed, {counted[2]} skipped")
    if line_only:
        text = f"{total[0]} passed, {total[1]} failed"
        if total[2]:
            text += f", {total[2]} skipped"
        print(text)


if __name__ == "__main__":
    main(sys.argv[1:])
