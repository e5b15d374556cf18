"""Procedural texture painting for the model scripts.

Blender's Python has no numpy, so pixels live in plain lists. The expensive part, tileable noise,
comes from ImageMagick (blurred random noise with a tiling virtual pixel); everything else is a
cheap per-pixel loop. Every texture is painted twice at once: a colour and a height, and the
height becomes a tangent-space normal map (OpenGL convention: green points to +v).
"""
import math
import os
import random
import subprocess

CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
_noise_cache = {}


def noise(size, blur, seed):
    """Tileable noise in 0..1, size x size, features about `blur` pixels wide."""
    key = (size, blur, seed)
    if key not in _noise_cache:
        cmd = [CONVERT, "-size", f"{size}x{size}", "xc:gray50", "-seed", str(seed),
               "+noise", "Random", "-channel", "G", "-separate", "+channel",
               "-virtual-pixel", "tile", "-blur", f"0x{blur}", "-auto-level",
               "-depth", "8", "gray:-"]
        data = subprocess.run(cmd, check=True, capture_output=True).stdout
        _noise_cache[key] = [b / 255.0 for b in data]
    return _noise_cache[key]


def fbm(size, seed, octaves=((24, 0.5), (8, 0.3), (2, 0.2))):
    """Sum of noise layers with the given (blur, weight) pairs, tileable, in 0..1."""
    layers = [(noise(size, blur, seed + k), w) for k, (blur, w) in enumerate(octaves)]
    total = sum(w for _, w in layers)
    out = [0.0] * (size * size)
    for layer, w in layers:
        f = w / total
        for i, value in enumerate(layer):
            out[i] += value * f
    return out


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexcolor(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


class Canvas:
    """A square colour + height picture; row 0 is the top of the PNG (UV v = 1)."""

    def __init__(self, size, color=(0.5, 0.5, 0.5), height=0.5):
        self.size = size
        n = size * size
        self.r = [color[0]] * n
        self.g = [color[1]] * n
        self.b = [color[2]] * n
        self.h = [height] * n

    def paint(self, x0, y0, x1, y1, shader):
        """Calls shader(px, py, i) for every pixel of the rectangle; it returns (r, g, b, h) or None."""
        s = self.size
        for py in range(y0, y1):
            row = py * s
            for px in range(x0, x1):
                i = row + px
                out = shader(px, py, i)
                if out is not None:
                    self.r[i], self.g[i], self.b[i], self.h[i] = out

    def uv_rect(self, x0, y0, x1, y1, margin=0):
        """UV rectangle (u0, v0, u1, v1) of a pixel rectangle, shrunk by margin pixels."""
        s = float(self.size)
        return ((x0 + margin) / s, 1.0 - (y1 - margin) / s, (x1 - margin) / s, 1.0 - (y0 + margin) / s)

    def save(self, diffuse_path, normal_path, strength=2.0):
        write_png(diffuse_path, self.size, [self.r, self.g, self.b])
        write_png(normal_path, self.size, normal_map(self.h, self.size, strength))


def normal_map(height, size, strength):
    """Tangent-space normals from a tileable height field (x along +u, y along +v)."""
    nr, ng, nb = [0.0] * len(height), [0.0] * len(height), [0.0] * len(height)
    for y in range(size):
        up = ((y - 1) % size) * size
        down = ((y + 1) % size) * size
        row = y * size
        for x in range(size):
            left = (x - 1) % size
            right = (x + 1) % size
            dx = (height[row + right] - height[row + left]) * strength
            dy = (height[up + x] - height[down + x]) * strength
            inv = 1.0 / math.sqrt(dx * dx + dy * dy + 1.0)
            i = row + x
            nr[i] = (-dx * inv + 1.0) * 0.5
            ng[i] = (-dy * inv + 1.0) * 0.5
            nb[i] = (inv + 1.0) * 0.5
    return [nr, ng, nb]


def write_png(path, size, channels):
    """Writes 8-bit RGB through ImageMagick (which picks good PNG filters), without timestamps."""
    r, g, b = channels
    data = bytearray(size * size * 3)
    for i in range(size * size):
        j = i * 3
        data[j] = max(0, min(255, int(r[i] * 255.0 + 0.5)))
        data[j + 1] = max(0, min(255, int(g[i] * 255.0 + 0.5)))
        data[j + 2] = max(0, min(255, int(b[i] * 255.0 + 0.5)))
    header = f"P6 {size} {size} 255\n".encode()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run([CONVERT, "ppm:-", "-strip", "-define", "png:exclude-chunks=date,time",
                    "-define", "png:compression-level=9", "PNG24:" + path],
                   input=header + bytes(data), check=True)


# Surface kinds of the palette atlas: each gives a height pattern and a colour modulation
# from the pixel position and three noise values (coarse, mid, fine).
def _surface(kind, x, y, nc, nm, nf):
    if kind == "cloth":
        h = 0.5 + 0.12 * math.sin(x * 1.7) * math.sin(y * 1.7) + 0.08 * nf
        return h, 0.95 + 0.08 * nc + 0.03 * nf
    if kind == "denim":
        h = 0.5 + 0.15 * math.sin((x + y) * 1.3) + 0.05 * nf
        return h, 0.92 + 0.1 * nc + 0.06 * (math.sin((x + y) * 1.3) > 0.6)
    if kind == "wood":
        stripe = math.sin(y * 0.45 + 7.0 * nc)
        return 0.5 + 0.1 * stripe, 0.9 + 0.1 * stripe + 0.05 * nm
    if kind == "hair":
        strand = math.sin(x * 0.9 + 5.0 * nc)
        return 0.5 + 0.15 * strand, 0.88 + 0.14 * strand
    if kind == "skin":
        return 0.5 + 0.06 * nm, 0.95 + 0.08 * nc
    if kind == "metal":
        return 0.5 + 0.02 * math.sin(y * 2.5) + 0.02 * nf, 0.93 + 0.1 * nc
    if kind == "leather":
        return 0.5 + 0.25 * nf + 0.1 * nm, 0.9 + 0.12 * nc + 0.04 * nf
    if kind == "foliage":
        return 0.5 + 0.3 * nm, 0.82 + 0.3 * nm + 0.05 * nf
    if kind == "bark":
        stripe = math.sin(x * 0.6 + 6.0 * nc)
        return 0.5 + 0.2 * stripe + 0.1 * nf, 0.85 + 0.15 * stripe
    return 0.5 + 0.01 * nf, 0.96 + 0.06 * nc  # "smooth" plastic, glass, paint


class Atlas(Canvas):
    """A palette texture: a grid of colour swatches, each with its own surface kind.

    Faces are mapped into one swatch each, which keeps every model to one material and gives the
    whole game one flat-colour look. Cells are `cell` pixels; blocks of cells can be painted freely.
    """

    def __init__(self, size=512, cell=64, seed=1):
        super().__init__(size)
        self.cell = cell
        self.columns = size // cell
        self.swatches = {}
        self.used = set()
        self._coarse = fbm(size, seed, ((10, 0.7), (4, 0.3)))
        self._mid = noise(size, 3, seed + 7)
        self._fine = noise(size, 0.7, seed + 9)

    def noise_at(self, i):
        return self._coarse[i] - 0.5, self._mid[i] - 0.5, self._fine[i] - 0.5

    def _allocate(self, cells):
        """Top-left cell of the first free square of cells x cells, scanning row by row."""
        for row in range(self.columns - cells + 1):
            for col in range(self.columns - cells + 1):
                square = {(col + i, row + j) for i in range(cells) for j in range(cells)}
                if not square & self.used:
                    self.used |= square
                    return col, row
        raise ValueError("atlas full")

    def swatch(self, name, color, kind="smooth", cells=1):
        """Paints the next free square of cells x cells and remembers its UV rectangle."""
        col, row = self._allocate(cells)
        x0, y0 = col * self.cell, row * self.cell
        x1, y1 = x0 + cells * self.cell, y0 + cells * self.cell
        base = hexcolor(color) if isinstance(color, str) else color
        coarse, mid, fine = self._coarse, self._mid, self._fine
        span = float(y1 - y0)

        def shade(px, py, i):
            h, k = _surface(kind, px, py, coarse[i] - 0.5, mid[i] - 0.5, fine[i] - 0.5)
            k *= 1.05 - 0.1 * (py - y0) / span  # a hint of light from above
            return base[0] * k, base[1] * k, base[2] * k, h

        self.paint(x0, y0, x1, y1, shade)
        self.swatches[name] = self.uv_rect(x0, y0, x1, y1, margin=4)
        return self.swatches[name]

    def block(self, name, col, row, cols, rows, shader):
        """Paints a block of cells with shader(u, v, i) -> (r, g, b, h), u and v running 0..1 over it
        (v upwards, as in UV space), and remembers its UV rectangle."""
        self.used |= {(col + i, row + j) for i in range(cols) for j in range(rows)}
        x0, y0 = col * self.cell, row * self.cell
        x1, y1 = x0 + cols * self.cell, y0 + rows * self.cell
        w, hgt = float(x1 - x0), float(y1 - y0)
        self.paint(x0, y0, x1, y1, lambda px, py, i: shader((px - x0 + 0.5) / w, 1.0 - (py - y0 + 0.5) / hgt, i))
        self.swatches[name] = self.uv_rect(x0, y0, x1, y1, margin=2)
        return self.swatches[name]


def tile_texture(size, seed, shader):
    """A tileable picture: shader(x, y, i, n) -> (r, g, b, h) with n = (coarse, mid, fine) noise in -0.5..0.5."""
    canvas = Canvas(size)
    coarse = fbm(size, seed, ((40, 0.5), (14, 0.3), (5, 0.2)))
    mid = noise(size, 3, seed + 5)
    fine = noise(size, 0.8, seed + 6)
    canvas.paint(0, 0, size, size,
                 lambda x, y, i: shader(x, y, i, (coarse[i] - 0.5, mid[i] - 0.5, fine[i] - 0.5)))
    return canvas


def rng(seed):
    return random.Random(seed)
