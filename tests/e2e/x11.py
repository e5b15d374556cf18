"""A test run's X server read in-process through Xlib (ctypes, no outside tool): a window's picture
as a PNG, and a count of the frames it has shown.

Starting ImageMagick's import for every screenshot cost more than half a second on a busy
two-core machine, most of a test's time; a read through Xlib takes a few milliseconds. The frame
count comes from the Damage extension: each frame the GL driver puts into the window is one
report, so a test can wait for frames drawn where it would otherwise guess a time."""

import ctypes
import ctypes.util
import struct
import zlib

_xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
_damage = ctypes.CDLL(ctypes.util.find_library("Xdamage"))

_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2
_DAMAGE_REPORT_RAW_RECTANGLES = 0
_DAMAGE_NOTIFY = 0  # added to the extension's first event number


class _XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as the colour masks.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


class _XErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p), ("resourceid", ctypes.c_ulong),
                ("serial", ctypes.c_ulong), ("error_code", ctypes.c_ubyte),
                ("request_code", ctypes.c_ubyte), ("minor_code", ctypes.c_ubyte)]


_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_xlib.XFlush.argtypes = [ctypes.c_void_p]
_xlib.XPending.argtypes = [ctypes.c_void_p]
_xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
_xlib.XGetImage.restype = ctypes.POINTER(_XImage)
_xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
_damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_int)]
_damage.XDamageCreate.restype = ctypes.c_ulong
_damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
_damage.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

# Xlib's default error handler ends the process; a window that is not viewable for a moment
# (being mapped or resized) must only fail the one read. Errors are noted per display.
_errors = {}
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(_XErrorEvent))


@_ERROR_HANDLER
def _note_error(display, event):
    _errors[display] = event.contents.error_code
    return 0


_xlib.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_xlib.XSetErrorHandler(_note_error)

# The byte offsets of type and more in an XDamageNotifyEvent on a 64-bit system: int type, then
# serial, send_event, display, drawable and damage, then int level and Bool more.
_EVENT_SIZE = 192  # sizeof(XEvent)
_MORE_OFFSET = 52


class XError(RuntimeError):
    """The X server refused a request (the window is not viewable, or is gone)."""


class Display:
    """One connection to an X server, kept for a whole run."""

    def __init__(self, name):
        self._display = _xlib.XOpenDisplay(name.encode())
        if not self._display:
            raise XError(f"cannot open display {name}")
        first_event, first_error = ctypes.c_int(), ctypes.c_int()
        if not _damage.XDamageQueryExtension(self._display, ctypes.byref(first_event),
                                             ctypes.byref(first_error)):
            raise XError(f"display {name} has no Damage extension")
        self._damage_event = first_event.value + _DAMAGE_NOTIFY
        self._watched = {}  # window -> (damage object, frames counted)
        self._event = ctypes.create_string_buffer(_EVENT_SIZE)

    def close(self):
        if self._display:
            _xlib.XCloseDisplay(self._display)
            _errors.pop(self._display, None)
            self._display = None

    def _check(self, what):
        _xlib.XSync(self._display, 0)
        code = _errors.pop(self._display, None)
        if code is not None:
            raise XError(f"{what}: X error {code}")

    def size(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        status = _xlib.XGetGeometry(self._display, window, ctypes.byref(root), ctypes.byref(x),
                                    ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                                    ctypes.byref(border), ctypes.byref(depth))
        self._check(f"size of window {window:#x}")
        if not status:
            raise XError(f"no geometry for window {window:#x}")
        return width.value, height.value

    def rgb(self, window):
        """(width, height, RGB bytes row by row from the top) of what the window shows."""
        width, height = self.size(window)
        image = _xlib.XGetImage(self._display, window, 0, 0, width, height, _ALL_PLANES, _Z_PIXMAP)
        code = _errors.pop(self._display, None)
        if not image or code is not None:
            if image:
                _xlib.XDestroyImage(image)
            raise XError(f"window {window:#x} could not be read (X error {code})")
        try:
            header = image.contents
            if header.bits_per_pixel != 32 or header.byte_order != 0:
                raise XError(f"window {window:#x}: {header.bits_per_pixel} bits a pixel, "
                             f"byte order {header.byte_order}; only 32-bit least-first is read")
            stride = header.bytes_per_line
            raw = ctypes.string_at(header.data, stride * height)
        finally:
            _xlib.XDestroyImage(image)
        if stride != width * 4:
            raw = b"".join(raw[row * stride:row * stride + width * 4] for row in range(height))
        # Least significant byte first: blue, green, red, unused.
        rgb = bytearray(width * height * 3)
        rgb[0::3] = raw[2::4]
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[0::4]
        return width, height, bytes(rgb)

    def watch_frames(self, window):
        """Starts counting the frames the window shows."""
        if window not in self._watched:
            damage = _damage.XDamageCreate(self._display, window, _DAMAGE_REPORT_RAW_RECTANGLES)
            self._check(f"watching window {window:#x}")
            self._watched[window] = [damage, 0]

    def frames(self, window):
        """Frames the window has shown since watch_frames: one per drawing into it (a report
        whose 'more' flag is clear ends the rectangles of one drawing)."""
        while _xlib.XPending(self._display):
            _xlib.XNextEvent(self._display, self._event)
            raw = self._event.raw
            event_type = struct.unpack_from("i", raw, 0)[0]
            if event_type != self._damage_event:
                continue
            drawable = struct.unpack_from("Q", raw, 32)[0]
            more = struct.unpack_from("i", raw, _MORE_OFFSET)[0]
            if drawable in self._watched and not more:
                self._watched[drawable][1] += 1
        return self._watched[window][1]


def write_png(path, width, height, rgb):
    """An 8-bit RGB PNG, compressed for speed rather than size."""
    stride = width * 3
    rows = b"".join(b"\x00" + rgb[row * stride:(row + 1) * stride] for row in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 1)))
        out.write(chunk(b"IEND", b""))
