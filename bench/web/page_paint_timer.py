#!/usr/bin/env python3
"""page_paint_timer.py PAGE_DIR SNAPSHOT_TOOL [ROUNDS]: the default button's paint in the
designer page,
in headless Chromium driven as the browser test drives it.

Drops a button on the page's form with a click (the default button, 90 x 40 with the caption
"FmBtn": the face fmbtn_paint_bench paints), then times it through the page's
Module.timePaints: rounds of many paints in a row, since the browser's clock is coarse.
Two kinds of round take turns:
  render  the whole face into the button's buffer and its copy to the window: the work of
          fmbtn_paint_bench's BM_DefaultButton
  shown   the same, and each paint shown in the page's canvas as the message loop does after
          a paint (its pixels turned to RGBA and put into the canvas): work the native
          benchmark's headless window does not do
After every round no pixel of the face may be left as it was marked before the round, the
face must be the one the native build paints (fmbtn-snapshot's picture of the button alone on a
form of its size), and the canvas must hold it. Each round is timed twice: by the page's clock
around the paints alone (wall time), and by the CPU time of the page's main thread over the
whole call, as the browser's Performance.getMetrics reports it (ThreadTime; the call's marking,
reading back and protocol add about a millisecond to a round of half a second).
Prints, in microseconds per paint, the median and the range of the rounds of each kind:
  render WALL-MEDIAN WALL-MIN WALL-MAX CPU-MEDIAN CPU-MIN CPU-MAX
  shown  ...the same
Exits 1 with a message when the browser cannot start or a check fails.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser_test import Checks, Page, read_png, start_browser, start_server, stop_browser  # noqa: E402

ROUND_MS = 500  # the length of a round: far above the browser's clock's grain
MOST_PAINTS = 1000000  # the most a call of Module.timePaints takes

# The default button alone on a form of its size, for the native build's picture of the face.
DEFAULT_BUTTON_FORM = """\
object Form1: TForm
  ClientHeight = 40
  ClientWidth = 90
  Color = clBtnFace
  Font.Name = 'Tahoma'
  Font.Height = -11
  object FMBtn1: TFMBtn
    Width = 90
    Height = 40
  end
end
"""


def face_sum(pixels):
    """FNV-1a over red, green and blue of 0xRRGGBB pixels in order: the page's sum of a face."""
    total = 2166136261
    for pixel in pixels:
        for channel in (pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF):
            total = ((total ^ channel) * 16777619) & 0xFFFFFFFF
    return total


def native_face_sum(snapshot_tool, work):
    form = os.path.join(work, "default.dfm")
    with open(form, "w") as f:
        f.write(DEFAULT_BUTTON_FORM)
    png = os.path.join(work, "default.png")
    subprocess.run([snapshot_tool, form, png], check=True)
    width, height, pixels = read_png(png)
    if (width, height) != (90, 40):
        raise RuntimeError(f"the native picture of the default button is {width} x {height}")
    return face_sum(pixels)


# The page's sum of the face in the canvas, as face_sum sums it.
CANVAS_CHECKSUM = """(() => {
    const [l, t, r, b] = JSON.parse(Module.overlay()).selected[0];
    const d = document.getElementById('form-canvas').getContext('2d').getImageData(l, t, r - l, b - t).data;
    let sum = 2166136261;
    for (let i = 0; i < d.length; i += 4)
        for (let c = 0; c < 3; ++c) sum = Math.imul(sum ^ d[i + c], 16777619) >>> 0;
    return sum;
})()"""


def thread_time(page):
    """Seconds of CPU the page's main thread has used."""
    metrics = page.call("Performance.getMetrics")["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "ThreadTime")


def time_paints(checks, count, shown, native_sum):
    """Microseconds per paint of one round, wall and CPU, after its checks."""
    page = checks.page
    cpu_before = thread_time(page)
    result = json.loads(page.js(f"Module.timePaints({count}, {'true' if shown else 'false'})"))
    cpu = thread_time(page) - cpu_before
    if "error" in result:
        raise RuntimeError(f"timePaints: {result['error']}")
    if (result["width"], result["height"]) != (90, 40) or result["unpainted"] != 0:
        raise RuntimeError(f"the paints did not cover the 90 x 40 face: {result}")
    if result["checksum"] != native_sum:
        raise RuntimeError(f"the page painted another face than the native build ({result['checksum']} != {native_sum})")
    checks.settle()  # the page shows what is left to show on its next frame
    in_canvas = page.js(CANVAS_CHECKSUM)
    if in_canvas != result["checksum"]:
        raise RuntimeError(f"the canvas does not hold the painted face ({in_canvas} != {result['checksum']})")
    return result["milliseconds"] * 1000 / count, cpu * 1e6 / count


def measure(checks, url, rounds, native_sum):
    page = checks.page
    page.call("Page.enable")
    page.call("Performance.enable")
    page.call("Page.navigate", url=url)
    page.wait_for("typeof Module !== 'undefined' && !!Module.timePaints && "
                  "document.querySelectorAll('.tool[data-cls=\"TFMBtn\"]').length > 0", "the page to start")
    checks.pick("TFMBtn")
    checks.click(21, 13)
    if checks.selection() != ["FMBtn1"] or checks.bounds("FMBtn1") != (24, 16, 90, 40):
        raise RuntimeError(f"the default button is not dropped and selected: {checks.selection()} "
                           f"{checks.bounds('FMBtn1')}")
    # Untimed: the buffers sized, the font matched, the code compiled by the browser's top tier;
    # then the paints that fill a round, from a short one.
    counts = {}
    for shown in (False, True):
        time_paints(checks, 5000, shown, native_sum)
        per_paint = max(time_paints(checks, 5000, shown, native_sum)[0], ROUND_MS * 1000 / MOST_PAINTS)
        counts[shown] = max(1000, int(ROUND_MS * 1000 / per_paint))
    rounds_of = {False: [], True: []}
    for _ in range(rounds):
        for shown in (False, True):
            rounds_of[shown].append(time_paints(checks, counts[shown], shown, native_sum))
    for name, shown in (("render", False), ("shown", True)):
        figures = []
        for clock in (0, 1):
            times = [r[clock] for r in rounds_of[shown]]
            figures += [statistics.median(times), min(times), max(times)]
        print(name, " ".join(f"{f:.3f}" for f in figures))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: page_paint_timer.py PAGE_DIR SNAPSHOT_TOOL [ROUNDS]")
    page_dir, snapshot_tool = sys.argv[1:3]
    rounds = sys.argv[3] if len(sys.argv) == 4 else "9"
    if not rounds.isdigit() or not 1 <= int(rounds) <= 1000:
        sys.exit(f"page_paint_timer: the rounds must be a count from 1 to 1000, not {rounds!r}")
    if not os.path.isfile(os.path.join(page_dir, "designer.wasm")):
        sys.exit(f"page_paint_timer: no page in {page_dir}: scripts/web --build-only builds it")
    serve = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "serve")
    with tempfile.TemporaryDirectory(prefix="fmbtn-page-paint-") as work:
        try:
            native_sum = native_face_sum(snapshot_tool, work)
        except (OSError, subprocess.CalledProcessError, RuntimeError) as e:
            sys.exit(f"page_paint_timer: no native picture of the default button: {e}")
        browser, ws_url = start_browser(work)
        if browser is None:
            sys.exit(f"page_paint_timer: the browser cannot start: {ws_url}")
        server, url = start_server(page_dir, serve)
        try:
            measure(Checks(Page(ws_url), work, None, None, None), url, int(rounds), native_sum)
        except (AssertionError, RuntimeError) as e:
            sys.exit(f"page_paint_timer: {e}")
        finally:
            server.terminate()
            server.wait()
            stop_browser(browser)


if __name__ == "__main__":
    main()
