#!/usr/bin/python3
"""Checks the sky-box faces the way OpenGL samples them and draws a preview sheet.

The lookup below follows OpenGL's cube-map major-axis table on its own, independently
of how make_sky.py built the faces, so a face that is flipped, turned or swapped shows
up as a broken horizon in the panorama and as a large step in the seam report.

Usage: preview_sky.py FACE_DIR OUT_PNG
"""

import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw

NAMES = ["right.jpg", "left.jpg", "top.jpg", "bottom.jpg", "front.jpg", "back.jpg"]


def face_coords(face, x, y, z):
    """(s, t) in 0..1 of direction (x, y, z) on cube face 0..5 (+X, -X, +Y, -Y, +Z, -Z)."""
    sc, tc, ma = {
        0: (-z, -y, x),
        1: (z, -y, x),
        2: (x, z, y),
        3: (x, -z, y),
        4: (x, -y, z),
        5: (-x, -y, z),
    }[face]
    ma = np.abs(ma)
    return (sc / ma + 1.0) * 0.5, (tc / ma + 1.0) * 0.5


def major_face(x, y, z):
    ax, ay, az = np.abs(x), np.abs(y), np.abs(z)
    return np.where(
        (ax >= ay) & (ax >= az),
        np.where(x > 0, 0, 1),
        np.where(ay >= az, np.where(y > 0, 2, 3), np.where(z > 0, 4, 5)),
    )


def sample_bilinear(image, s, t):
    """GL_LINEAR with clamp-to-edge; row 0 of the image is t = 0 (uploaded top row first)."""
    size = image.shape[0]
    u = np.clip(s * size - 0.5, 0, size - 1)
    v = np.clip(t * size - 0.5, 0, size - 1)
    u0 = np.floor(u).astype(int)
    v0 = np.floor(v).astype(int)
    u1 = np.minimum(u0 + 1, size - 1)
    v1 = np.minimum(v0 + 1, size - 1)
    fu = (u - u0)[..., None]
    fv = (v - v0)[..., None]
    top = image[v0, u0] * (1 - fu) + image[v0, u1] * fu
    bottom = image[v1, u0] * (1 - fu) + image[v1, u1] * fu
    return top * (1 - fv) + bottom * fv


def lookup(faces, x, y, z):
    face = major_face(x, y, z)
    out = np.zeros(x.shape + (3,))
    for index in range(6):
        mask = face == index
        s, t = face_coords(index, x[mask], y[mask], z[mask])
        out[mask] = sample_bilinear(faces[index], s, t)
    return out


def seam_report(faces):
    """Largest mean colour step across the twelve cube edges, next to the faces' own texel step."""
    along = np.linspace(-0.999, 0.999, 2000)
    worst = 0.0
    for axis_a in range(3):
        for axis_b in range(axis_a + 1, 3):
            free = 3 - axis_a - axis_b
            for sign_a in (1.0, -1.0):
                for sign_b in (1.0, -1.0):
                    d = [None, None, None]
                    d[axis_a] = np.full_like(along, sign_a)
                    d[axis_b] = np.full_like(along, sign_b)
                    d[free] = along
                    face_a = 2 * axis_a + (0 if sign_a > 0 else 1)
                    face_b = 2 * axis_b + (0 if sign_b > 0 else 1)
                    colour_a = sample_bilinear(faces[face_a], *face_coords(face_a, *d))
                    colour_b = sample_bilinear(faces[face_b], *face_coords(face_b, *d))
                    worst = max(worst, float(np.abs(colour_a - colour_b).mean()))
    inner = max(float(np.abs(np.diff(face, axis=1)).mean()) for face in faces)
    return worst, inner


def panorama(faces, width, height):
    lon = (np.arange(width) + 0.5) / width * 2 * np.pi - np.pi  # 0 looks along -z
    lat = np.pi / 2 - (np.arange(height) + 0.5) / height * np.pi
    lon, lat = np.meshgrid(lon, lat)
    x = np.cos(lat) * np.sin(lon)
    y = np.sin(lat)
    z = -np.cos(lat) * np.cos(lon)
    return lookup(faces, x, y, z)


def main():
    face_dir = Path(sys.argv[1])
    out_png = Path(sys.argv[2])
    faces = [np.asarray(Image.open(face_dir / name).convert("RGB"), dtype=np.float64) for name in NAMES]

    worst, inner = seam_report(faces)
    print(f"seam step {worst:.2f} (mean texel step inside a face {inner:.2f}), in 8-bit levels")
    if worst > 3.0 * inner + 1.0:
        sys.exit("sky faces do not meet at their edges")

    tile = 256
    thumbs = [Image.open(face_dir / name).convert("RGB").resize((tile, tile), Image.LANCZOS) for name in NAMES]
    pano_w, pano_h = 4 * tile, 2 * tile
    sheet = Image.new("RGB", (4 * tile, 3 * tile + pano_h + 24), (40, 40, 40))
    # The net of the cube: +Y over +Z, then -X +Z +X -Z in a row, -Y under +Z.
    for index, (col, row) in {2: (1, 0), 1: (0, 1), 4: (1, 1), 0: (2, 1), 5: (3, 1), 3: (1, 2)}.items():
        sheet.paste(thumbs[index], (col * tile, row * tile))
    pano = panorama(faces, pano_w, pano_h)
    sheet.paste(Image.fromarray(np.clip(pano, 0, 255).astype(np.uint8)), (0, 3 * tile + 24))
    draw = ImageDraw.Draw(sheet)
    for index, (col, row) in {2: (1, 0), 1: (0, 1), 4: (1, 1), 0: (2, 1), 5: (3, 1), 3: (1, 2)}.items():
        draw.text((col * tile + 4, row * tile + 4), NAMES[index], fill=(20, 20, 20))
    draw.text((4, 3 * tile + 6), "panorama sampled like GL: centre looks along -z, horizon in the middle", fill=(230, 230, 230))
    out_png.parent.mkdir(parents=True, exist_ok=True)
    sheet.save(out_png, optimize=True)
    print("wrote", out_png)


if __name__ == "__main__":
    main()
