"""The seven skeletons: their JSON (bones, slots, region attachments, animations) and the SVG of
every region. A region's picture is centred on its attachment's position."""

import json
import math

import heads
from svg import FONT, PALETTE, darker, doc, glow_filter, shadow_filter


def sparkle_points(cx, cy, r_out, r_in):
    return heads.star_points(cx, cy, r_out, r_in, 4, -90)


def keys_rotate(period, turns=1.0, steps=4):
    """A full turn (negative: clockwise) over `period` seconds, in `steps` linear keys."""
    return [{"time": round(period * i / steps, 4), "angle": round(-360 * turns * i / steps, 3)} for i in range(steps + 1)]


def region_svg(w, h, body, defs=""):
    return doc(w, h, body, defs)


def skeleton_json(bones, slots, skin, animations):
    return json.dumps({"skeleton": {"spine": "3.8"}, "bones": bones, "slots": slots, "skins": {"default": skin},
                       "animations": animations}, indent=1) + "\n"


# ---- effect/e: a turning sparkle of the background ---------------------------------------------

def effect_e():
    regions = {
        "glow": region_svg(180, 180, '<circle cx="90" cy="90" r="80" fill="#ffffff" opacity="0.5"/>'
                                     '<circle cx="90" cy="90" r="58" fill="#ffffff" opacity="0.6"/>'),
        "star": region_svg(150, 150, f'<polygon points="{sparkle_points(75, 75, 72, 18)}" fill="#ffffff"/>'),
    }
    bones = [{"name": "root"}, {"name": "spin", "parent": "root"}]
    slots = [{"name": "glow", "bone": "root", "attachment": "glow"}, {"name": "star", "bone": "spin", "attachment": "star"}]
    skin = {"glow": {"glow": {"width": 180, "height": 180}}, "star": {"star": {"width": 150, "height": 150}}}
    anim = {"e": {"bones": {
        "spin": {"rotate": keys_rotate(4.0, 0.5), "scale": [{"time": 0}, {"time": 2, "x": 1.25, "y": 1.25}, {"time": 4}]},
        "root": {"scale": [{"time": 0, "x": 0.9, "y": 0.9}, {"time": 2, "x": 1.15, "y": 1.15}, {"time": 4, "x": 0.9, "y": 0.9}]},
    }}}
    return skeleton_json(bones, slots, skin, anim), regions


# ---- effect/worm2 and worm3: wriggling worms of dots ---------------------------------------------

def worm(name, segments, spacing, amplitude, period, body_r, head_r):
    regions = {
        "body": region_svg(body_r * 2 + 4, body_r * 2 + 4, f'<circle cx="{body_r + 2}" cy="{body_r + 2}" r="{body_r}" fill="#ffffff"/>'),
        "head": region_svg(head_r * 2 + 4, head_r * 2 + 4,
                           f'<circle cx="{head_r + 2}" cy="{head_r + 2}" r="{head_r}" fill="#ffffff"/>'
                           f'<circle cx="{head_r + 2 + head_r * 0.35:.1f}" cy="{head_r + 2 - head_r * 0.25:.1f}" r="{head_r * 0.18:.1f}" fill="{PALETTE["ink"]}"/>'),
    }
    bones = [{"name": "root"}]
    slots = []
    skin = {}
    anim_bones = {}
    steps = 8
    for i in range(segments):
        b = f"seg{i}"
        bones.append({"name": b, "parent": "root", "x": -i * spacing})
        last = i == 0
        region = "head" if last else "body"
        size = (head_r if last else body_r * (1 - 0.06 * i)) * 2 + 4
        slots.insert(0, {"name": b, "bone": b, "attachment": region})  # the head drawn last
        skin[b] = {region: {"width": round(size, 2), "height": round(size, 2)}}
        phase = i * 0.75
        anim_bones[b] = {"translate": [
            {"time": round(period * k / steps, 4), "y": round(amplitude * math.sin(2 * math.pi * k / steps - phase), 2)}
            for k in range(steps + 1)]}
    return skeleton_json(bones, slots, skin, {name: {"bones": anim_bones}}), regions


# ---- effect/hand: the tutorial's hand ------------------------------------------------------------

def hand_svg():
    skin = "#ffffff"
    line = "#d9d4ef"
    body = (f'<g filter="url(#soft)">'
            f'<rect x="62" y="14" width="36" height="120" rx="18" fill="{skin}" stroke="{line}" stroke-width="4"/>'
            f'<rect x="40" y="96" width="110" height="96" rx="40" fill="{skin}" stroke="{line}" stroke-width="4"/>'
            f'<rect x="96" y="88" width="32" height="60" rx="16" fill="{skin}" stroke="{line}" stroke-width="4"/>'
            f'<rect x="122" y="98" width="30" height="56" rx="15" fill="{skin}" stroke="{line}" stroke-width="4"/>'
            f'<rect x="18" y="112" width="48" height="30" rx="15" transform="rotate(-28 42 127)" fill="{skin}" stroke="{line}" stroke-width="4"/>'
            f'<rect x="62" y="14" width="36" height="30" rx="15" fill="{PALETTE["gr3"]}" opacity="0.35"/>'
            f'</g>')
    return region_svg(170, 210, body, shadow_filter("soft", 5, 6, 0.3))


def effect_hand():
    regions = {
        "hand": hand_svg(),
        "ripple": region_svg(200, 200, '<circle cx="100" cy="100" r="88" fill="none" stroke="#ffffff" stroke-width="10"/>'),
    }
    bones = [{"name": "root"}, {"name": "ripple", "parent": "root", "y": 60}, {"name": "hand", "parent": "root"}]
    slots = [{"name": "ripple", "bone": "ripple", "attachment": "ripple"}, {"name": "hand", "bone": "hand", "attachment": "hand"}]
    # The fingertip (near the top of the picture) sits on the ripple's centre.
    skin = {"ripple": {"ripple": {"width": 200, "height": 200}}, "hand": {"hand": {"x": 8, "y": -20, "width": 170, "height": 210}}}
    hold = {"bones": {
        "hand": {"translate": [{"time": 0, "y": 20}, {"time": 0.2, "y": -6}, {"time": 1.0, "y": -6}],
                 "scale": [{"time": 0}, {"time": 0.2, "x": 0.94, "y": 0.94}, {"time": 1.0, "x": 0.94, "y": 0.94}]},
        "ripple": {"scale": [{"time": 0, "x": 0.3, "y": 0.3}, {"time": 0.2, "x": 0.45, "y": 0.45}, {"time": 1.0, "x": 1.3, "y": 1.3}]}},
        "slots": {"ripple": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 0.2, "color": "ffffffff"},
                                       {"time": 1.0, "color": "ffffff00"}]}}}
    song = {"bones": {
        "hand": {"translate": [{"time": 0, "y": -6}, {"time": 0.3, "y": 46}, {"time": 1.0, "y": 46}],
                 "scale": [{"time": 0, "x": 0.94, "y": 0.94}, {"time": 0.3}, {"time": 1.0}]}},
        "slots": {"ripple": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 1.0, "color": "ffffff00"}]}}}
    return skeleton_json(bones, slots, skin, {"hold": hold, "song": song}), regions


# ---- effect/Loading/loading: the revive wait's spinner ---------------------------------------------

def effect_loading():
    regions = {
        "dot": region_svg(52, 52, '<circle cx="26" cy="26" r="24" fill="#ffffff"/>'),
        "disc": region_svg(300, 300, f'<circle cx="150" cy="150" r="140" fill="{PALETTE["bg0"]}" opacity="0.55"/>'
                                     '<circle cx="150" cy="150" r="140" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.5"/>'),
        "challenge": region_svg(560, 110, f'<rect x="6" y="6" width="548" height="98" rx="49" fill="{PALETTE["gold"]}"/>'
                                          f'<text x="280" y="74" font-size="56" {FONT} text-anchor="middle" fill="#ffffff">CHALLENGE 14!</text>'),
    }
    bones = [{"name": "root"}, {"name": "spinner", "parent": "root"}, {"name": "banner", "parent": "root", "y": -230}]
    slots = [{"name": "disc", "bone": "root", "attachment": "disc"}]
    skin = {"disc": {"disc": {"width": 300, "height": 300}}}
    for i in range(8):
        a = math.radians(90 - i * 45)
        b = f"dot{i}"
        bones.append({"name": b, "parent": "spinner", "x": round(92 * math.cos(a), 2), "y": round(92 * math.sin(a), 2)})
        alpha = max(0x30, 0xff - i * 0x1c)
        slots.append({"name": b, "bone": b, "color": f"ffffff{alpha:02x}", "attachment": "dot"})
        size = round(52 * (1 - i * 0.06), 2)
        skin[b] = {"dot": {"width": size, "height": size}}
    slots.append({"name": "CHALLENGE 14!", "bone": "banner", "attachment": "challenge"})
    skin["CHALLENGE 14!"] = {"challenge": {"width": 560, "height": 110}}
    anim = {"animation": {"bones": {
        # Counter-clockwise angles go backwards: the dots chase each other clockwise.
        "spinner": {"rotate": [{"time": 0.15 * k, "angle": -45 * k} for k in range(9)]},
        "banner": {"scale": [{"time": 0}, {"time": 0.6, "x": 1.06, "y": 1.06}, {"time": 1.2}]}}}}
    return skeleton_json(bones, slots, skin, anim), regions


# ---- effect/juese1: head 21, the shining star ----------------------------------------------------

def head_region(body, extra_defs=""):
    return region_svg(heads.SIZE, heads.SIZE, f'<g filter="url(#spin)">{heads.scaled(body)}</g>',
                      glow_filter("spin", 3, 0.35) + extra_defs)


def effect_juese1():
    back, mid, front = heads.head_parts(21)
    regions = {
        "star": head_region(back + mid + front),
        "sparkle": region_svg(40, 40, f'<polygon points="{sparkle_points(20, 20, 19, 5)}" fill="#fffbd1"/>'),
        "halo": region_svg(200, 200, '<circle cx="100" cy="100" r="92" fill="#fff3a0" opacity="0.3"/>'),
    }
    bones = [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "orbit", "parent": "root"}]
    slots = [{"name": "halo", "bone": "root", "attachment": "halo", "color": "ffffffaa"}]
    skin = {"halo": {"halo": {"width": 200, "height": 200}}}
    for i in range(3):
        a = math.radians(90 + i * 120)
        b = f"sparkle{i}"
        bones.append({"name": b, "parent": "orbit", "x": round(84 * math.cos(a), 2), "y": round(84 * math.sin(a), 2)})
        slots.append({"name": b, "bone": b, "attachment": "sparkle"})
        skin[b] = {"sparkle": {"width": 40 - i * 6, "height": 40 - i * 6}}
    slots.append({"name": "star", "bone": "body", "attachment": "star"})
    skin["star"] = {"star": {"width": heads.SIZE, "height": heads.SIZE}}
    anim = {"animation": {"bones": {
        "body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.75, "angle": 10}, {"time": 2.25, "angle": -10}, {"time": 3, "angle": 0}],
                 "scale": [{"time": 0}, {"time": 1.5, "x": 1.06, "y": 1.06}, {"time": 3}]},
        "orbit": {"rotate": keys_rotate(3.0, 1.0, 6)},
        "root": {"scale": [{"time": 0}, {"time": 1.5, "x": 1.02, "y": 1.02}, {"time": 3}]}},
        "slots": {"halo": {"color": [{"time": 0, "color": "ffffff33"}, {"time": 1.5, "color": "ffffff99"},
                                     {"time": 3, "color": "ffffff33"}]}}}}
    return skeleton_json(bones, slots, skin, anim), regions


# ---- effect/juese2: head 20, flame hair that flickers --------------------------------------------

def effect_juese2():
    back, mid, front = heads.head_parts(20)
    regions = {
        "face": head_region(mid + front),
        "flame_a": head_region(heads.flame(sway=-1.0)),
        "flame_b": head_region(heads.flame(sway=1.0)),
    }
    base = 28 * heads.SCALE  # the flame's base lies above the face's centre
    bones = [{"name": "root"}, {"name": "flame", "parent": "root", "y": base}, {"name": "face", "parent": "root"}]
    slots = [{"name": "flame", "bone": "flame", "attachment": "flame_a"}, {"name": "face", "bone": "face", "attachment": "face"}]
    skin = {"flame": {"flame_a": {"y": -base, "width": heads.SIZE, "height": heads.SIZE},
                      "flame_b": {"y": -base, "width": heads.SIZE, "height": heads.SIZE}},
            "face": {"face": {"width": heads.SIZE, "height": heads.SIZE}}}
    anim = {"animation": {
        "bones": {"flame": {"scale": [{"time": 0}, {"time": 0.2, "x": 0.95, "y": 1.12}, {"time": 0.4, "x": 1.03, "y": 0.96},
                                      {"time": 0.6, "x": 0.97, "y": 1.1}, {"time": 0.8}]},
                  "face": {"translate": [{"time": 0}, {"time": 0.4, "y": 3}, {"time": 0.8}]}},
        "slots": {"flame": {"attachment": [{"time": 0, "name": "flame_a"}, {"time": 0.2, "name": "flame_b"},
                                           {"time": 0.4, "name": "flame_a"}, {"time": 0.6, "name": "flame_b"}]}}}}
    return skeleton_json(bones, slots, skin, anim), regions


SKELETONS = {
    # folder below assets/skeletons: (json name, page folder, maker)
    "effect/e": ("skeleton", "skeleton_e", effect_e),
    "effect/worm2": ("skeleton", "skeleton_worm2", lambda: worm("animation", 7, 34, 16, 2.0, 22, 28)),
    "effect/worm3": ("skeleton", "skeleton_worm3", lambda: worm("w3", 9, 40, 26, 2.6, 26, 32)),
    "effect/hand": ("skeleton", "skeleton_hand", effect_hand),
    "effect/Loading": ("loading", "loading", effect_loading),
    "effect/juese1": ("skeleton", "skeleton_juese1", effect_juese1),
    "effect/juese2": ("skeleton", "skeleton_juese2", effect_juese2),
}


def files():
    out = {}
    for folder, (name, page, make) in SKELETONS.items():
        text, regions = make()
        out[f"{folder}/{name}.json"] = text
        for region, svg in regions.items():
            out[f"{folder}/{page}/{region}.svg"] = svg
    return out
