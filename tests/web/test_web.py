"""The game's web page in headless Chromium: scripted sessions through the page's address, their
dumps read from the console, the profile across a reload, and the page's pictures against the
desktop program's. Run by scripts/test-web.sh; prints one line per check and "N passed, N failed"."""

import argparse
import json
import os
import shutil
import struct
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser, Server  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLOCK = "seed=1700000000&date=20260101"  # as scripts/screenshots.sh plays its sessions
SESSION_SECONDS = 240


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG file."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG file"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), path + ": only 8-bit RGB or RGBA is read"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if channels == 3:
            line = bytearray(b for px in range(width) for b in (*line[px * 3:px * 3 + 3], 255))
        rows.append(bytes(line))
    return width, height, rows


def picture_difference(a_path, b_path):
    """(mean absolute difference of the pixels' brightness, 0-255; share of pixels whose
    brightness differs by more than 48) of two pictures of the same size; None when the sizes
    differ. Brightness, not colour: the backdrop's four colours are equally bright, and which one
    a session shows is drawn from the C library's generator, whose numbers differ between the
    desktop's C library and the page's."""
    wa, ha, a = read_png(a_path)
    wb, hb, b = read_png(b_path)
    if (wa, ha) != (wb, hb):
        return None
    total, far = 0.0, 0
    for ra, rb in zip(a, b):
        for x in range(0, len(ra), 4):
            la = 0.299 * ra[x] + 0.587 * ra[x + 1] + 0.114 * ra[x + 2]
            lb = 0.299 * rb[x] + 0.587 * rb[x + 1] + 0.114 * rb[x + 2]
            total += abs(la - lb)
            far += abs(la - lb) > 48
    return total / (wa * ha), far / float(wa * ha)


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print("ok: " + what)
        else:
            self.failed += 1
            print("FAILED: " + what + (" (" + detail + ")" if detail else ""))
        return ok


def layer_types(dump):
    return [child.get("type") for child in dump.get("scene", {}).get("children", [])]


def find_type(node, name):
    if node.get("type") == name:
        return node
    for child in node.get("children", []):
        found = find_type(child, name)
        if found:
            return found
    return None


class Visit:
    """One opening of the page with a script; its dumps by name and the session's end line."""

    def __init__(self, browser, server, script, extra=""):
        self.browser = browser
        self.dumps = {}
        url = server.base + "zephyrline.html?" + CLOCK + "&script=tests/sessions/" + script + extra
        started = time.monotonic()
        browser.open(url)
        self.started_line = browser.wait_for_console(lambda k, t: t.startswith("zephyrline: started")
                                                     or "cannot start" in t, SESSION_SECONDS)
        self.ended_line = browser.wait_for_console(lambda k, t: t.startswith("zephyrline: session over")
                                                   or "cannot start" in t, SESSION_SECONDS)
        self.seconds = time.monotonic() - started
        for kind, text in browser.console:
            if text.startswith("zephyrline dump "):
                head, body = text.split("\n", 1)
                self.dumps[os.path.basename(head.split(" ", 2)[2])] = json.loads(body)
        self.timing = [t for k, t in browser.console if t.startswith("zephyrline: frames")]
        self.scenes = [t for k, t in browser.console if t.startswith("zephyrline: scene")
                       or t.startswith("zephyrline: the session's end")]
        # Whatever the session wrote is in IndexedDB before the page goes.
        browser.evaluate("new Promise(function (done) { Module.zlWhenSaved(done); })")

    def ok(self):
        return self.ended_line.endswith("exit status 0")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build-web"))
    parser.add_argument("--screenshots", default=os.path.join(ROOT, "docs", "screenshots"))
    parser.add_argument("--keep", action="store_true", help="keep the browsers' folders")
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="zephyrline-web-")
    server = Server(args.build, os.path.join(ROOT, "tests", "web"))
    checks = Checks()
    try:
        # A first start, a round to its end, then the page again on the same browser profile.
        profile_dir = os.path.join(work, "player")
        os.makedirs(profile_dir)
        browser = Browser(profile_dir)
        try:
            first = Visit(browser, server, "first-start.txt")
            checks.check(first.ok(), "a first start runs its script", first.ended_line)
            tutorial = first.dumps.get("tutorial.json", {})
            checks.check(find_type(tutorial.get("scene", {}), "helpGameLayer") is not None,
                         "the first start shows the tutorial", str(layer_types(tutorial)))
            home = first.dumps.get("home.json", {})
            checks.check(find_type(home.get("scene", {}), "homeLayer") is not None,
                         "its OK button leads to the home screen", str(layer_types(home)))
            over = first.dumps.get("over.json", {})
            checks.check(over.get("gameState") == 2 and find_type(over.get("scene", {}), "homeLayer") is None,
                         "the round is played to its end", "game state %s, %s" % (over.get("gameState"),
                                                                                layer_types(over)))
            replayed = first.dumps.get("replayed.json", {})
            checks.check(replayed.get("gameState") == 0 and
                         find_type(replayed.get("scene", {}), "overLayer") is None and
                         find_type(replayed.get("scene", {}), "homeLayer") is not None,
                         "the game-over screen has been and the home screen is back",
                         "game state %s, %s" % (replayed.get("gameState"), layer_types(replayed)))
            profile = replayed.get("profile", {})
            checks.check(profile.get("playGameCount") == 1 and profile.get("xinshouguoguan") is True and
                         profile.get("allScore") == over.get("score") and
                         profile.get("maxScore", 0) == over.get("score"),
                         "the round is counted, its score kept and the tutorial passed",
                         "score %s, profile %s" % (over.get("score"), json.dumps(profile)))
            checks.check(len(first.timing) == 1, "the page times the round's frames", str(first.timing))
            for line in first.timing + first.scenes:
                print("  " + line)

            again = Visit(browser, server, "again.txt")
            later = again.dumps.get("again.json", {})
            checks.check(find_type(later.get("scene", {}), "homeLayer") is not None and
                         find_type(later.get("scene", {}), "helpGameLayer") is None,
                         "the page opened again shows the home screen, not the tutorial", str(layer_types(later)))
            kept = later.get("profile", {})
            for key in ("allScore", "maxScore", "playGameCount", "xinshouguoguan", "playGameTime"):
                checks.check(kept.get(key) == profile.get(key),
                             "the profile holds %s after the reload" % key,
                             "%s, before %s" % (kept.get(key), profile.get(key)))
        finally:
            browser.close()

        # The home screen and a round, each from a fresh player, as pictures against the desktop's.
        for name, script in (("home", "home.txt"), ("round", "round.txt")):
            folder = os.path.join(work, name)
            os.makedirs(folder)
            browser = Browser(folder)
            try:
                visit = Visit(browser, server, script)
                checks.check(visit.ok(), "the %s session runs its script" % name, visit.ended_line)
                shot = os.path.join(args.screenshots, "web-%s.png" % name)
                browser.screenshot(shot)
            finally:
                browser.close()
            desktop = os.path.join(args.screenshots, name + ".png")
            difference = picture_difference(shot, desktop)
            checks.check(difference is not None and difference[0] < 8.0 and difference[1] < 0.05,
                         "the page's %s looks as the desktop's (%s)" % (name, os.path.basename(shot)),
                         "mean brightness difference %.2f, pixels far off %.1f %%" % (difference[0], 100 * difference[1])
                         if difference else "sizes differ")
            if difference:
                print("  %s: mean brightness difference %.2f of 255, %.2f %% of pixels far off"
                      % (name, difference[0], 100 * difference[1]))
    finally:
        server.close()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print("kept " + work)
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
