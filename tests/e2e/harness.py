"""Drives real Windows programs under Wine, with real mouse and keyboard input, for the end-to-end tests.

Each test gets a fresh copy of the product folder and starts programs in it. Windows and controls are read
through kvprobe, input goes through xdotool to the display, and every wait is for a condition, within a time
limit. A failing test leaves a screenshot beside its product folder. Whatever the test started is ended
when it finishes: the tests run in a Wine prefix of their own, whose server is stopped.
"""

import json
import os
import shutil
import subprocess
import sys
import time
import traceback
import zipfile
from dataclasses import dataclass, field
from pathlib import Path

SOURCE = Path(os.environ.get("KAVEL_SOURCE", Path(__file__).resolve().parents[2]))
WINE_RUN = SOURCE / "scripts" / "wine-run"
# KAVEL_E2E_PREFIX lets a second run, on a display of its own, keep clear of the first one's programs.
PREFIX = Path(os.environ.get("KAVEL_E2E_PREFIX", SOURCE / "build" / "wine" / "e2e"))
# Reading the desktop takes well under a second; under load, a few.
PROBE_TIMEOUT = 30


class Timeout(AssertionError):
    pass


@dataclass
class Window:
    handle: int
    parent: int
    class_name: str
    text: str
    id: int
    visible: bool
    process: int
    rect: tuple
    items: list = field(default_factory=list)
    iconic: bool = False
    lines: int = 0  # of an edit field, as it wraps them
    foreground: bool = False
    captures: bool = False  # the mouse, for its thread

    @property
    def centre(self):
        left, top, right, bottom = self.rect
        return (left + right) // 2, (top + bottom) // 2


def wine_environment():
    environment = dict(os.environ)
    environment["KAVEL_WINEPREFIX"] = str(PREFIX)
    if not environment.get("DISPLAY"):
        recorded = SOURCE / "build" / "wine" / "display"
        if recorded.exists():
            environment["DISPLAY"] = recorded.read_text().strip()
    return environment


class Product:
    """A fresh product folder, the programs started in it, and the desktop they show."""

    def __init__(self, name, fresh_prefix=False):
        work = Path(os.environ.get("KAVEL_E2E_WORK", SOURCE / "build" / "e2e"))
        self.folder = work / name / "kavel"
        self.screenshot = work / name / "failure.png"
        shutil.rmtree(self.folder.parent, ignore_errors=True)
        if fresh_prefix:
            # A computer that has never seen Kavel: the prefix is made anew when it is first used, and the
            # test puts the product where a user would.
            self.prefix = PREFIX.with_name(f"e2e-{name}")
            for leftover in (self.prefix, self.prefix.with_name(self.prefix.name + ".making")):
                if leftover.is_dir():
                    shutil.rmtree(leftover)
                elif leftover.exists():
                    leftover.unlink()
            self.folder.mkdir(parents=True)
        else:
            self.prefix = PREFIX
            product = os.environ.get("KAVEL_PRODUCT")
            if product and Path(product).is_dir():
                shutil.copytree(product, self.folder)
            else:
                self.folder.mkdir(parents=True)
            for program in os.environ.get("KAVEL_E2E_PROGRAMS", "").split(os.pathsep):
                if program:
                    shutil.copy2(program, self.folder)
        self.environment = wine_environment()
        self.environment["KAVEL_WINEPREFIX"] = str(self.prefix)
        if not self.environment.get("DISPLAY"):
            raise RuntimeError("no display: run through CTest or scripts/test")
        self.started = []
        self.log = open(self.folder.parent / "wine.log", "wb")

    def drive_c(self):
        """The prefix's C: drive, made first if it is not there yet."""
        if not (self.prefix / ".kavel-ready").exists():
            subprocess.run([str(WINE_RUN), "cmd", "/c", "exit"], env=self.environment, stdin=subprocess.DEVNULL,
                           stdout=self.log, stderr=subprocess.STDOUT, timeout=240, check=True)
        return self.prefix / "drive_c"

    def unpack(self, archive, folder):
        """Unpacks the zip of the product into `folder` and runs the programs from the product's folder there."""
        folder.mkdir(parents=True, exist_ok=True)
        with zipfile.ZipFile(archive) as packed:
            packed.extractall(folder)
            top = {Path(name).parts[0] for name in packed.namelist()}
        assert len(top) == 1, f"the zip should hold one folder, not {sorted(top)}"
        self.folder = folder / top.pop()

    # Programs

    def start(self, program, *arguments):
        process = subprocess.Popen([str(WINE_RUN), program, *arguments], cwd=self.folder,
                                   env=self.environment, stdin=subprocess.DEVNULL,
                                   stdout=self.log, stderr=subprocess.STDOUT)
        self.started.append(process)
        return process

    def run(self, program, *arguments):
        """Runs a program to its end; its exit code."""
        return subprocess.run([str(WINE_RUN), program, *arguments], cwd=self.folder, env=self.environment,
                              stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT,
                              timeout=120).returncode

    def file(self, name):
        return self.folder / name

    # Reading the desktop

    def probe(self, *arguments):
        """What kvprobe prints. It goes through a file: Wine's own processes, started by the first program,
        keep any pipe open. A probe that hangs (Wine, now and then, when a program starts) is ended and run
        once more; what was running is written to the test's Wine log."""
        listing = self.folder.parent / "probe.json"
        for attempt in (1, 2):
            with open(listing, "wb") as output:
                probe = subprocess.Popen([str(WINE_RUN), os.environ["KAVEL_PROBE"], *arguments], env=self.environment,
                                         stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.DEVNULL)
                try:
                    probe.wait(timeout=PROBE_TIMEOUT)
                    return listing.read_bytes()
                except subprocess.TimeoutExpired:
                    self.note_hang(f"kvprobe {' '.join(arguments)}".strip(), attempt)
                    probe.kill()
                    probe.wait()
        raise Timeout(f"kvprobe hung twice, {PROBE_TIMEOUT} s each (see wine.log)")

    def note_hang(self, what, attempt):
        table = subprocess.run(["ps", "-eo", "pid,ppid,etime,stat,args"], capture_output=True, text=True).stdout
        lines = table.splitlines()
        wine = [line for line in lines[1:] if "wine" in line.lower() or ".exe" in line.lower()]
        listing = "\n".join(lines[:1] + wine)
        self.log.write(f"\n== {what} hung (attempt {attempt}); Wine's processes then:\n{listing}\n".encode())
        self.log.flush()
        print(f"{what} hung for {PROBE_TIMEOUT} s (attempt {attempt})", flush=True)

    def windows(self):
        windows = []
        for line in self.probe().decode("utf-8", "replace").splitlines():
            if line.startswith("{"):
                data = json.loads(line)
                windows.append(Window(data["handle"], data["parent"], data["class"], data["text"],
                                      data["id"], data["visible"], data["process"], tuple(data["rect"]),
                                      data["items"], data.get("iconic", False), data.get("lines", 0),
                                      data.get("foreground", False), data.get("captures", False)))
        return windows

    def resources(self, process):
        """What the Windows process `process` holds: its GDI objects, window-manager objects and kernel handles
        (-1 where they cannot be read), and the number of its windows."""
        output = self.probe("resources", str(process)).decode("utf-8", "replace")
        line = next(line for line in output.splitlines() if line.startswith("{"))
        held = json.loads(line)
        held["windows"] = sum(1 for window in self.windows() if window.process == process)
        return held

    def window(self, text=None, class_name=None):
        """The visible top-level window of that title or class, once it is there."""
        def found():
            for window in self.windows():
                if window.visible and window.parent == 0 and (text is None or window.text == text) and \
                        (class_name is None or window.class_name == class_name):
                    return window
            return None
        return wait_for(found, f"window {text or class_name!r}")

    def wait_gone(self, window):
        """Until the window no longer exists."""
        wait_for(lambda: all(w.handle != window.handle for w in self.windows()), f"window {window.text!r} to go")

    def control(self, window, control_id):
        for candidate in self.windows():
            if candidate.parent == window.handle and candidate.id == control_id:
                return candidate
        return None

    def wait_for_control(self, window, control_id, condition, what):
        def check():
            control = self.control(window, control_id)
            return control if control and condition(control) else None
        return wait_for(check, what)

    def send(self, window, what):
        """Sends `window` "close" (its close box), "cancel" (the system's order to drop the mouse capture, as
        when another window comes forward) or "minimise"; returns once the window has handled it."""
        assert self.run(os.environ["KAVEL_PROBE"], "send", str(window.handle), what) == 0

    # Input, as a person gives it

    def click(self, window, at=None, button=1, repeat=1):
        """Clicks the window's centre, or the point `at` (x, y) from its upper-left corner."""
        if at is None:
            x, y = window.centre
        else:
            x, y = window.rect[0] + at[0], window.rect[1] + at[1]
        xdotool("mousemove", "--sync", str(x), str(y))
        xdotool("click", "--repeat", str(repeat), "--delay", "80", str(button))

    def double_click(self, window, at=None):
        self.click(window, at, repeat=2)

    def right_click(self, window, at=None):
        self.click(window, at, button=3)

    def type(self, text):
        xdotool("type", "--delay", "30", text)

    def key(self, *keys):
        xdotool("key", "--delay", "30", *keys)

    # The end

    def snapshot(self, label):
        """A screenshot kept beside the product folder, to look at what a passing test saw."""
        return self.take_screenshot(self.screenshot.with_name(f"{label}.png"))

    def take_screenshot(self, shot=None):
        shot = shot or self.screenshot
        subprocess.run(["import", "-window", "root", str(shot)], env=self.environment,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        return shot

    def close(self):
        environment = dict(self.environment, WINEPREFIX=str(self.prefix))
        subprocess.run(["wineserver", "-k"], env=environment, capture_output=True, timeout=60)
        for process in self.started:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        subprocess.run(["wineserver", "-w"], env=environment, capture_output=True, timeout=60)
        self.log.close()
        if self.prefix != PREFIX:
            # Some 700 MB that other tests' explorers would otherwise walk through the working copy's drive.
            shutil.rmtree(self.prefix, ignore_errors=True)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], env=wine_environment(), check=True, capture_output=True, timeout=30)


def wait_for(condition, what, timeout=30.0):
    """The first true value of `condition`, asked again and again until `timeout` seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"gave up waiting for {what} after {timeout:.0f} s")
        time.sleep(0.2)


def main(tests, fresh_prefix=False):
    """Runs each test function `test_...(product)` of the calling file with a fresh product, and in a Wine
    prefix of its own made for it when `fresh_prefix` is set."""
    failed = 0
    for name, test in tests.items():
        if not name.startswith("test_") or not callable(test):
            continue
        product = Product(name, fresh_prefix)
        passed = False
        try:
            test(product)
            passed = True
            print(f"[  PASSED  ] {name}")
        except Exception:  # A failing test is told and the next one runs.
            failed += 1
            traceback.print_exc()
            print(f"[  FAILED  ] {name}; screenshot: {product.take_screenshot()}")
        finally:
            product.close()
        if passed:
            # A whole product per test fills the disk, and a full disk changes what the programs do.
            shutil.rmtree(product.folder, ignore_errors=True)
    sys.exit(1 if failed else 0)
