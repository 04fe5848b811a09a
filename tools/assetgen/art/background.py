"""The background's frames "bg/1.png" to "bg/5.png": white, translucent, so they sit on any of
the four backdrop colours."""

import math

from svg import doc


def dot():
    # A rounded plus: its turning shows as the backdrop scrolls.
    return doc(44, 44, '<g opacity="0.16" fill="#ffffff">'
                       '<rect x="17" y="4" width="10" height="36" rx="5"/><rect x="4" y="17" width="36" height="10" rx="5"/></g>')


def ornament():
    # A soft disc with a ring: the static ornament beside the gaps of the dot grid.
    return doc(150, 150, '<circle cx="75" cy="75" r="58" fill="#ffffff" opacity="0.08"/>'
                         '<circle cx="75" cy="75" r="66" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.14"/>'
                         '<circle cx="75" cy="75" r="22" fill="#ffffff" opacity="0.12"/>')


def dashes(size, radius, count, length, width, opacity):
    c = size / 2
    out = ""
    for i in range(count):
        a = 360 * i / count
        out += (f'<rect x="{c - width / 2:.1f}" y="{c - radius - length / 2:.1f}" width="{width}" height="{length}" '
                f'rx="{width / 2:.1f}" transform="rotate({a:.2f} {c} {c})"/>')
    return f'<g fill="#ffffff" opacity="{opacity}">{out}</g>'


def ring_outer():
    return doc(300, 300, dashes(300, 136, 36, 18, 8, 0.16))


def ring_middle():
    c = 110
    arcs = ""
    for i in range(3):
        a0 = math.radians(i * 120 - 90)
        a1 = math.radians(i * 120 - 90 + 80)
        r = 92
        arcs += (f'<path d="M{c + r * math.cos(a0):.1f} {c + r * math.sin(a0):.1f} A{r} {r} 0 0 1 '
                 f'{c + r * math.cos(a1):.1f} {c + r * math.sin(a1):.1f}" stroke="#ffffff" stroke-width="12" '
                 f'stroke-linecap="round" fill="none"/>')
    return doc(220, 220, f'<g opacity="0.2">{arcs}</g>')


def ring_inner():
    return doc(130, 130, '<circle cx="65" cy="65" r="50" fill="none" stroke="#ffffff" stroke-width="10" '
                         'stroke-dasharray="20 14" stroke-linecap="round" opacity="0.22"/>'
                         '<circle cx="65" cy="65" r="16" fill="#ffffff" opacity="0.18"/>')


def frames():
    return {"1": dot(), "2": ornament(), "3": ring_outer(), "4": ring_middle(), "5": ring_inner()}
