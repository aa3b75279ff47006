#!/usr/bin/env python3
"""Writes the characters that the window can show, for cutting its fonts.

Usage: window_characters.py OUTPUT SOURCE...

Every text that the window shows is written in its sources, so every
character outside ASCII in them is taken, with the whole of printable ASCII
(the counts' digits, the shapes' letters and the footer's Latin); a few more
glyphs than the window needs cost little, one missing would be a box.
"""
import sys


def main() -> None:
    output, *sources = sys.argv[1:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for source in sources:
        with open(source, encoding="utf-8") as f:
            chars.update(c for c in f.read() if ord(c) > 0x7F)
    with open(output, "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)) + "\n")


if __name__ == "__main__":
    main()
