"""Headless Chromium driven over its DevTools protocol on a pipe (no network port, no packages
beyond Python's own), and a small web server for the page under test, on 127.0.0.1 only."""

import base64
import fcntl
import http.server
import json
import os
import select
import shutil
import subprocess
import threading
import time


def find_chromium():
    """The browser: $CHROMIUM when set, else chromium (Debian's package) on PATH."""
    named = os.environ.get("CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("no chromium on PATH (Debian's package chromium); CHROMIUM names another")


class Browser:
    """One headless Chromium with one page. Console messages of the page are kept in order in
    `console` (each a (type, text) pair); `wait_for_console` reads until one matches."""

    def __init__(self, user_data_dir, width=540, height=960):
        flags = [
            "--headless=new",
            # WebGL on the CPU: SwiftShader through ANGLE (no GPU on a test machine).
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--no-first-run",
            "--no-default-browser-check",
            # The test machine reaches no outside address: nothing is fetched in the background.
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-default-apps",
            "--disable-extensions",
            # Frames and timers keep running in a page nobody looks at.
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            "--autoplay-policy=no-user-gesture-required",
            "--mute-audio",
            "--window-size=%d,%d" % (width, height),
            "--user-data-dir=" + user_data_dir,
            "--remote-debugging-pipe",
        ]
        # Chromium's sandbox cannot start as root; users are not root, so only then is it off.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def pipes_as_3_and_4():
            # Chromium reads fd 3 and writes fd 4. Moved out of the way first, since either pipe
            # may already sit on 3 or 4; dup2 leaves close-on-exec set when a number stays.
            high_r = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            high_w = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(high_r, 3)
            os.dup2(high_w, 4)
            os.set_inheritable(3, True)
            os.set_inheritable(4, True)

        self._log = open(os.path.join(user_data_dir, "chromium.log"), "wb")
        self._process = subprocess.Popen(
            [find_chromium()] + flags + ["about:blank"],
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log,
            preexec_fn=pipes_as_3_and_4, close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self.console = []
        self.errors = []
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self._session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.page("Runtime.enable")
        self.page("Page.enable")
        # The page's own size, as a phone's screen (the window's frame takes none of it).
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)

    # ---- the protocol ----

    def _send(self, method, params, session=None):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        return self._next_id

    def _read(self, deadline):
        while b"\0" not in self._buffer:
            if time.monotonic() > deadline:
                raise TimeoutError("no answer from chromium")
            if self._process.poll() is not None:
                raise RuntimeError("chromium ended (exit status %s)" % self._process.returncode)
            ready, _, _ = select.select([self._from_browser], [], [], max(0.0, min(1.0, deadline - time.monotonic())))
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium closed its pipe")
            self._buffer += chunk
        raw, self._buffer = self._buffer.split(b"\0", 1)
        message = json.loads(raw)
        if "method" in message:
            self._event(message)
        return message

    def _event(self, message):
        method, params = message["method"], message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.errors.append(details.get("exception", {}).get("description") or details.get("text"))

    def _call(self, method, params, session, timeout):
        wanted = self._send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self._read(deadline)
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def call(self, method, timeout=60, **params):
        """A browser-wide command."""
        return self._call(method, params, None, timeout)

    def page(self, method, timeout=60, **params):
        """A command to the page."""
        return self._call(method, params, self._session, timeout)

    # ---- what the tests do ----

    def open(self, url):
        """Loads the address in the page (a fresh start of the game)."""
        self.console = []
        self.errors = []
        self.page("Page.navigate", url=url)

    def wait_for_console(self, predicate, timeout):
        """Reads the page's messages until one (type, text) satisfies `predicate`; returns its
        text. Raises TimeoutError with the last messages when none does in time."""
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for kind, text in self.console[seen:]:
                if predicate(kind, text):
                    return text
            seen = len(self.console)
            try:
                self._read(deadline)
            except TimeoutError:
                tail = "\n".join("  %s: %s" % (k, t[:300]) for k, t in self.console[-15:])
                raise TimeoutError("nothing awaited on the page's console in %d s; its last lines:\n%s"
                                   % (timeout, tail))

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def screenshot(self, path):
        """The page as shown, as a PNG file."""
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except (RuntimeError, TimeoutError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        self._log.close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"})

    def log_message(self, *args):
        pass

    def translate_path(self, path):
        # "/tests/..." from the test folder, everything else from the build folder.
        clean = path.split("?", 1)[0].split("#", 1)[0]
        if clean.startswith("/tests/"):
            return os.path.join(self.server.tests_dir, clean[len("/tests/"):])
        return os.path.join(self.server.build_dir, clean.lstrip("/"))


class Server:
    """Serves the build folder at / and the test folder at /tests/ on 127.0.0.1 (a free port)."""

    def __init__(self, build_dir, tests_dir):
        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _QuietHandler)
        self._httpd.build_dir = os.path.abspath(build_dir)
        self._httpd.tests_dir = os.path.abspath(tests_dir)
        self.base = "http://127.0.0.1:%d/" % self._httpd.server_address[1]
        self._thread = threading.Thread(target=self._httpd.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._httpd.shutdown()
        self._httpd.server_close()
