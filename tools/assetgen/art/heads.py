"""The 22 hero heads ("ROLE/ROLE<n>.png") and their string textures ("ROLE/w<n>.png").

Every head is drawn from one template: a round face with a flat rim shade and a highlight, and a
set of features (ears, hat or horns, eyes, mouth, extras) in its own colours. The pieces are
functions, so heads 20 and 21 reuse them as the regions of their skeletons.
"""

import math

from svg import PALETTE, darker, doc, glow_filter, lighter, mix

INK = PALETTE["ink"]
SIZE = 208  # px of a head frame (design units); shown at 0.7 in a round
SCALE = 1.2  # the template is drawn for a 176 px frame and shown this much larger
CX, CY, R = 88, 88, 40  # the face circle, at the centre the head spins about


def face(color, cx=CX, cy=CY, r=R, shape="circle"):
    """The face: a darker rim below right, the colour, and a soft highlight."""
    rim = darker(color, 0.22)
    hi = lighter(color, 0.45)
    if shape == "square":
        return (
            f'<rect x="{cx - r}" y="{cy - r}" width="{2 * r}" height="{2 * r}" rx="18" fill="{rim}"/>'
            f'<rect x="{cx - r}" y="{cy - r}" width="{2 * r - 4}" height="{2 * r - 5}" rx="16" fill="{color}"/>'
            f'<rect x="{cx - r + 8}" y="{cy - r + 6}" width="{r * 0.7:.1f}" height="9" rx="4.5" fill="{hi}" opacity="0.7"/>'
        )
    return (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{rim}"/>'
        f'<circle cx="{cx - 2}" cy="{cy - 3}" r="{r - 3}" fill="{color}"/>'
        f'<ellipse cx="{cx - r * 0.38:.1f}" cy="{cy - r * 0.52:.1f}" rx="{r * 0.28:.1f}" ry="{r * 0.15:.1f}" '
        f'transform="rotate(-30 {cx - r * 0.38:.1f} {cy - r * 0.52:.1f})" fill="{hi}" opacity="0.75"/>'
    )


# ---- eyes ------------------------------------------------------------------------------------

def eyes_dots(dx=14, y=None, r=5.5, color=INK):
    y = CY - 6 if y is None else y
    return "".join(
        f'<circle cx="{CX + s * dx}" cy="{y}" r="{r}" fill="{color}"/>'
        f'<circle cx="{CX + s * dx + 1.8:.1f}" cy="{y - 2}" r="1.8" fill="#fff"/>' for s in (-1, 1))


def eyes_big(dx=15, y=None, r=10, iris=INK, look=1.5):
    y = CY - 6 if y is None else y
    out = ""
    for s in (-1, 1):
        x = CX + s * dx
        out += (f'<ellipse cx="{x}" cy="{y}" rx="{r * 0.85:.1f}" ry="{r}" fill="#fff"/>'
                f'<circle cx="{x + look}" cy="{y + 1.5}" r="{r * 0.52:.1f}" fill="{iris}"/>'
                f'<circle cx="{x + look + 2}" cy="{y - 1.5}" r="{r * 0.18:.1f}" fill="#fff"/>')
    return out


def eyes_happy(dx=14, y=None, w=7, color=INK):
    y = CY - 6 if y is None else y
    return "".join(
        f'<path d="M{CX + s * dx - w} {y + 3} Q{CX + s * dx} {y - 7} {CX + s * dx + w} {y + 3}" '
        f'stroke="{color}" stroke-width="4.5" stroke-linecap="round" fill="none"/>' for s in (-1, 1))


def eyes_sleepy(dx=14, y=None, color=INK):
    y = CY - 5 if y is None else y
    return "".join(
        f'<path d="M{CX + s * dx - 7} {y} Q{CX + s * dx} {y + 6} {CX + s * dx + 7} {y}" '
        f'stroke="{color}" stroke-width="4" stroke-linecap="round" fill="none"/>' for s in (-1, 1))


def eyes_angry(dx=14, y=None):
    y = CY - 5 if y is None else y
    out = eyes_dots(dx, y + 2, 5)
    for s in (-1, 1):
        x = CX + s * dx
        out += (f'<path d="M{x - s * 9} {y - 9} L{x + s * 7} {y - 4}" stroke="{INK}" stroke-width="4.5" '
                f'stroke-linecap="round"/>')
    return out


def eye_single(y=None, r=15, iris="#3a9d23"):
    y = CY - 6 if y is None else y
    return (f'<circle cx="{CX}" cy="{y}" r="{r}" fill="#fff"/>'
            f'<circle cx="{CX + 2}" cy="{y + 2}" r="{r * 0.55:.1f}" fill="{iris}"/>'
            f'<circle cx="{CX + 2}" cy="{y + 2}" r="{r * 0.3:.1f}" fill="{INK}"/>'
            f'<circle cx="{CX + 5}" cy="{y - 2}" r="2.5" fill="#fff"/>')


# ---- mouths ----------------------------------------------------------------------------------

def mouth_smile(y=None, w=12, color=INK):
    y = CY + 12 if y is None else y
    return (f'<path d="M{CX - w} {y} Q{CX} {y + w * 0.9:.1f} {CX + w} {y}" stroke="{color}" stroke-width="4.5" '
            f'stroke-linecap="round" fill="none"/>')


def mouth_grin(y=None, w=13):
    y = CY + 10 if y is None else y
    return (f'<path d="M{CX - w} {y} Q{CX} {y + 2} {CX + w} {y} Q{CX + w * 0.8:.1f} {y + 16} {CX} {y + 16} '
            f'Q{CX - w * 0.8:.1f} {y + 16} {CX - w} {y} Z" fill="{INK}"/>'
            f'<path d="M{CX - 6} {y + 11} Q{CX} {y + 7} {CX + 6} {y + 11} Q{CX} {y + 16} {CX - 6} {y + 11} Z" '
            f'fill="#ff6b8a"/>')


def mouth_o(y=None, r=5):
    y = CY + 16 if y is None else y
    return f'<ellipse cx="{CX}" cy="{y}" rx="{r}" ry="{r * 1.2:.1f}" fill="{INK}"/>'


def mouth_tongue(y=None):
    y = CY + 11 if y is None else y
    return mouth_smile(y, 11) + (f'<path d="M{CX + 1} {y + 8} q5 0 5 6 q0 5 -5 5 q-5 0 -5 -5 z" fill="#ff6b8a"/>')


def mouth_fangs(y=None):
    y = CY + 11 if y is None else y
    return (mouth_smile(y, 13)
            + f'<path d="M{CX - 8} {y + 4} l3 7 l3 -6 z M{CX + 8} {y + 4} l-3 7 l-3 -6 z" fill="#fff"/>')


def beak(color="#ffa51f", y=None):
    y = CY + 8 if y is None else y
    return (f'<path d="M{CX - 10} {y} Q{CX} {y - 5} {CX + 10} {y} Q{CX} {y + 14} {CX - 10} {y} Z" fill="{color}"/>'
            f'<path d="M{CX - 10} {y} Q{CX} {y + 3} {CX + 10} {y}" stroke="{darker(color)}" stroke-width="2" fill="none"/>')


# ---- extras ----------------------------------------------------------------------------------

def cheeks(color="#ff7aa2", dx=25, y=None, opacity=0.55):
    y = CY + 8 if y is None else y
    return "".join(f'<ellipse cx="{CX + s * dx}" cy="{y}" rx="7" ry="4.5" fill="{color}" opacity="{opacity}"/>'
                   for s in (-1, 1))


def muzzle(color, y=None, rx=20, ry=14):
    y = CY + 13 if y is None else y
    return f'<ellipse cx="{CX}" cy="{y}" rx="{rx}" ry="{ry}" fill="{color}"/>'


def nose(color=INK, y=None, w=5):
    y = CY + 6 if y is None else y
    return f'<ellipse cx="{CX}" cy="{y}" rx="{w}" ry="{w * 0.7:.1f}" fill="{color}"/>'


def whiskers(y=None):
    y = CY + 9 if y is None else y
    out = ""
    for s in (-1, 1):
        for dy in (-3, 3):
            out += (f'<path d="M{CX + s * 14} {y + dy * 0.4} L{CX + s * 30} {y + dy * 1.3}" stroke="{INK}" '
                    f'stroke-width="2" stroke-linecap="round" opacity="0.6"/>')
    return out


# ---- ears, hats, horns -------------------------------------------------------------------------

def ears_cat(color, inner="#ffb3c8"):
    out = ""
    for s in (-1, 1):
        bx = CX + s * 26
        out += (f'<path d="M{bx - 14} {CY - 24} L{bx + s * 6} {CY - 58} L{bx + 14} {CY - 24} Z" fill="{darker(color, 0.1)}" '
                f'stroke="{darker(color, 0.1)}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M{bx - 7} {CY - 28} L{bx + s * 5} {CY - 48} L{bx + 7} {CY - 28} Z" fill="{inner}" '
                f'stroke="{inner}" stroke-width="3" stroke-linejoin="round"/>')
    return out


def ears_bunny(color, inner="#ffb3c8"):
    out = ""
    for s in (-1, 1):
        x = CX + s * 17
        rot = s * 12
        out += (f'<g transform="rotate({rot} {x} {CY - 30})"><ellipse cx="{x}" cy="{CY - 52}" rx="11" ry="26" '
                f'fill="{darker(color, 0.08)}"/><ellipse cx="{x}" cy="{CY - 50}" rx="5.5" ry="19" fill="{inner}"/></g>')
    return out


def ears_round(color, inner, dx=32, dy=-30, r=14):
    return "".join(f'<circle cx="{CX + s * dx}" cy="{CY + dy}" r="{r}" fill="{color}"/>'
                   f'<circle cx="{CX + s * dx}" cy="{CY + dy}" r="{r * 0.55:.1f}" fill="{inner}"/>' for s in (-1, 1))


def ears_side(color, inner, r=13):
    return "".join(f'<circle cx="{CX + s * 42}" cy="{CY}" r="{r}" fill="{color}"/>'
                   f'<circle cx="{CX + s * 42}" cy="{CY}" r="{r * 0.55:.1f}" fill="{inner}"/>' for s in (-1, 1))


def horns_devil(color="#fff0d0"):
    out = ""
    for s in (-1, 1):
        x = CX + s * 22
        out += (f'<path d="M{x - 9} {CY - 30} Q{x + s * 2} {CY - 52} {x + s * 16} {CY - 62} '
                f'Q{x + s * 10} {CY - 40} {x + 9} {CY - 32} Z" fill="{color}"/>')
    return out


def horn_unicorn():
    return (f'<path d="M{CX - 9} {CY - 36} L{CX + 2} {CY - 78} L{CX + 11} {CY - 36} Z" fill="{PALETTE["gold"]}"/>'
            f'<path d="M{CX - 6} {CY - 48} L{CX + 9} {CY - 52} M{CX - 3} {CY - 62} L{CX + 7} {CY - 65}" '
            f'stroke="#e09a12" stroke-width="3" stroke-linecap="round"/>')


def mane(colors):
    out = ""
    for i, c in enumerate(colors):
        a = -150 + i * 22
        x = CX + math.cos(math.radians(a)) * 38
        y = CY + math.sin(math.radians(a)) * 38
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="12" fill="{c}"/>'
    return out


def crown():
    g = PALETTE["gold"]
    return (f'<path d="M{CX - 26} {CY - 30} L{CX - 30} {CY - 62} L{CX - 14} {CY - 46} L{CX} {CY - 68} '
            f'L{CX + 14} {CY - 46} L{CX + 30} {CY - 62} L{CX + 26} {CY - 30} Z" fill="{g}" stroke="{g}" '
            f'stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="{CX - 27}" y="{CY - 36}" width="54" height="9" rx="4" fill="#f0a800"/>'
            f'<circle cx="{CX}" cy="{CY - 50}" r="5" fill="#ff4f7b"/><circle cx="{CX - 16}" cy="{CY - 40}" r="3.5" fill="#3ad0ff"/>'
            f'<circle cx="{CX + 16}" cy="{CY - 40}" r="3.5" fill="#3ad0ff"/>')


def hat_wizard(color="#5b3cc4", star=PALETTE["gold"]):
    return (f'<path d="M{CX - 38} {CY - 28} Q{CX} {CY - 40} {CX + 38} {CY - 28} L{CX + 30} {CY - 22} '
            f'Q{CX} {CY - 32} {CX - 30} {CY - 22} Z" fill="{darker(color, 0.15)}"/>'
            f'<path d="M{CX - 28} {CY - 30} Q{CX + 4} {CY - 66} {CX + 26} {CY - 80} Q{CX + 20} {CY - 58} {CX + 28} {CY - 30} Z" '
            f'fill="{color}"/>'
            f'<path d="M{CX + 2} {CY - 58} l3 6 l7 1 l-5 5 l1 7 l-6 -3 l-6 3 l1 -7 l-5 -5 l7 -1 z" fill="{star}"/>')


def hat_party(color="#ff4f7b", stripe="#ffe14d"):
    return (f'<path d="M{CX - 20} {CY - 33} L{CX + 4} {CY - 80} L{CX + 24} {CY - 31} Q{CX + 2} {CY - 24} {CX - 20} {CY - 33} Z" '
            f'fill="{color}"/>'
            f'<path d="M{CX - 12} {CY - 52} L{CX + 16} {CY - 47} M{CX - 4} {CY - 70} L{CX + 10} {CY - 67}" stroke="{stripe}" '
            f'stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="{CX + 4}" cy="{CY - 80}" r="7" fill="{stripe}"/>')


def hat_beanie(color="#2fbf71", band="#1b8f52"):
    return (f'<path d="M{CX - 40} {CY - 14} Q{CX - 40} {CY - 58} {CX} {CY - 58} Q{CX + 40} {CY - 58} {CX + 40} {CY - 14} Z" '
            f'fill="{color}"/>'
            f'<rect x="{CX - 43}" y="{CY - 24}" width="86" height="15" rx="7" fill="{band}"/>'
            f'<circle cx="{CX}" cy="{CY - 62}" r="10" fill="{lighter(color, 0.5)}"/>')


def cap(color="#1f6fff"):
    return (f'<path d="M{CX - 39} {CY - 18} Q{CX - 38} {CY - 56} {CX} {CY - 56} Q{CX + 38} {CY - 56} {CX + 39} {CY - 18} Z" '
            f'fill="{color}"/>'
            f'<path d="M{CX + 12} {CY - 22} Q{CX + 40} {CY - 30} {CX + 60} {CY - 16} Q{CX + 40} {CY - 12} {CX + 12} {CY - 16} Z" '
            f'fill="{darker(color, 0.2)}"/>'
            f'<circle cx="{CX}" cy="{CY - 55}" r="4" fill="{darker(color, 0.2)}"/>')


def bandana(color="#e8322f", dots="#fff"):
    out = (f'<path d="M{CX - 40} {CY - 16} Q{CX - 40} {CY - 52} {CX} {CY - 52} Q{CX + 40} {CY - 52} {CX + 40} {CY - 16} '
           f'Q{CX} {CY - 30} {CX - 40} {CY - 16} Z" fill="{color}"/>'
           f'<path d="M{CX + 36} {CY - 24} l16 -8 l-4 14 z M{CX + 36} {CY - 20} l18 4 l-12 10 z" fill="{darker(color, 0.15)}"/>')
    for x, y in ((-20, -38), (0, -44), (20, -38), (-8, -30), (12, -30)):
        out += f'<circle cx="{CX + x}" cy="{CY + y}" r="2.5" fill="{dots}"/>'
    return out


def eye_patch():
    return (f'<path d="M{CX - 38} {CY - 22} L{CX + 38} {CY - 2}" stroke="{INK}" stroke-width="3"/>'
            f'<ellipse cx="{CX + 14}" cy="{CY - 6}" rx="10" ry="9" fill="{INK}"/>')


def mask_band(color="#e8322f"):
    return (f'<rect x="{CX - 42}" y="{CY - 17}" width="84" height="20" rx="6" fill="{color}"/>'
            f'<path d="M{CX + 38} {CY - 10} l18 -10 l-3 12 z M{CX + 38} {CY - 6} l16 8 l-13 4 z" fill="{darker(color, 0.15)}"/>')


def antenna(color, tip, x=CX, top=CY - 70):
    return (f'<path d="M{x} {CY - 36} L{x} {top + 8}" stroke="{color}" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="{x}" cy="{top}" r="8" fill="{tip}"/>')


def antennae(color, tip):
    out = ""
    for s in (-1, 1):
        out += (f'<path d="M{CX + s * 12} {CY - 34} Q{CX + s * 18} {CY - 56} {CX + s * 28} {CY - 62}" stroke="{color}" '
                f'stroke-width="5" stroke-linecap="round" fill="none"/>'
                f'<circle cx="{CX + s * 28}" cy="{CY - 62}" r="7" fill="{tip}"/>')
    return out


def frog_eyes(color):
    out = ""
    for s in (-1, 1):
        x = CX + s * 20
        out += (f'<circle cx="{x}" cy="{CY - 34}" r="16" fill="{darker(color, 0.1)}"/>'
                f'<circle cx="{x - 1}" cy="{CY - 36}" r="11" fill="#fff"/>'
                f'<circle cx="{x + 1}" cy="{CY - 35}" r="6" fill="{INK}"/><circle cx="{x + 3}" cy="{CY - 38}" r="2" fill="#fff"/>')
    return out


def spikes(color):
    out = ""
    for i, a in enumerate((-150, -120, -90, -60, -30)):
        x = CX + math.cos(math.radians(a)) * 38
        y = CY + math.sin(math.radians(a)) * 38
        tx = CX + math.cos(math.radians(a)) * 58
        ty = CY + math.sin(math.radians(a)) * 58
        px, py = -math.sin(math.radians(a)) * 10, math.cos(math.radians(a)) * 10
        out += (f'<path d="M{x - px:.1f} {y - py:.1f} L{tx:.1f} {ty:.1f} L{x + px:.1f} {y + py:.1f} Z" fill="{color}" '
                f'stroke="{color}" stroke-width="4" stroke-linejoin="round"/>')
    return out


def stem():
    return (f'<path d="M{CX - 4} {CY - 34} Q{CX - 6} {CY - 50} {CX + 4} {CY - 58} L{CX + 10} {CY - 52} '
            f'Q{CX + 4} {CY - 46} {CX + 6} {CY - 34} Z" fill="#4e8a2a"/>'
            f'<path d="M{CX + 6} {CY - 46} Q{CX + 24} {CY - 62} {CX + 32} {CY - 44} Q{CX + 18} {CY - 40} {CX + 6} {CY - 46} Z" '
            f'fill="#6cc23a"/>')


def pumpkin_face():
    return (f'<path d="M{CX - 22} {CY - 2} l8 -12 l8 12 z M{CX + 6} {CY - 2} l8 -12 l8 12 z" fill="#5a2a00"/>'
            f'<path d="M{CX - 22} {CY + 10} L{CX - 14} {CY + 14} L{CX - 8} {CY + 9} L{CX} {CY + 15} L{CX + 8} {CY + 9} '
            f'L{CX + 14} {CY + 14} L{CX + 22} {CY + 10} Q{CX} {CY + 34} {CX - 22} {CY + 10} Z" fill="#5a2a00"/>')


def pumpkin_ribs(color):
    d = darker(color, 0.18)
    return (f'<path d="M{CX - 14} {CY - 36} Q{CX - 30} {CY} {CX - 14} {CY + 36}" stroke="{d}" stroke-width="3" fill="none" opacity="0.6"/>'
            f'<path d="M{CX + 12} {CY - 36} Q{CX + 28} {CY} {CX + 12} {CY + 36}" stroke="{d}" stroke-width="3" fill="none" opacity="0.6"/>')


def helmet():
    return (f'<circle cx="{CX}" cy="{CY}" r="46" fill="#e9eef7"/><circle cx="{CX - 2}" cy="{CY - 3}" r="43" fill="#ffffff"/>'
            f'<rect x="{CX - 33}" y="{CY - 26}" width="66" height="48" rx="22" fill="#203a6b"/>'
            f'<path d="M{CX - 22} {CY - 16} Q{CX - 10} {CY - 22} {CX + 2} {CY - 20}" stroke="#8fd3ff" stroke-width="5" '
            f'stroke-linecap="round" fill="none" opacity="0.8"/>'
            f'<rect x="{CX - 48}" y="{CY - 8}" width="9" height="22" rx="4" fill="#ff6b3d"/>'
            f'<rect x="{CX + 39}" y="{CY - 8}" width="9" height="22" rx="4" fill="#ff6b3d"/>')


def visor_face():
    return (f'<circle cx="{CX - 11}" cy="{CY - 2}" r="4.5" fill="#8fd3ff"/><circle cx="{CX + 11}" cy="{CY - 2}" r="4.5" fill="#8fd3ff"/>'
            f'<path d="M{CX - 8} {CY + 9} Q{CX} {CY + 15} {CX + 8} {CY + 9}" stroke="#8fd3ff" stroke-width="3.5" '
            f'stroke-linecap="round" fill="none"/>')


def ghost_body():
    c = "#f4f1ff"
    return (f'<path d="M{CX - 40} {CY + 4} Q{CX - 40} {CY - 42} {CX} {CY - 42} Q{CX + 40} {CY - 42} {CX + 40} {CY + 4} '
            f'L{CX + 40} {CY + 38} Q{CX + 33} {CY + 30} {CX + 27} {CY + 38} Q{CX + 20} {CY + 46} {CX + 13} {CY + 38} '
            f'Q{CX + 6} {CY + 30} {CX} {CY + 38} Q{CX - 7} {CY + 46} {CX - 13} {CY + 38} Q{CX - 20} {CY + 30} {CX - 27} {CY + 38} '
            f'Q{CX - 33} {CY + 46} {CX - 40} {CY + 38} Z" fill="#c9c2ef"/>'
            f'<path d="M{CX - 37} {CY + 2} Q{CX - 37} {CY - 39} {CX - 1} {CY - 39} Q{CX + 35} {CY - 39} {CX + 35} {CY + 2} '
            f'L{CX + 35} {CY + 32} Q{CX + 30} {CY + 26} {CX + 25} {CY + 32} Q{CX + 19} {CY + 40} {CX + 13} {CY + 33} '
            f'Q{CX + 6} {CY + 26} {CX} {CY + 33} Q{CX - 7} {CY + 40} {CX - 13} {CY + 33} Q{CX - 20} {CY + 26} {CX - 27} {CY + 33} '
            f'Q{CX - 32} {CY + 40} {CX - 37} {CY + 33} Z" fill="{c}"/>')


def panda_patches():
    return "".join(f'<ellipse cx="{CX + s * 14}" cy="{CY - 4}" rx="11" ry="13" transform="rotate({s * -25} {CX + s * 14} {CY - 4})" '
                   f'fill="#2b2b3a"/>' for s in (-1, 1))


def penguin_face():
    return (f'<path d="M{CX - 30} {CY + 30} Q{CX - 36} {CY - 20} {CX - 14} {CY - 26} Q{CX} {CY - 14} {CX + 14} {CY - 26} '
            f'Q{CX + 36} {CY - 20} {CX + 30} {CY + 30} Q{CX} {CY + 46} {CX - 30} {CY + 30} Z" fill="#ffffff"/>')


def monkey_face(color):
    return (f'<path d="M{CX - 30} {CY + 6} Q{CX - 32} {CY - 24} {CX - 12} {CY - 22} Q{CX} {CY - 14} {CX + 12} {CY - 22} '
            f'Q{CX + 32} {CY - 24} {CX + 30} {CY + 6} Q{CX + 30} {CY + 36} {CX} {CY + 36} Q{CX - 30} {CY + 36} {CX - 30} {CY + 6} Z" '
            f'fill="{color}"/>')


def robot_bits():
    return (f'<rect x="{CX - 28}" y="{CY - 18}" width="56" height="26" rx="10" fill="#203a6b"/>'
            f'<circle cx="{CX - 13}" cy="{CY - 5}" r="6" fill="#5cf2ff"/><circle cx="{CX + 13}" cy="{CY - 5}" r="6" fill="#5cf2ff"/>'
            f'<rect x="{CX - 14}" y="{CY + 16}" width="28" height="8" rx="4" fill="#203a6b"/>'
            f'<path d="M{CX - 8} {CY + 16} v8 M{CX} {CY + 16} v8 M{CX + 8} {CY + 16} v8" stroke="#5cf2ff" stroke-width="2"/>'
            f'<rect x="{CX - 47}" y="{CY - 10}" width="9" height="20" rx="3" fill="#8d99ae"/>'
            f'<rect x="{CX + 38}" y="{CY - 10}" width="9" height="20" rx="3" fill="#8d99ae"/>')


def flame(colors=("#ff5a1f", "#ffb21f", "#fff07a"), sway=0.0):
    """Flame hair, three tongues; `sway` bends them (the animated head's frames)."""
    out = ""
    for i, (c, s) in enumerate(zip(colors, (1.0, 0.72, 0.45))):
        h = 52 * s
        w = 34 * s
        tip = sway * 10 * s
        base = CY - 28
        out += (f'<path d="M{CX - w} {base} Q{CX - w - 4} {base - h * 0.5:.1f} {CX - w * 0.3 + tip:.1f} {base - h * 0.75:.1f} '
                f'Q{CX - w * 0.25:.1f} {base - h * 0.4:.1f} {CX + tip * 1.4:.1f} {base - h:.1f} '
                f'Q{CX + w * 0.3:.1f} {base - h * 0.45:.1f} {CX + w * 0.45 + tip:.1f} {base - h * 0.7:.1f} '
                f'Q{CX + w + 6} {base - h * 0.35:.1f} {CX + w} {base} Z" fill="{c}"/>')
    return out


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


# ---- the 22 heads -----------------------------------------------------------------------------

def head_parts(n):
    """The layers of head n, back to front: (behind the face, the face, in front)."""
    if n == 0:  # Sunny: the free head, a cheerful ball with a sprout on top
        c = "#ffd23f"
        curl = (f'<path d="M{CX} {CY - 36} Q{CX - 1} {CY - 46} {CX + 2} {CY - 52}" stroke="#3f9e35" stroke-width="5" '
                f'stroke-linecap="round" fill="none"/>'
                f'<path d="M{CX + 2} {CY - 50} Q{CX - 14} {CY - 66} {CX - 24} {CY - 52} Q{CX - 10} {CY - 44} {CX + 2} {CY - 50} Z" fill="#5fd35f"/>'
                f'<path d="M{CX + 2} {CY - 52} Q{CX + 14} {CY - 70} {CX + 26} {CY - 58} Q{CX + 16} {CY - 46} {CX + 2} {CY - 52} Z" fill="#7be36b"/>')
        return curl, face(c), eyes_dots() + cheeks() + mouth_smile()
    if n == 1:  # Cat
        c = "#ff9f43"
        return ears_cat(c), face(c), eyes_big(look=0) + nose("#ff5c8a", CY + 5, 4) + mouth_smile(CY + 11, 7) + whiskers()
    if n == 2:  # Bunny
        c = "#ffc2dc"
        return ears_bunny(c), face(c), eyes_dots(r=6) + cheeks("#ff5c8a") + nose("#ff5c8a", CY + 6, 4) + mouth_o(CY + 15, 3.5)
    if n == 3:  # Bear
        c = "#b5793f"
        return ears_round(c, "#e6b98a"), face(c), eyes_dots() + muzzle("#e6c7a3") + nose(INK, CY + 8, 6) + mouth_smile(CY + 16, 6)
    if n == 4:  # Frog
        c = "#5fd35f"
        return frog_eyes(c), face(c), cheeks("#ff7aa2", 28, CY + 6) + mouth_smile(CY + 6, 22)
    if n == 5:  # Panda
        c = "#ffffff"
        return ears_round("#2b2b3a", "#2b2b3a"), face("#f3f3f7"), panda_patches() + eyes_dots(14, CY - 5, 4.5, "#fff") + nose(INK, CY + 9, 5) + mouth_smile(CY + 16, 6)
    if n == 6:  # Devil
        c = "#ff4d4d"
        return horns_devil(), face(c), eyes_angry() + mouth_fangs()
    if n == 7:  # Unicorn
        c = "#fff5fb"
        return mane(["#ff8fc7", "#ffb36b", "#ffe66b", "#7be3a0", "#6bc6ff", "#b58cff"]) + horn_unicorn(), face(c), eyes_happy() + cheeks() + mouth_smile(CY + 12, 8)
    if n == 8:  # Robot
        c = "#b8c4d6"
        return antenna("#8d99ae", "#ff4f7b"), face(c, shape="square"), robot_bits()
    if n == 9:  # Alien
        c = "#9be15d"
        return antennae("#6fb83a", "#ff4fd8"), face(c), eye_single() + mouth_smile(CY + 16, 8)
    if n == 10:  # Penguin
        c = "#2d3a63"
        return "", face(c), penguin_face() + eyes_dots(12, CY - 8, 5) + beak() + cheeks("#ff7aa2", 22, CY + 12)
    if n == 11:  # Pirate
        c = "#f2c49b"
        return "", face(c), bandana() + eye_patch() + eyes_dots(14, CY - 5, 5.5).split("/>", 2)[0] + "/>" + mouth_grin()
    if n == 12:  # King
        c = "#ffd9b3"
        return "", face(c), crown() + eyes_dots() + cheeks() + mouth_smile() + (
            f'<path d="M{CX - 12} {CY + 22} Q{CX} {CY + 30} {CX + 12} {CY + 22}" stroke="#8b5a2b" stroke-width="5" '
            f'stroke-linecap="round" fill="none"/>')
    if n == 13:  # Wizard
        c = "#b7e4ff"
        return "", face(c), hat_wizard() + eyes_sleepy() + (
            f'<path d="M{CX - 22} {CY + 10} Q{CX} {CY + 52} {CX + 22} {CY + 10} Q{CX} {CY + 20} {CX - 22} {CY + 10} Z" fill="#ffffff"/>')
    if n == 14:  # Ninja
        c = "#343a52"
        return "", face(c), mask_band() + (
            f'<rect x="{CX - 30}" y="{CY - 12}" width="60" height="18" rx="9" fill="#f2c49b"/>') + eyes_angry(13, CY - 5)
    if n == 15:  # Astronaut
        return "", helmet(), visor_face()
    if n == 16:  # Pumpkin
        c = "#ff8c1a"
        return stem(), face(c), pumpkin_ribs(c) + pumpkin_face()
    if n == 17:  # Ghost
        return "", ghost_body(), eyes_big(14, CY - 10, 9, "#5b3cc4", 0) + mouth_o(CY + 12, 5) + cheeks("#ff9fd0", 24, CY + 4)
    if n == 18:  # Dino
        c = "#2ec4b6"
        return spikes("#ffbe3d"), face(c), eyes_big(14, CY - 8, 8) + mouth_smile(CY + 12, 16) + (
            f'<circle cx="{CX - 6}" cy="{CY + 4}" r="2" fill="{darker(c, 0.4)}"/><circle cx="{CX + 6}" cy="{CY + 4}" r="2" fill="{darker(c, 0.4)}"/>')
    if n == 19:  # Monkey
        c = "#8b5a2b"
        return ears_side(c, "#f2c49b"), face(c), monkey_face("#f2c49b") + eyes_dots(12, CY - 6, 5) + mouth_smile(CY + 16, 10)
    if n == 20:  # Blaze: flame hair (animated as a skeleton)
        c = "#ffe08a"
        return flame(), face(c), eyes_happy() + cheeks("#ff7a45") + mouth_grin(CY + 9, 11)
    if n == 21:  # Star sprite: a shining star with orbiting sparkles (animated as a skeleton)
        c = "#ffd84d"
        star = (f'<polygon points="{star_points(CX, CY, 54, 28)}" fill="{darker(c, 0.15)}" stroke="{darker(c, 0.15)}" '
                f'stroke-width="8" stroke-linejoin="round"/>'
                f'<polygon points="{star_points(CX - 1, CY - 2, 51, 26)}" fill="{c}" stroke="{c}" stroke-width="6" stroke-linejoin="round"/>')
        return "", star, eyes_dots(10, CY - 2, 5) + cheeks("#ff7a45", 19, CY + 8) + mouth_smile(CY + 10, 6)
    raise ValueError(n)


NAMES = ["Sunny", "Cat", "Bunny", "Bear", "Frog", "Panda", "Devil", "Unicorn", "Robot", "Alien", "Penguin",
         "Pirate", "King", "Wizard", "Ninja", "Astronaut", "Pumpkin", "Ghost", "Dino", "Monkey", "Blaze", "Star"]

# Each head's two colours for its string: (edge, centre).
STRING_COLORS = [
    ("#ff9f1c", "#fff3a0"), ("#ff6b1a", "#ffd19a"), ("#ff5c8a", "#ffe0ee"), ("#7a4a1f", "#e6b98a"),
    ("#2f9e44", "#b6f5a0"), ("#2b2b3a", "#ffffff"), ("#c0122b", "#ff9a8a"), ("#b58cff", "#ffe0f5"),
    ("#5c6b80", "#5cf2ff"), ("#5aa02c", "#ff9ff0"), ("#1d2747", "#9ad7ff"), ("#a8201a", "#ffd6b0"),
    ("#e0a000", "#fff3b0"), ("#4a2ca3", "#ffe14d"), ("#1c1f2e", "#ff5a5a"), ("#ff6b3d", "#e9f4ff"),
    ("#d45f00", "#ffd45c"), ("#8a7fd6", "#ffffff"), ("#138a7e", "#ffd36b"), ("#5a3819", "#f2c49b"),
    ("#ff3d00", "#fff07a"), ("#ff9f00", "#fffbd1"),
]


def scaled(body):
    """The template's drawing (about the point (88, 88)) centred in the frame at SCALE."""
    return f'<g transform="translate({SIZE / 2} {SIZE / 2}) scale({SCALE}) translate({-CX} {-CY})">{body}</g>'


def head_svg(n):
    back, mid, front = head_parts(n)
    return doc(SIZE, SIZE, f'<g filter="url(#spin)">{scaled(back + mid + front)}</g>', glow_filter("spin", 3, 0.35))


def string_svg(n):
    """The string texture: across the ribbon (x) edge, centre, edge; along it (y) a fade from the
    edge colour at the old end to the centre colour at the hero."""
    edge, centre = STRING_COLORS[n]
    w, h = 32, 64
    body = (f'<linearGradient id="across" x1="0" x2="1" y1="0" y2="0">'
            f'<stop offset="0" stop-color="{edge}"/><stop offset="0.3" stop-color="{mix(edge, centre, 0.6)}"/>'
            f'<stop offset="0.5" stop-color="{centre}"/><stop offset="0.7" stop-color="{mix(edge, centre, 0.6)}"/>'
            f'<stop offset="1" stop-color="{edge}"/></linearGradient>'
            f'<linearGradient id="along" x1="0" x2="0" y1="0" y2="1">'
            f'<stop offset="0" stop-color="#fff" stop-opacity="0.35"/><stop offset="1" stop-color="#fff" stop-opacity="1"/></linearGradient>'
            f'<mask id="m"><rect width="{w}" height="{h}" fill="url(#along)"/></mask>')
    return doc(w, h, f'<rect width="{w}" height="{h}" fill="url(#across)" mask="url(#m)"/>'
                     f'<rect x="{w * 0.44:.1f}" width="{w * 0.12:.1f}" height="{h}" fill="#ffffff" opacity="0.55"/>', body)
