"""Small helpers for writing the game's SVG sources: documents, shapes, the soft shadow."""

import os

PALETTE = {
    # The background's four colours and the backdrop's gradient colours.
    "bg0": "#007cca", "bg1": "#008a86", "bg2": "#8400b8", "bg3": "#981172",
    "gr0": "#31bdb4", "gr1": "#4caee0", "gr2": "#c770e3", "gr3": "#e871b4",
    "ink": "#2b2140", "white": "#ffffff", "gold": "#ffc93c", "cream": "#fff4d6",
}

FONT = "font-family=\"Clear Sans\" font-weight=\"bold\""


def doc(width, height, body, defs=""):
    """An SVG document of width x height px (design units) around `body`."""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        f"<defs>{shadow_filter()}{defs}</defs>\n{body}\n</svg>\n"
    )


def shadow_filter(name="soft", blur=3.0, dy=3.0, opacity=0.28):
    """The soft shadow every shape of the game carries: a blurred, offset, dark copy."""
    return (
        f'<filter id="{name}" x="-30%" y="-30%" width="160%" height="160%">'
        f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
        f'<feOffset dx="0" dy="{dy}" result="b"/>'
        f'<feComponentTransfer><feFuncA type="linear" slope="{opacity}"/></feComponentTransfer>'
        f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
    )


def glow_filter(name="glow", blur=3.0, opacity=0.3):
    """A shadow all around (no offset), for pictures that spin."""
    return shadow_filter(name, blur, 0.0, opacity)


def write(root, path, text):
    """Writes `text` to root/path, creating folders; leaves an identical file untouched."""
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    if os.path.exists(full):
        with open(full, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def mix(a, b, t):
    """The colour t of the way from a to b (both "#rrggbb")."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(pa, pb))


def darker(c, t=0.25):
    return mix(c, "#000000", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)
