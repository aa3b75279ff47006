"""Looks at and clicks on a headless mutter through its own D-Bus interfaces,
for tests that have no X display to read and drive (mutter 50 has no nested
mode): a remote-desktop session for the pointer, with a screen cast of the
first monitor tied to it, whose PipeWire stream GStreamer reads.

Usage: mutter_screen.py, in mutter's D-Bus session, with PipeWire and
WirePlumber running in the same session and runtime folder.
Prints "ready" once the first picture has arrived, then takes commands on
stdin, one a line, and answers each with one line, "ok" or what went wrong,
once it is done:
  shot FILE     writes the latest picture (mutter sends one when the screen
                changes) as PNG if FILE ends in .png, else as PPM
  move X Y      moves the pointer to X, Y of the monitor (it starts at 0, 0)
  press, release, click, double-click   the left button
Ends at the end of its input.
"""

import os
import struct
import sys
import threading
import time
import zlib

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

MUTTER = "org.gnome.Mutter"
LEFT_BUTTON = 272  # BTN_LEFT in linux/input-event-codes.h
DOUBLE_CLICK_GAP = 0.15  # seconds between the clicks of a double-click


def ppm(width, height, rows):
    return b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows)


def png(width, height, rows):
    def chunk(kind, data):
        checksum = zlib.crc32(kind + data)
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", checksum)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 1)  # no filter
    chunks = chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + chunks


class Screen:
    def __init__(self, loop):
        self.loop = loop
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.latest = None  # the last Gst.Sample that arrived
        self.pipeline = None
        self.failed = False

    def call(self, name, path, interface, method, args=None, reply=None):
        return self.bus.call_sync(
            f"{MUTTER}.{name}", path, f"{MUTTER}.{interface}", method, args,
            GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, -1, None,
        )

    def start(self):
        # The first monitor's connector, such as Meta-0 for the virtual one.
        _, monitors, _, _ = self.call(
            "DisplayConfig", "/org/gnome/Mutter/DisplayConfig", "DisplayConfig",
            "GetCurrentState",
            reply="(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})",
        ).unpack()
        connector = monitors[0][0][0]
        (self.desktop,) = self.call(
            "RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop", "RemoteDesktop", "CreateSession",
            reply="(o)",
        ).unpack()
        session_id = self.bus.call_sync(
            f"{MUTTER}.RemoteDesktop", self.desktop, "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", (f"{MUTTER}.RemoteDesktop.Session", "SessionId")),
            GLib.VariantType("(v)"), Gio.DBusCallFlags.NONE, -1, None,
        ).unpack()[0]
        tie = {"remote-desktop-session-id": GLib.Variant("s", session_id)}
        (cast,) = self.call(
            "ScreenCast", "/org/gnome/Mutter/ScreenCast", "ScreenCast", "CreateSession",
            GLib.Variant("(a{sv})", (tie,)), reply="(o)",
        ).unpack()
        # Cursor mode 0: the pointer is left out of the pictures.
        (self.stream,) = self.call(
            "ScreenCast", cast, "ScreenCast.Session", "RecordMonitor",
            GLib.Variant("(sa{sv})", (connector, {"cursor-mode": GLib.Variant("u", 0)})),
            reply="(o)",
        ).unpack()
        self.bus.signal_subscribe(
            f"{MUTTER}.ScreenCast", f"{MUTTER}.ScreenCast.Stream", "PipeWireStreamAdded",
            self.stream, None, Gio.DBusSignalFlags.NONE, self.stream_added,
        )
        self.bus.signal_subscribe(
            f"{MUTTER}.RemoteDesktop", f"{MUTTER}.RemoteDesktop.Session", "Closed",
            self.desktop, None, Gio.DBusSignalFlags.NONE,
            lambda *_: self.stop("mutter closed the remote-desktop session"),
        )
        # Starts the screen cast too.
        self.call("RemoteDesktop", self.desktop, "RemoteDesktop.Session", "Start")

    def stream_added(self, _bus, _sender, _path, _interface, _signal, args):
        (node,) = args.unpack()
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc path={node} ! videoconvert ! video/x-raw,format=RGB ! "
            "appsink name=sink emit-signals=true max-buffers=1 drop=true sync=false"
        )
        self.pipeline.get_by_name("sink").connect("new-sample", self.new_sample)
        pipeline_bus = self.pipeline.get_bus()
        pipeline_bus.add_signal_watch()
        pipeline_bus.connect("message::error", lambda _b, m: self.stop(m.parse_error()[0].message))
        self.pipeline.set_state(Gst.State.PLAYING)

    def new_sample(self, sink):  # on GStreamer's streaming thread
        first = self.latest is None
        self.latest = sink.emit("pull-sample")
        if first:
            GLib.idle_add(self.ready)
        return Gst.FlowReturn.OK

    def ready(self):
        # mutter makes the session's pointer on its first motion, and only
        # then gives its seat a pointer: a program that starts later finds
        # one, while one that is running would bind it too late for that
        # first motion and a click that follows it.
        try:
            self.move(0, 0)
        except GLib.Error as error:
            self.stop(error.message)
            return
        print("ready", flush=True)
        threading.Thread(target=self.serve, daemon=True).start()

    def stop(self, problem=None):
        if problem:
            print(f"mutter_screen.py: {problem}", file=sys.stderr, flush=True)
            self.failed = True
        self.loop.quit()

    def serve(self):  # on a thread of its own, one command at a time
        for line in sys.stdin:
            words = line.split()
            try:
                answer = self.run(words) if words else "empty command"
            except (GLib.Error, ValueError, OSError) as error:
                answer = f"{words[0]}: {error}".replace("\n", " ")
            print(answer, flush=True)
        GLib.idle_add(self.stop)

    def pointer(self, method, args):
        self.call("RemoteDesktop", self.desktop, "RemoteDesktop.Session", method, args)

    def move(self, x, y):
        self.pointer("NotifyPointerMotionAbsolute", GLib.Variant("(sdd)", (self.stream, x, y)))

    def button(self, pressed):
        self.pointer("NotifyPointerButton", GLib.Variant("(ib)", (LEFT_BUTTON, pressed)))

    def run(self, words):
        command, args = words[0], words[1:]
        if command == "shot" and len(args) == 1:
            self.shot(args[0])
        elif command == "move" and len(args) == 2:
            self.move(*(float(a) for a in args))
        elif command in ("press", "release") and not args:
            self.button(command == "press")
        elif command in ("click", "double-click") and not args:
            for n in range(2 if command == "double-click" else 1):
                if n:
                    time.sleep(DOUBLE_CLICK_GAP)
                self.button(True)
                self.button(False)
        else:
            return f"unknown command: {' '.join(words)}"
        return "ok"

    def shot(self, path):
        sample = self.latest
        shape = sample.get_caps().get_structure(0)
        width, height = shape.get_value("width"), shape.get_value("height")
        buffer = sample.get_buffer()
        found, mapped = buffer.map(Gst.MapFlags.READ)
        if not found:
            raise OSError("cannot read the picture")
        try:
            data = bytes(mapped.data)
        finally:
            buffer.unmap(mapped)
        stride = len(data) // height  # rows may be padded
        rows = [data[y * stride : y * stride + 3 * width] for y in range(height)]
        encode = png if path.endswith(".png") else ppm
        with open(path + ".part", "wb") as file:
            file.write(encode(width, height, rows))
        os.replace(path + ".part", path)


def main():
    Gst.init(None)
    loop = GLib.MainLoop()
    screen = Screen(loop)
    # mutter takes its names on the bus while it starts up.
    waiting = {f"{MUTTER}.{name}" for name in ("DisplayConfig", "RemoteDesktop", "ScreenCast")}

    def appeared(_bus, name, _owner):
        if name not in waiting:
            return
        waiting.discard(name)
        if not waiting:
            try:
                screen.start()
            except GLib.Error as error:
                screen.stop(error.message)

    for name in sorted(waiting):
        Gio.bus_watch_name_on_connection(
            screen.bus, name, Gio.BusNameWatcherFlags.NONE, appeared, None
        )
    loop.run()
    return 1 if screen.failed else 0


if __name__ == "__main__":
    # Leaves at once, without stopping GStreamer's threads: after a stream
    # error, stopping the pipeline can hang.
    os._exit(main())
