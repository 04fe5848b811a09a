#!/usr/bin/env python3
"""Writes the generated SVG sources of the game's art into assets/ (run it after changing a
template here; the build renders the SVGs). Hand-written sources are left alone.

    tools/assetgen/art/make_art.py [ASSETS_DIR]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import background  # noqa: E402
import heads  # noqa: E402
import pictures  # noqa: E402
import skeletons  # noqa: E402
from svg import doc, write  # noqa: E402


def obstacles_svg():
    # One flat colour, so the sprite scales to any wall or bar without blur; the packer repeats
    # its edge pixels around it.
    return doc(16, 16, '<rect width="16" height="16" fill="#ffffff"/>')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets")
    root = os.path.abspath(root)
    role = "sheets/ROLE/rolePlist/ROLE"
    for n in range(22):
        write(root, f"{role}/ROLE{n}.svg", heads.head_svg(n))
        write(root, f"pictures/ROLE/w{n}.svg", heads.string_svg(n))
    write(root, f"{role}/obstacles.svg", obstacles_svg())
    for name, text in background.frames().items():
        write(root, f"sheets/UI/bgPlist/bg/{name}.svg", text)
    for path, text in pictures.pictures().items():
        write(root, f"pictures/{path}.svg", text)
    for path, text in skeletons.files().items():
        write(root, f"skeletons/{path}", text)


if __name__ == "__main__":
    main()
