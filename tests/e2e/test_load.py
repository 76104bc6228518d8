"""Work under load: thousands of image requests and page calls at once are
served by a bounded set of workers, every answer right, the window answering."""
import os
import pathlib
import subprocess
import threading
import time
import zlib
import struct

from harness import wait_until


def app_pid(app) -> int:
    return int(wait_until(lambda: subprocess.run(
        ["pgrep", "-P", str(app.driver_process.pid)], capture_output=True,
        text=True).stdout.split(), 10, 0.1, "the app's process")[0])


class ThreadCount:
    """Samples the thread count of a process while a block runs."""

    def __init__(self, pid: int):
        self.pid = pid
        self.peak = 0
        self._stop = threading.Event()
        self._sampler = threading.Thread(target=self._sample)

    def now(self) -> int:
        return len(os.listdir(f"/proc/{self.pid}/task"))

    def _sample(self):
        while not self._stop.is_set():
            self.peak = max(self.peak, self.now())
            time.sleep(0.005)

    def __enter__(self):
        self.before = self.now()
        self._sampler.start()
        return self

    def __exit__(self, *exception):
        self._stop.set()
        self._sampler.join()


def png(width: int, height: int) -> bytes:
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + b"\x80\x40\x20" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# The pools' sizes (4 request workers, 8 call workers) and some room for the
# threads GLib and WebKit start on their own.
MAX_EXTRA_THREADS = 20


def test_five_thousand_local_images(launch, tmp_path):
    images = tmp_path / "img"
    images.mkdir()
    count = 5000
    for i in range(count):
        (images / f"{i}.png").write_bytes(png(1 + i % 7, 1 + i % 5))
    document = tmp_path / "images.md"
    document.write_text("# Images\n\n" + "".join(f"![{i}](img/{i}.png)\n" for i in range(count)))
    app = launch()
    app.wait_for_console("初始文件路径:", timeout=60)
    with ThreadCount(app_pid(app)) as threads:
        assert app.call("SetInitialFilePath", str(document))["ok"]
        app.reload_page()
        wait_until(lambda: app.script(
            "return document.querySelectorAll('.markdown-body img').length") == count, 60,
            message="every image element")
        loaded = wait_until(lambda: app.script("""
            const all = [...document.querySelectorAll('.markdown-body img')];
            return all.every((img) => img.complete) &&
                   all.map((img) => img.naturalWidth * 10 + img.naturalHeight);"""), 180, 0.5,
            "every image loaded")
    assert loaded == [(1 + i % 7) * 10 + 1 + i % 5 for i in range(count)]
    print(f"threads: {threads.before} before, {threads.peak} at most while loading")
    assert threads.peak - threads.before <= MAX_EXTRA_THREADS
    assert app.call("Greet", "after")["ok"]


def test_a_thousand_page_calls_in_flight(launch, tmp_path):
    app = launch()
    app.wait_for_console("初始文件路径:", timeout=60)
    with ThreadCount(app_pid(app)) as threads:
        answers = app.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const calls = [];
            for (let i = 0; i < 1000; i++) calls.push(main.App.Greet('n' + i));
            Promise.all(calls).then(done, (e) => done(String(e)));""")
    assert answers == [f"Hello n{i}, It's show time!" for i in range(1000)]
    print(f"threads: {threads.before} before, {threads.peak} at most during the calls")
    assert threads.peak - threads.before <= MAX_EXTRA_THREADS
