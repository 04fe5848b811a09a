"""Single pictures: the splash logos, the panel, the banner, obstacles for the screens, the
coin and the particle of the game-over burst."""

import heads
from svg import FONT, PALETTE, darker, doc, lighter, shadow_filter


def title(x, y, size, anchor="middle"):
    """The game's name in Clear Sans Bold, white with a soft shadow."""
    return (f'<text x="{x}" y="{y}" font-size="{size}" {FONT} text-anchor="{anchor}" fill="#ffffff" '
            f'filter="url(#title)" letter-spacing="{size * 0.01:.1f}">Zephyrline</text>')


def trail_path(w, h):
    """The string's wave across the splash, ending at the hero."""
    return (f'M{-0.05 * w:.0f} {0.62 * h:.0f} C{0.15 * w:.0f} {0.48 * h:.0f} {0.28 * w:.0f} {0.72 * h:.0f} '
            f'{0.45 * w:.0f} {0.60 * h:.0f} S{0.62 * w:.0f} {0.44 * h:.0f} {0.70 * w:.0f} {0.50 * h:.0f}')


def logo(w, h):
    """A splash of w x h: the backdrop gradient, the dot grid, the string with the hero and the
    name. Everything is placed relative to the picture's centre, so every size crops the same
    scene (the splash is scaled to cover the window)."""
    s = min(w / 1080, h / 1920) if w < h else h / 1920
    s = h / 1920
    cx = w / 2
    dots = ""
    pitch = 184 * s
    nx = int(w / pitch) + 2
    for r in range(11):
        for c in range(nx):
            x = cx + (c - nx // 2) * pitch
            y = 134 * s + r * pitch
            dots += f'<rect x="{x - 18 * s:.1f}" y="{y - 5 * s:.1f}" width="{36 * s:.1f}" height="{10 * s:.1f}" rx="{5 * s:.1f}"/>'
            dots += f'<rect x="{x - 5 * s:.1f}" y="{y - 18 * s:.1f}" width="{10 * s:.1f}" height="{36 * s:.1f}" rx="{5 * s:.1f}"/>'
    # The string: a wide soft band under a bright core, from the left edge to the hero.
    path = (f'M{cx - 620 * s:.1f} {1220 * s:.1f} C{cx - 380 * s:.1f} {1000 * s:.1f} {cx - 260 * s:.1f} {1330 * s:.1f} '
            f'{cx - 20 * s:.1f} {1160 * s:.1f} S{cx + 200 * s:.1f} {940 * s:.1f} {cx + 300 * s:.1f} {1010 * s:.1f}')
    hero = heads.head_parts(0)
    head = (f'<g transform="translate({cx + 300 * s - 88 * 2.2 * s:.1f} {1010 * s - 88 * 2.2 * s:.1f}) scale({2.2 * s:.3f})" '
            f'filter="url(#spin)">{"".join(hero)}</g>')
    walls = ""
    for x, top, bottom in ((-400, 0, 330), (60, 1480, 1920), (400, 0, 260), (400, 1400, 1920)):
        walls += (f'<rect x="{cx + x * s:.1f}" y="{top * s:.1f}" width="{46 * s:.1f}" height="{(bottom - top) * s:.1f}" '
                  f'rx="{10 * s:.1f}" fill="#ffffff" opacity="0.92" filter="url(#soft)"/>')
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{PALETTE["gr1"]}"/>'
            f'<stop offset="0.55" stop-color="{PALETTE["bg0"]}"/><stop offset="1" stop-color="{PALETTE["bg2"]}"/></linearGradient>'
            + shadow_filter("title", 6 * s, 8 * s, 0.35) + shadow_filter("spin", 3, 0, 0.35))
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<g fill="#ffffff" opacity="0.13">{dots}</g>{walls}'
            f'<path d="{path}" stroke="#fff3a0" stroke-width="{54 * s:.1f}" stroke-linecap="round" fill="none" opacity="0.35"/>'
            f'<path d="{path}" stroke="#ffd23f" stroke-width="{26 * s:.1f}" stroke-linecap="round" fill="none"/>'
            f'<path d="{path}" stroke="#ffffff" stroke-width="{8 * s:.1f}" stroke-linecap="round" fill="none" opacity="0.8"/>'
            f'{head}{title(cx, 620 * s, 190 * s)}'
            f'<text x="{cx}" y="{745 * s:.1f}" font-size="{60 * s:.1f}" {FONT} text-anchor="middle" fill="#ffffff" '
            f'opacity="0.85">hold · fly · release</text>')
    return doc(w, h, body, defs)


def vignette():
    """UI/bg6.png: a soft darkening towards the edges, stretched over a screen (540 x 960)."""
    defs = ('<radialGradient id="v" cx="0.5" cy="0.5" r="0.75"><stop offset="0.45" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#1a0630" stop-opacity="0.45"/></radialGradient>')
    return doc(540, 960, '<rect width="540" height="960" fill="url(#v)"/>', defs)


def panel():
    """UI/MIANBN.png: the white card of the dialogs, 880 x 1040, rounded, with a soft shadow."""
    defs = shadow_filter("card", 14, 14, 0.3)
    return doc(880, 1040, '<g filter="url(#card)"><rect x="30" y="24" width="820" height="976" rx="64" fill="#ffffff"/>'
                          f'<rect x="30" y="24" width="820" height="150" rx="64" fill="{PALETTE["cream"]}"/>'
                          '<rect x="30" y="110" width="820" height="64" fill="#ffffff"/></g>', defs)


def banner():
    """UI/NEW SCORE.png: a gold ribbon with the words."""
    g = PALETTE["gold"]
    body = (f'<g filter="url(#soft)">'
            f'<path d="M20 70 L110 70 L110 170 L20 170 L60 120 Z" fill="{darker(g, 0.25)}"/>'
            f'<path d="M760 70 L670 70 L670 170 L760 170 L720 120 Z" fill="{darker(g, 0.25)}"/>'
            f'<rect x="80" y="30" width="620" height="124" rx="30" fill="{g}"/>'
            f'<rect x="80" y="30" width="620" height="40" rx="20" fill="{lighter(g, 0.35)}" opacity="0.8"/>'
            f'<text x="390" y="124" font-size="82" {FONT} text-anchor="middle" fill="#ffffff" '
            f'stroke="{darker(g, 0.35)}" stroke-width="6" paint-order="stroke">NEW SCORE!</text></g>')
    return doc(780, 200, body, shadow_filter("soft", 5, 6, 0.3))


def wall(w, h):
    """UI/zangai1.png and zangai2.png: a wall and a bar as the round draws them, for the screens."""
    r = min(w, h) * 0.3
    return doc(w + 20, h + 20, f'<rect x="10" y="8" width="{w}" height="{h}" rx="{r:.0f}" fill="#ffffff" filter="url(#soft)"/>',
               shadow_filter("soft", 3, 3, 0.3))


def coin():
    g = PALETTE["gold"]
    star = heads.star_points(48, 47, 20, 9)
    return doc(96, 96, f'<g filter="url(#soft)"><circle cx="48" cy="46" r="40" fill="{darker(g, 0.2)}"/>'
                       f'<circle cx="46" cy="43" r="37" fill="{g}"/><circle cx="46" cy="43" r="27" fill="none" '
                       f'stroke="{darker(g, 0.12)}" stroke-width="4"/><polygon points="{star}" fill="#fff6c8"/>'
                       f'<ellipse cx="32" cy="26" rx="10" ry="5" transform="rotate(-35 32 26)" fill="#ffffff" opacity="0.6"/></g>',
               shadow_filter("soft", 3, 3, 0.3))


def particle():
    """effect/over/t2.png: the burst's particle (the whole 25 x 32 picture is its frame): a white
    drop, bright at the centre; the burst's colours tint it."""
    defs = ('<radialGradient id="g" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#fff"/>'
            '<stop offset="0.6" stop-color="#fff" stop-opacity="0.85"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>')
    return doc(25, 32, '<path d="M12.5 1 C16 9 23 14 23 21 A10.5 10.5 0 0 1 2 21 C2 14 9 9 12.5 1 Z" fill="url(#g)"/>', defs)


def pictures():
    out = {
        "logo/Default": logo(540, 960),
        "logo/Default@2x": logo(1080, 1920),
        "logo/Default-568h@2x": logo(1242, 1920),
        "logo/Default@2x~ipad": logo(1440, 1920),
        "UI/bg6": vignette(),
        "UI/MIANBN": panel(),
        "UI/NEW SCORE": banner(),
        "UI/zangai1": wall(60, 420),
        "UI/zangai2": wall(420, 60),
        "effect/coin/coin2": coin(),
        "effect/over/t2": particle(),
    }
    return out
