#!/usr/bin/env python3
"""The playground page in headless Chromium, driven over the DevTools protocol.

browser_test.py PAGE_DIR SNAPSHOT_TOOL FORM_TOOL

Opens the page and checks that the canvas shows exactly what fmbtn-snapshot renders for the
same form, that a change made in the property panel changes the face (again as the snapshot
tool renders the new form), that a press on the canvas shows the pressed colour and a click
raises OnClick, that the form text downloads and loads back, and that bad input gets a
message and changes nothing. Exits 77 (skipped) only when the browser cannot start.
"""
import base64
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

SKIP = 77
CHROMIUM_FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--remote-debugging-port=0", "about:blank"]


# ---- A WebSocket client, just enough for the DevTools protocol ------------------------------

class WebSocket:
    def __init__(self, url):
        match = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        host, port, path = match.group(1), int(match.group(2)), match.group(3)
        self.sock = socket.create_connection((host, port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        response = b""
        while b"\r\n\r\n" not in response:
            response += self.sock.recv(1)
        if b" 101 " not in response.split(b"\r\n")[0]:
            raise RuntimeError(f"WebSocket handshake refused: {response[:80]!r}")

    def send(self, text):
        data = text.encode()
        header = bytes([0x81])
        if len(data) < 126:
            header += bytes([0x80 | len(data)])
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        mask = os.urandom(4)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _exact(self, count):
        data = b""
        while len(data) < count:
            chunk = self.sock.recv(count - len(data))
            if not chunk:
                raise RuntimeError("the browser closed the connection")
            data += chunk
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._exact(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._exact(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._exact(8))[0]
            payload = self._exact(length)
            if first & 0x0F == 0x8:
                raise RuntimeError("the browser closed the connection")
            message += payload
            if first & 0x80:
                return message.decode()


class Page:
    """One browser tab: commands, JavaScript evaluation, and waiting for a condition."""

    def __init__(self, ws_url):
        self.ws = WebSocket(ws_url)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            reply = json.loads(self.ws.receive())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply["result"]

    def js(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, what, seconds=60):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.js(expression)
            if value:
                return value
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")


# ---- Pictures ---------------------------------------------------------------------------------

def read_png(path):
    """(width, height, [0xRRGGBB...]) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: unsupported PNG"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    pixels = [(r[x * channels] << 16) | (r[x * channels + 1] << 8) | r[x * channels + 2]
              for r in rows for x in range(width)]
    return width, height, pixels


def write_png(path, width, height, pixels):
    rows = b"".join(b"\0" + b"".join(struct.pack(">I", p)[1:] for p in pixels[y * width:(y + 1) * width])
                    for y in range(height))
    chunk = lambda kind, body: (struct.pack(">I", len(body)) + kind + body +
                                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def canvas_pixels(page):
    """(width, height, [0xRRGGBB...]) of the page's canvas."""
    encoded = page.js("""(() => {
        const c = document.getElementById('form-canvas');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let s = '';
        for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
        return [c.width, c.height, btoa(s)];
    })()""")
    width, height, rgb = encoded[0], encoded[1], base64.b64decode(encoded[2])
    return width, height, [(rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2] for i in range(0, len(rgb), 3)]


class Checks:
    def __init__(self, page, work, snapshot_tool, form_tool, failures):
        self.page, self.work, self.failures = page, work, failures
        self.snapshot_tool, self.form_tool = snapshot_tool, form_tool
        self.passed, self.failed = 0, 0

    def check(self, name, condition, detail=""):
        if condition:
            self.passed += 1
            print(f"ok: {name}")
        else:
            self.failed += 1
            print(f"FAILED: {name} {detail}")

    def form_text(self):
        return self.page.js("Module.formText()")

    def message(self):
        return self.page.js("document.getElementById('message').hidden ? '' : "
                            "document.getElementById('message').textContent")

    def snapshot_of(self, text, name):
        form = os.path.join(self.work, f"{name}.dfm")
        with open(form, "w") as f:
            f.write(text)
        png = os.path.join(self.work, f"{name}.png")
        subprocess.run([self.snapshot_tool, form, png], check=True)
        return read_png(png)

    def wait_for_face(self, expected, what):
        """Waits until the canvas holds `expected`; the page draws on its next frame."""
        deadline = time.time() + 10
        while True:
            actual = canvas_pixels(self.page)
            if actual == expected or time.time() > deadline:
                break
            time.sleep(0.05)
        differing = sum(a != b for a, b in zip(actual[2], expected[2])) if actual[:2] == expected[:2] else -1
        detail = f"(canvas {actual[0]}x{actual[1]}, snapshot {expected[0]}x{expected[1]}, {differing} pixels differ"
        if actual != expected:
            # The two pictures, for a person to compare.
            os.makedirs(self.failures, exist_ok=True)
            name = re.sub(r"\W+", "-", what)
            write_png(os.path.join(self.failures, f"{name}.canvas.png"), *actual)
            write_png(os.path.join(self.failures, f"{name}.snapshot.png"), *expected)
            detail += f"; pictures in {self.failures}"
        self.check(what, actual == expected, detail + ")")
        return actual

    def set_in_panel(self, name, selector, value):
        """Sets a control in the panel's row for `name` as a person would, and fires its change."""
        return self.page.js(f"""(() => {{
            const control = document.querySelector('tr[data-name="{name}"] {selector}');
            if (!control) return false;
            control.value = {json.dumps(value)};
            control.dispatchEvent(new Event('input'));
            control.dispatchEvent(new Event('change'));
            return true;
        }})()""")

    def pointer(self, kind, x, y):
        """A real mouse event at canvas pixel (x, y)."""
        box = self.page.js("""(() => { const c = document.getElementById('form-canvas');
            const b = c.getBoundingClientRect(); return [b.left, b.top, b.width / c.width]; })()""")
        self.page.call("Input.dispatchMouseEvent", type=kind, x=box[0] + (x + 0.5) * box[2],
                       y=box[1] + (y + 0.5) * box[2], button="left", clickCount=1,
                       buttons=1 if kind == "mousePressed" else 0)


def run(checks, url, downloads):
    page = checks.page
    page.call("Page.enable")
    page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    page.call("Page.navigate", url=url)
    page.wait_for("typeof Module !== 'undefined' && !!Module.formText && "
                  "document.querySelectorAll('#properties tr').length > 0", "the page to start")

    # The default face, pixel for pixel as the snapshot tool renders the same form.
    default_text = checks.form_text()
    checks.check("the page starts on a form with one TFMBtn", "TFMBtn" in default_text, default_text)
    checks.wait_for_face(checks.snapshot_of(default_text, "default"), "canvas shows the default face")

    # The panel is made from the published-property table: every kind has its control.
    kinds = page.js("[...document.querySelectorAll('#properties tr')].map(r => r.dataset.kind)")
    for kind in ("integer", "colour", "bool", "enum", "set", "float", "string", "picture"):
        checks.check(f"the panel has {kind} properties", kind in kinds, str(sorted(set(kinds))))
    checks.check("the panel lists the button's own properties",
                 page.js("!!document.querySelector('tr[data-name=\"FmTextRatAng_Deg\"] input[type=range]')"))

    # A change in the panel: the face follows, and the stored text says so.
    checks.check("panel sets FmBKUpColor", checks.set_in_panel("FmBKUpColor", "select", "clYellow"))
    text = checks.form_text()
    checks.check("form text stores FmBKUpColor", "FmBKUpColor = clYellow" in text, text)
    checks.check("the changed colour shows in the panel's picker",
                 page.js("document.querySelector('tr[data-name=\"FmBKUpColor\"] input[type=color]').value")
                 == "#ffff00")
    changed = checks.wait_for_face(checks.snapshot_of(text, "yellow"), "canvas shows the changed face")
    yellow = sum(p == 0xFFFF00 for p in changed[2])
    checks.check("the face is yellow now", yellow > 500, f"({yellow} yellow pixels)")
    checks.check("panel sets the caption", checks.set_in_panel("Caption", "input", "Press me"))
    checks.check("slider turns the caption", checks.set_in_panel("FmTextRatAng_Deg", "input[type=range]", "30"))
    text = checks.form_text()
    checks.check("form text stores the caption and angle",
                 "Caption = 'Press me'" in text and "FmTextRatAng_Deg = 30" in text, text)
    checks.wait_for_face(checks.snapshot_of(text, "turned"), "canvas shows the turned caption")
    # The browser's clock may round a short paint down to 0; the readout still says a time.
    checks.check("the page shows how long its last paint took",
                 page.wait_for(r"/^Last paint: \d+\.\d{3} ms$/.test(document.getElementById('paint-time').textContent)",
                               "the paint time", 10))

    # A press on the canvas shows the pressed colour; the release raises OnClick once.
    down = page.js("JSON.parse(Module.propertyTable()).find(e => e.name === 'FmBKDwnColor').value.rgb")
    down_rgb = int(down[1:], 16)
    width, height, _ = canvas_pixels(page)
    checks.pointer("mousePressed", 20, 12)
    page.wait_for(f"""(() => {{ const c = document.getElementById('form-canvas');
        const d = c.getContext('2d').getImageData(20, 12, 1, 1).data;
        return ((d[0] << 16) | (d[1] << 8) | d[2]) === {down_rgb}; }})()""", "the pressed colour", 10)
    pressed = canvas_pixels(page)
    count = sum(p == down_rgb for p in pressed[2])
    checks.check("press shows the pressed colour", count > 500, f"({count} pixels of {down})")
    checks.pointer("mouseReleased", 20, 12)
    checks.check("release raises OnClick", page.wait_for("Module.clicks() === 1", "OnClick", 10))
    released = canvas_pixels(page)
    checks.check("release shows the face again", sum(p == 0xFFFF00 for p in released[2]) > 500)

    # The form text downloads as a .dfm that the desktop tools read.
    text = checks.form_text()
    page.js("document.getElementById('download').click()")
    target = os.path.join(downloads, "Form1.dfm")
    deadline = time.time() + 10
    while not os.path.exists(target) and time.time() < deadline:
        time.sleep(0.05)
    downloaded = open(target).read() if os.path.exists(target) else ""
    checks.check("download gives the form text", downloaded == text, f"({len(downloaded)} bytes)")
    binary = os.path.join(checks.work, "downloaded.bin")
    converted = subprocess.run([checks.form_tool, target, binary], capture_output=True)
    checks.check("fmbtn-form reads the downloaded form", converted.returncode == 0, converted.stderr)

    # ... and loads back: an edited copy comes up in the page as it is.
    edited = downloaded.replace("Caption = 'Press me'", "Caption = 'Loaded'")
    upload = os.path.join(checks.work, "upload.dfm")
    with open(upload, "w") as f:
        f.write(edited)
    load_file(page, "#load-form", upload)
    page.wait_for("Module.formText().includes(\"Caption = 'Loaded'\")", "the loaded form", 10)
    checks.check("loaded form has no message", checks.message() == "")
    checks.check("loaded form's text is the file's", checks.form_text() == edited)
    checks.wait_for_face(checks.snapshot_of(edited, "loaded"), "canvas shows the loaded form")

    # Bad input: a message, and nothing else changes.
    before = checks.form_text()
    broken = os.path.join(checks.work, "broken.dfm")
    with open(broken, "w") as f:
        f.write("object Form1: TForm\n  ClientWidth = \n")
    load_file(page, "#load-form", broken)
    page.wait_for("!document.getElementById('message').hidden", "the message on a broken form", 10)
    checks.check("broken .dfm: a message", "cannot be loaded" in checks.message(), checks.message())
    checks.check("broken .dfm: form unchanged", checks.form_text() == before)

    not_bmp = os.path.join(checks.work, "picture.bmp")
    with open(not_bmp, "wb") as f:
        f.write(b"GIF89a not a bitmap at all")
    page.js("document.getElementById('message').hidden = true")
    load_file(page, "tr[data-name='FmPicture'] input[type=file]", not_bmp)
    page.wait_for("!document.getElementById('message').hidden", "the message on a non-BMP file", 10)
    checks.check("non-BMP picture: a message", "BMP" in checks.message(), checks.message())
    checks.check("non-BMP picture: form unchanged", checks.form_text() == before)

    # A value out of the type's range, not a number, a size the page does not show, a name
    # the form cannot be stored with: each is refused as a whole.
    for name, value in (("FmGapH", "99999999999"), ("FmGapH", "12abc"), ("Width", "30000"), ("Name", "1 bad")):
        field = f"document.querySelector('tr[data-name=\"{name}\"] input')"
        shown = page.js(f"{field}.value")
        page.js("document.getElementById('message').hidden = true")
        checks.set_in_panel(name, "input", value)
        checks.check(f"{name} = {value}: a message", checks.message() != "", checks.message())
        checks.check(f"{name} = {value}: form unchanged", checks.form_text() == before)
        checks.check(f"{name} = {value}: the field shows the value again", page.js(f"{field}.value") == shown)


def load_file(page, selector, path):
    """Picks `path` in a file input, as a person would in the file dialog."""
    document = page.call("DOM.getDocument")
    node = page.call("DOM.querySelector", nodeId=document["root"]["nodeId"], selector=selector)
    page.call("DOM.setFileInputFiles", nodeId=node["nodeId"], files=[path])


def start_server(page_dir, serve):
    server = subprocess.Popen([sys.executable, serve, page_dir], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    match = re.search(r"(http://\S+)", line)
    if not match:
        server.kill()
        raise RuntimeError(f"the page server did not start: {line!r}")
    return server, match.group(1)


def start_browser(work):
    """The browser and the DevTools address of its tab, or None when it cannot start. Its
    profile and scratch files are kept in `work`, and it runs as a process group of its own,
    which stop_browser ends whole."""
    chromium = shutil.which("chromium")
    if not chromium:
        return None, "no chromium on this machine"
    profile = os.path.join(work, "profile")
    browser = subprocess.Popen([chromium, *CHROMIUM_FLAGS, f"--user-data-dir={profile}"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               env={**os.environ, "TMPDIR": work}, start_new_session=True)
    deadline = time.time() + 30
    while time.time() < deadline:
        line = browser.stderr.readline()
        match = re.search(r"DevTools listening on ws://([^/]+)/", line)
        if match:
            break
        if not line and browser.poll() is not None:
            stop_browser(browser)
            return None, f"chromium exited with {browser.returncode}"
    else:
        stop_browser(browser)
        return None, "chromium did not open its DevTools port"
    host = match.group(1)
    targets = json.load(urllib.request.urlopen(f"http://{host}/json/list", timeout=10))
    tab = next(t for t in targets if t["type"] == "page")
    return browser, tab["webSocketDebuggerUrl"]


def stop_browser(browser):
    """Ends the browser and every helper process it started, which otherwise go on writing
    into its profile while the profile is removed."""
    browser.terminate()
    try:
        browser.wait(timeout=10)
    except subprocess.TimeoutExpired:
        pass
    try:
        os.killpg(browser.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    browser.wait()
    deadline = time.time() + 10
    while time.time() < deadline:
        try:
            os.killpg(browser.pid, 0)
        except ProcessLookupError:
            return
        time.sleep(0.05)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: browser_test.py PAGE_DIR SNAPSHOT_TOOL FORM_TOOL")
    page_dir, snapshot_tool, form_tool = sys.argv[1:]
    if not os.path.isfile(os.path.join(page_dir, "playground.wasm")):
        print(f"FAILED: no page in {page_dir}: scripts/web --build-only builds it (scripts/test does)")
        return 1
    serve = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "serve")
    # Removing the folder fails, and so does the test, if a browser process still writes in it.
    with tempfile.TemporaryDirectory(prefix="fmbtn-browser-") as work:
        downloads = os.path.join(work, "downloads")
        os.mkdir(downloads)
        browser, ws_url = start_browser(work)
        if browser is None:
            print(f"SKIPPED: the browser cannot start here: {ws_url}")
            return SKIP
        server, url = start_server(page_dir, serve)
        try:
            failures = os.path.join(page_dir, "test-failures")
            shutil.rmtree(failures, ignore_errors=True)
            checks = Checks(Page(ws_url), work, snapshot_tool, form_tool, failures)
            try:
                run(checks, url, downloads)
            except (AssertionError, RuntimeError) as e:
                checks.check("the run went to its end", False, str(e))
        finally:
            server.terminate()
            server.wait()
            stop_browser(browser)
        print(f"{checks.passed} passed, {checks.failed} failed")
        return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
