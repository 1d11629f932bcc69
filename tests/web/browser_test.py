#!/usr/bin/env python3
"""The designer page in headless Chromium, driven over the DevTools protocol.

browser_test.py PAGE_DIR SNAPSHOT_TOOL FORM_TOOL

Designs a form as a person would: drops three buttons (by a click, by dragging a rectangle,
by Ctrl+C and Ctrl+V), moves one with the mouse and one with the keys, resizes one by a
handle, renames one (after a bad name and a duplicate), sets properties on two at once,
names an OnClick handler, undoes and redoes every step, deletes one and saves. The saved
text must be the expected form exactly, and the canvas with the grid and handles hidden
what fmbtn-snapshot renders for it, pixel for pixel. A press on a button at design time
changes nothing but the selection; a broken form is refused and the design stays. The paint
timer bench/page-paint uses refuses bad input, paints the whole face and handles waiting
input first. Exits 77
(skipped) only when the browser cannot start.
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

    def clear_message(self):
        self.page.js("document.getElementById('message').hidden = true")

    def selection(self):
        return self.page.js("JSON.parse(Module.selection())")

    def snapshot_of(self, text, name):
        form = os.path.join(self.work, f"{name}.dfm")
        with open(form, "w") as f:
            f.write(text)
        png = os.path.join(self.work, f"{name}.png")
        subprocess.run([self.snapshot_tool, form, png], check=True)
        return read_png(png)

    def compare_canvas(self, expected, what):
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

    def settle(self):
        """Lets the program handle the input sent so far: two of the page's frames."""
        self.page.js("new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")

    def mouse(self, kind, x, y, buttons):
        box = self.page.js("""(() => { const c = document.getElementById('form-canvas');
            const b = c.getBoundingClientRect(); return [b.left, b.top, b.width / c.width]; })()""")
        self.page.call("Input.dispatchMouseEvent", type=kind, x=box[0] + (x + 0.5) * box[2],
                       y=box[1] + (y + 0.5) * box[2], button="left", clickCount=1, buttons=buttons)

    def drag(self, x0, y0, x1, y1):
        """A press at canvas pixel (x0, y0), moves to (x1, y1) and the release there."""
        self.mouse("mouseMoved", x0, y0, 0)
        self.mouse("mousePressed", x0, y0, 1)
        self.settle()
        for step in (1, 2, 3):
            self.mouse("mouseMoved", x0 + (x1 - x0) * step // 3, y0 + (y1 - y0) * step // 3, 1)
        self.mouse("mouseReleased", x1, y1, 0)
        self.settle()

    def click(self, x, y):
        self.drag(x, y, x, y)

    KEYS = {"Shift": (16, 8), "Control": (17, 2), "Alt": (18, 1)}

    def key(self, key, code, vk, held=()):
        """A key pressed and released on the focused canvas, with `held` modifiers down."""
        modifiers = 0
        for name in held:
            modifiers |= self.KEYS[name][1]
            self.page.call("Input.dispatchKeyEvent", type="rawKeyDown", key=name, code=name + "Left",
                           windowsVirtualKeyCode=self.KEYS[name][0], modifiers=modifiers)
        self.page.call("Input.dispatchKeyEvent", type="rawKeyDown", key=key, code=code, windowsVirtualKeyCode=vk,
                       modifiers=modifiers)
        self.page.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=vk,
                       modifiers=modifiers)
        for name in reversed(held):
            modifiers &= ~self.KEYS[name][1]
            self.page.call("Input.dispatchKeyEvent", type="keyUp", key=name, code=name + "Left",
                           windowsVirtualKeyCode=self.KEYS[name][0], modifiers=modifiers)
        self.settle()

    def hold(self, name, down):
        self.page.call("Input.dispatchKeyEvent", type="rawKeyDown" if down else "keyUp", key=name,
                       code=name + "Left", windowsVirtualKeyCode=self.KEYS[name][0],
                       modifiers=self.KEYS[name][1] if down else 0)

    def pick(self, cls):
        return self.page.js(f"""(() => {{
            const tool = document.querySelector('.tool[data-cls="{cls}"]');
            if (!tool) return false;
            tool.click();
            return true;
        }})()""")

    def inspector_set(self, name, selector, value):
        """Sets the editor in the inspector's row for `name` as a person would, and fires its change."""
        return self.page.js(f"""(() => {{
            const control = document.querySelector('#properties tr[data-name="{name}"] {selector}');
            if (!control) return false;
            control.value = {json.dumps(value)};
            control.dispatchEvent(new Event('change'));
            return true;
        }})()""")

    def bounds(self, name):
        """Left, Top, Width, Height of `name` as the form text stores them."""
        text = self.form_text()
        block = re.search(rf"  object {name}: \w+\n((?:    .*\n)*?)  end\n", text)
        if not block:
            return None
        values = dict(re.findall(r"^    (Left|Top|Width|Height) = (-?\d+)$", block.group(1), re.M))
        return tuple(int(values.get(k, 0)) for k in ("Left", "Top", "Width", "Height"))


# The form the run below designs, as the page must save it: every line as the class library
# stores it, the handler's name kept though no code stands behind it.
EXPECTED_FORM = """\
object Form1: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 240
  Caption = 'Form1'
  ClientHeight = 240
  ClientWidth = 400
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Start: TFMBtn
    Left = 24
    Top = 16
    Width = 90
    Height = 40
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = []
    TabOrder = 0
    OnClick = StartClick
    FmTextRatCnt = True
    FmWidthOuter = 1
    FmWidthInner = 1
    FmEdgeColorTop = clSilver
    FmEdgeColorLeft = clSilver
    FmEdgeColorBottom = clGray
    FmEdgeColorRight = clGray
    FmGapV = 5
    FmGapH = 5
    FmCornerWidth = 1
    FmCornerColor = clGray
    Caption = 'Go'
    FmTextHeight = -11
    FmBKDwnColor = clBtnShadow
    FmBKUpColor = clYellow
  end
  object FMBtn2: TFMBtn
    Left = 154
    Top = 105
    Width = 134
    Height = 63
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = []
    TabOrder = 1
    FmTextRatCnt = True
    FmWidthOuter = 1
    FmWidthInner = 1
    FmEdgeColorTop = clSilver
    FmEdgeColorLeft = clSilver
    FmEdgeColorBottom = clGray
    FmEdgeColorRight = clGray
    FmGapV = 5
    FmGapH = 5
    FmCornerWidth = 1
    FmCornerColor = clGray
    Caption = 'Go'
    FmTextHeight = -11
    FmBKDwnColor = clBtnShadow
    FmBKUpColor = clYellow
  end
end
"""


def run(checks, url, downloads):
    page = checks.page
    page.call("Page.enable")
    page.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
    # Ctrl+C and Ctrl+V go through the system's clipboard, as a person's would.
    page.call("Browser.grantPermissions", origin=url.rstrip("/"),
              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    page.call("Page.navigate", url=url)
    page.wait_for("typeof Module !== 'undefined' && !!Module.formText && "
                  "document.querySelectorAll('.tool[data-cls=\"TFMBtn\"]').length > 0", "the page to start")

    # The palette is what the control's Register put there.
    pages = page.js("[...document.querySelectorAll('#pages h3')].map(h => h.textContent)")
    checks.check("the palette has the page Samples", pages == ["Samples"], str(pages))
    blank = checks.form_text()
    nothing_selected = page.js("Module.timePaints(1, false)")
    checks.check("timePaints needs a selected FMBtn", "Select one FMBtn" in nothing_selected, nothing_selected)
    texts = [blank]

    def step(what, condition, detail=""):
        """One change of the design: it holds, and the text view shows it."""
        text = checks.form_text()
        checks.check(what, condition, detail)
        checks.check(f"{what}: the text view follows",
                     page.js("document.getElementById('form-text').textContent") == text)
        texts.append(text)

    # Drops: by a click at the constructor's size, by dragging a rectangle.
    checks.pick("TFMBtn")
    checks.click(21, 13)
    step("a click drops FMBtn1 on the grid at 90 x 40", checks.bounds("FMBtn1") == (24, 16, 90, 40),
         str(checks.bounds("FMBtn1")))
    checks.check("the pointer is picked again", page.js("Module.pickedClass()") == "")
    # The paint timer of bench/page-paint: a bad count is refused; a paint covers the whole face.
    for count, answer in ((0, '"error":"The count of paints'), (1, '"width":90,"height":40,"unpainted":0,')):
        timed = page.js(f"Module.timePaints({count}, false)")
        checks.check(f"timePaints({count}) answers {answer}", answer in timed, timed)
    checks.pick("TFMBtn")
    checks.drag(150, 100, 261, 147)
    step("a dragged rectangle drops FMBtn2", checks.bounds("FMBtn2") == (152, 104, 112, 40),
         str(checks.bounds("FMBtn2")))

    # A press on a button at design time changes nothing but the selection: no pressed face.
    page.js("document.getElementById('show-grid').click()")
    checks.settle()
    before = canvas_pixels(page)
    checks.mouse("mouseMoved", 60, 30, 0)
    checks.mouse("mousePressed", 60, 30, 1)
    checks.settle()
    checks.check("a press at design time does not press the button", canvas_pixels(page) == before)
    checks.mouse("mouseReleased", 60, 30, 0)
    checks.settle()
    checks.check("the click selects FMBtn1", checks.selection() == ["FMBtn1"], str(checks.selection()))
    checks.check("the click changes nothing else", checks.form_text() == texts[-1])
    checks.check("the released button looks as before", canvas_pixels(page) == before)
    page.js("document.getElementById('show-grid').click()")

    # Copy and paste through the clipboard: a new button with a fresh name.
    checks.key("c", "KeyC", 67, ("Control",))
    checks.key("v", "KeyV", 86, ("Control",))
    page.wait_for("JSON.parse(Module.selection())[0] !== 'FMBtn1'", "the paste", 10)
    step("Ctrl+C, Ctrl+V paste FMBtn3 where FMBtn1 is", checks.bounds("FMBtn3") == (24, 16, 90, 40),
         checks.message() or str(checks.bounds("FMBtn3")))
    checks.check("the pasted button is selected", checks.selection() == ["FMBtn3"], str(checks.selection()))

    # Moves: with the mouse (on the grid), with the keyboard (by a pixel).
    checks.drag(30, 20, 30, 76)
    step("a drag moves FMBtn3 down to the grid", checks.bounds("FMBtn3") == (24, 72, 90, 40),
         str(checks.bounds("FMBtn3")))
    checks.click(200, 120)
    checks.key("ArrowRight", "ArrowRight", 39)
    checks.key("ArrowRight", "ArrowRight", 39)
    checks.key("ArrowDown", "ArrowDown", 40)
    texts.extend([None, None])  # the two first key presses are steps of their own
    step("arrow keys move FMBtn2 by a pixel each", checks.bounds("FMBtn2") == (154, 105, 112, 40),
         str(checks.bounds("FMBtn2")))

    # Resize by the bottom-right handle, snapped.
    checks.drag(266, 145, 290, 170)
    step("the handle resizes FMBtn2 to the grid", checks.bounds("FMBtn2") == (154, 105, 134, 63),
         str(checks.bounds("FMBtn2")))

    # Rename in the inspector: a bad name and a duplicate are refused and change nothing.
    checks.click(40, 30)
    for bad, why in (("1st", "not a valid"), ("FMBtn2", "already exists")):
        checks.clear_message()
        checks.inspector_set("Name", "input", bad)
        checks.check(f"the name {bad} is refused: {why}", why in checks.message(), checks.message())
        checks.check(f"the name {bad} changes nothing", checks.form_text() == texts[-1])
    checks.clear_message()
    checks.inspector_set("Name", "input", "Start")
    step("FMBtn1 is renamed Start", checks.bounds("Start") == (24, 16, 90, 40) and checks.message() == "",
         checks.message())

    # Two at once: Start and, with Shift, FMBtn2.
    checks.hold("Shift", True)
    checks.click(200, 150)
    checks.hold("Shift", False)
    checks.check("Shift+click adds FMBtn2", checks.selection() == ["Start", "FMBtn2"], str(checks.selection()))
    checks.check("the inspector shows what they share",
                 page.js("!document.querySelector('#properties tr[data-name=\"Name\"]') && "
                         "!!document.querySelector('#properties tr[data-name=\"FmBKUpColor\"]')"))
    checks.inspector_set("FmBKUpColor", "select", "clYellow")
    step("a colour for both", checks.form_text().count("FmBKUpColor = clYellow") == 2)
    checks.inspector_set("Caption", "input", "Go")
    step("a caption for both", checks.form_text().count("Caption = 'Go'") == 2)
    # Served cross-origin isolated, the page's clock has a grain of microseconds, not of a
    # tenth of a millisecond; a paint shorter than the grain reads as under one grain.
    checks.check("the page is served cross-origin isolated", page.js("crossOriginIsolated"))
    checks.check("the page shows how long the last paint took",
                 page.wait_for(r"/^Last paint: (under )?\d+\.\d{3} ms$/.test(document.getElementById('paint-time').textContent)",
                               "the paint time", 10))
    checks.check("the inspector shows the caption in bold",
                 page.js("document.querySelector('#properties tr[data-name=\"Caption\"]').classList.contains('stored')"))

    # An OnClick handler for Start, on the Events tab.
    checks.click(390, 230)
    checks.click(40, 30)
    page.js("document.getElementById('tab-events').click()")
    checks.inspector_set("OnClick", "input", "StartClick")
    step("OnClick names StartClick", "OnClick = StartClick" in checks.form_text(), checks.message())
    page.js("document.getElementById('tab-properties').click()")

    # Delete.
    checks.click(40, 90)
    checks.key("Delete", "Delete", 46)
    step("Delete removes FMBtn3", checks.bounds("FMBtn3") is None)

    # Undo everything, and redo it: each step comes back as it was.
    final = checks.form_text()
    undone = []
    for _ in range(len(texts) - 1):
        checks.key("z", "KeyZ", 90, ("Control",))
        undone.append(checks.form_text())
    expected_undo = list(reversed(texts[:-1]))
    same = all(e is None or e == u for e, u in zip(expected_undo, undone))
    checks.check("Ctrl+Z undoes every step back to the empty form", same and undone[-1] == blank)
    for _ in range(len(texts) - 1):
        checks.key("y", "KeyY", 89, ("Control",))
    checks.check("Ctrl+Y redoes every step", checks.form_text() == final)

    # Save: the text is the expected form, and the canvas is the snapshot tool's picture of it.
    checks.click(390, 230)  # the form: no handles
    page.js("document.getElementById('download').click()")
    target = os.path.join(downloads, "Form1.dfm")
    deadline = time.time() + 10
    while not os.path.exists(target) and time.time() < deadline:
        time.sleep(0.05)
    saved = open(target).read() if os.path.exists(target) else ""
    checks.check("the saved form is the expected text", saved == EXPECTED_FORM, "\n" + saved)
    page.js("document.getElementById('show-grid').click()")
    checks.compare_canvas(checks.snapshot_of(saved, "saved"), "the canvas without grid and handles is the saved form")
    page.js("document.getElementById('show-grid').click()")
    binary = os.path.join(checks.work, "saved.bin")
    converted = subprocess.run([checks.form_tool, target, binary], capture_output=True)
    checks.check("fmbtn-form reads the saved form", converted.returncode == 0, converted.stderr)

    # Load: a broken form is refused with its message and the design stays; a good one loads.
    broken = os.path.join(checks.work, "broken.dfm")
    with open(broken, "w") as f:
        f.write("object Form1: TForm\n  ClientWidth = \n")
    checks.clear_message()
    load_file(page, "#load-form", broken)
    page.wait_for("!document.getElementById('message').hidden", "the message on a broken form", 10)
    checks.check("broken .dfm: a message", "cannot be loaded" in checks.message(), checks.message())
    checks.check("broken .dfm: the design stays", checks.form_text() == saved)
    edited = saved.replace("Caption = 'Go'", "Caption = 'Loaded'", 1)
    upload = os.path.join(checks.work, "upload.dfm")
    with open(upload, "w") as f:
        f.write(edited)
    # The canvas reads the window's pixels through a view on the module's memory. A memory that
    # grows leaves that view detached: the paints after it must still reach the canvas.
    grown = page.js("""(() => {
        const before = Module.HEAPU8.buffer;
        Module._free(Module._malloc(before.byteLength));
        return Module.HEAPU8.buffer !== before;
    })()""")
    checks.check("a large allocation grows the module's memory", grown)
    checks.clear_message()
    load_file(page, "#load-form", upload)
    page.wait_for("Module.formText().includes(\"Caption = 'Loaded'\")", "the loaded form", 10)
    checks.check("a good .dfm loads as it is", checks.form_text() == edited and checks.message() == "")
    page.js("document.getElementById('show-grid').click()")
    checks.compare_canvas(checks.snapshot_of(edited, "loaded"), "after the memory grew, the canvas is the loaded form")
    page.js("document.getElementById('show-grid').click()")

    # The paint timer handles waiting input before it looks for the button: a Delete that has
    # not reached the program yet removes the button first, and the timer paints nothing.
    checks.click(40, 30)
    timed = page.js("""(() => {
        const window = Module.canvas.fmbtnWindow;
        Module._w32_canvas_input(window, 3, 0x2E, 0, 0);
        Module._w32_canvas_input(window, 4, 0x2E, 0, 0);
        return Module.timePaints(1, true);
    })()""")
    checks.check("timePaints after a waiting Delete finds no button", "Select one FMBtn" in timed and
                 checks.bounds("Start") is None, timed)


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
    if not os.path.isfile(os.path.join(page_dir, "designer.wasm")):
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
