#!/usr/bin/python3
"""Generates the pictures of the "Zootechnia" training program.

Run from any folder:

    /usr/bin/python3 resources/make_pictures.py

All files are written next to this script.  Only Pillow and the Python
standard library are used, and every random choice comes from a generator
with a fixed seed, so the output is the same on every run.
"""

import math
import os
import random
import struct
import sys
import time

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))


def out_path(*names):
    path = os.path.join(HERE, *names)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


# ---------------------------------------------------------------------------
# Small drawing helpers
# ---------------------------------------------------------------------------

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))


def solid(size, colour, mode="RGB"):
    return Image.new(mode, size, colour)


def blur(img, radius):
    if radius <= 0:
        return img
    return img.filter(ImageFilter.GaussianBlur(radius))


def scale_alpha(img, k):
    """Multiplies the alpha channel of an RGBA image by k."""
    r, g, b, a = img.split()
    a = a.point(lambda v: int(v * k + 0.5))
    return Image.merge("RGBA", (r, g, b, a))


def linear_mask(size, angle_deg=90.0, gamma=1.0):
    """L image growing 0..255 along the given direction (90 = downwards)."""
    w, h = size
    diag = int(math.hypot(w, h)) + 4
    grad = Image.linear_gradient("L").resize((diag, diag), Image.BILINEAR)
    grad = grad.rotate(90 - angle_deg, resample=Image.BILINEAR)
    left = (diag - w) // 2
    top = (diag - h) // 2
    grad = grad.crop((left, top, left + w, top + h))
    if gamma != 1.0:
        grad = grad.point(lambda v: int(255 * (v / 255.0) ** gamma + 0.5))
    return grad


def radial_mask(size, cx, cy, rx, ry, curve=None):
    """L image: 0 at (cx, cy) growing to 255 at the ellipse (rx, ry) and beyond."""
    base = Image.radial_gradient("L").point(lambda v: min(255, int(v * 181 / 128)))
    rx = max(1, int(rx))
    ry = max(1, int(ry))
    base = base.resize((2 * rx, 2 * ry), Image.BILINEAR)
    canvas = Image.new("L", size, 255)
    canvas.paste(base, (int(cx) - rx, int(cy) - ry))
    if curve is not None:
        canvas = canvas.point(curve)
    return canvas


def gradient_image(size, c0, c1, mask):
    return Image.composite(solid(size, c1), solid(size, c0), mask)


def ellipse_points(cx, cy, a, b, angle, n=72):
    ca, sa = math.cos(angle), math.sin(angle)
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, y = a * math.cos(t), b * math.sin(t)
        pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


def capsule_points(cx, cy, length, radius, angle, n=24):
    """Outline of a rod with round ends (a bacillus)."""
    ca, sa = math.cos(angle), math.sin(angle)
    half = max(0.0, length / 2 - radius)
    pts = []
    for i in range(n + 1):
        t = -math.pi / 2 + math.pi * i / n
        pts.append((half + radius * math.cos(t), radius * math.sin(t)))
    for i in range(n + 1):
        t = math.pi / 2 + math.pi * i / n
        pts.append((-half + radius * math.cos(t), radius * math.sin(t)))
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


def poly_mask(size, polys, ss=2):
    """Anti-aliased mask of one or more polygons (drawn at ss x and reduced)."""
    w, h = size
    big = Image.new("L", (w * ss, h * ss), 0)
    d = ImageDraw.Draw(big)
    for pts in polys:
        d.polygon([(x * ss, y * ss) for x, y in pts], fill=255)
    return big.resize(size, Image.LANCZOS)


def pad(img, p):
    """Adds a transparent border of p pixels (room for a blur)."""
    p = int(math.ceil(p))
    if p <= 0:
        return img
    r, g, b, a = img.getpixel((0, 0)) if img.mode == "RGBA" else (0, 0, 0, 0)
    out = Image.new("RGBA", (img.size[0] + 2 * p, img.size[1] + 2 * p), (r, g, b, 0))
    out.paste(img, (p, p))
    return out


def smooth_profile(length, stops):
    """1-D L image (length x 1) interpolating (position, value) stops smoothly."""
    img = Image.new("L", (length, 1))
    data = []
    for i in range(length):
        x = i + 0.5
        v = stops[0][1] if x <= stops[0][0] else stops[-1][1]
        for (x0, v0), (x1, v1) in zip(stops, stops[1:]):
            if x0 <= x <= x1:
                t = (x - x0) / float(x1 - x0) if x1 > x0 else 1.0
                t = t * t * (3 - 2 * t)
                v = v0 + (v1 - v0) * t
                break
        data.append(int(clamp(v) * 255 + 0.5))
    img.putdata(data)
    return img


def paste_rgba(dst, src, x, y):
    """Alpha-composites src onto dst with its top-left corner at (x, y); clips."""
    x, y = int(round(x)), int(round(y))
    sw, sh = src.size
    dw, dh = dst.size
    l, t = max(0, x), max(0, y)
    r, b = min(dw, x + sw), min(dh, y + sh)
    if r <= l or b <= t:
        return
    piece = src.crop((l - x, t - y, r - x, b - y))
    dst.alpha_composite(piece, (l, t))


def shift(img, dx, dy):
    return ImageChops.offset(img, int(dx), int(dy))


def no_pure_black(img, floor=8):
    return img.point(lambda v: max(v, floor))


def has_pure_black(img):
    r, g, b = img.convert("RGB").split()
    zr = r.point(lambda v: 255 if v == 0 else 0)
    zg = g.point(lambda v: 255 if v == 0 else 0)
    zb = b.point(lambda v: 255 if v == 0 else 0)
    both = ImageChops.multiply(ImageChops.multiply(zr, zg), zb)
    return both.getbbox() is not None


# ---------------------------------------------------------------------------
# Shaded sphere and cylinder sprites (computed pixel by pixel once)
# ---------------------------------------------------------------------------

def _norm(v):
    l = math.sqrt(sum(c * c for c in v))
    return tuple(c / l for c in v)


def sphere_sprite(n, base, *, light=(-0.45, -0.6, 0.66), ambient=0.32,
                  shininess=45.0, gloss=0.95, broad=0.18, rim_colour=None,
                  rim=0.35, bounce=0.22, bounce_colour=None):
    """RGBA image of a lit sphere of diameter n with an anti-aliased edge."""
    lx, ly, lz = _norm(light)
    hx, hy, hz = _norm((lx, ly, lz + 1.0))
    rim_colour = rim_colour or tuple(min(255, c + 50) for c in base)
    bounce_colour = bounce_colour or rim_colour
    rad = n / 2.0
    c = (n - 1) / 2.0
    rgb = []
    alpha = []
    for j in range(n):
        dy = (j - c) / rad
        for i in range(n):
            dx = (i - c) / rad
            r2 = dx * dx + dy * dy
            d = math.sqrt(r2)
            a = clamp((1.0 - d) * rad + 0.5)
            if a <= 0.0:
                rgb.append((0, 0, 0))
                alpha.append(0)
                continue
            nz = math.sqrt(max(0.0, 1.0 - min(r2, 1.0)))
            ndl = dx * lx + dy * ly + nz * lz
            diff = max(0.0, ndl)
            wrap = max(0.0, (ndl + 0.35) / 1.35)
            shade = ambient + (1.0 - ambient) * (0.55 * diff + 0.45 * wrap)
            ndh = max(0.0, dx * hx + dy * hy + nz * hz)
            s = gloss * ndh ** shininess + broad * ndh ** 6
            fres = (1.0 - nz) ** 2.5 * rim
            bnc = max(0.0, dy) * (1.0 - nz) * bounce
            col = []
            for k in range(3):
                v = base[k] * shade
                v = v * (1 - fres) + rim_colour[k] * fres
                v += bounce_colour[k] * bnc
                v += 255 * s
                col.append(int(clamp(v / 255.0) * 255))
            rgb.append(tuple(col))
            alpha.append(int(a * 255))
    img = Image.new("RGB", (n, n))
    img.putdata(rgb)
    am = Image.new("L", (n, n))
    am.putdata(alpha)
    img.putalpha(am)
    return img


class SphereCache:
    """Resizes one big sphere sprite to the many sizes needed."""

    def __init__(self, sprite):
        self.sprite = sprite
        self.cache = {}

    def get(self, d):
        d = max(2, int(round(d)))
        if d not in self.cache:
            self.cache[d] = self.sprite.resize((d, d), Image.LANCZOS)
        return self.cache[d]


def cylinder_sprite(length, width, base, light_top=True, ss=3):
    """Horizontal rod with rounded ends shaded like a cylinder (RGBA)."""
    length = max(2, int(round(length)))
    width = max(2, int(round(width)))
    L, W = length * ss, width * ss
    col = Image.new("RGB", (1, W))
    for j in range(W):
        t = (j + 0.5) / W * 2 - 1          # -1 .. 1 across the rod
        nz = math.sqrt(max(0.0, 1 - t * t))
        ndl = clamp(-0.55 * t + 0.8 * nz)
        shade = 0.35 + 0.65 * ndl
        shine = clamp(1 - abs(t + 0.35) * 4.5) ** 2 * 0.75
        c = tuple(int(clamp((base[k] * shade) / 255 + shine) * 255) for k in range(3))
        col.putpixel((0, j), c)
    img = col.resize((L, W), Image.NEAREST)
    mask = Image.new("L", (L, W), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, L - 1, W - 1), radius=W // 2, fill=255)
    img.putalpha(mask)
    return img.resize((length, width), Image.LANCZOS)


def draw_rod(dst, p1, p2, width, base):
    """Draws a shaded rod between two points onto an RGBA image."""
    (x1, y1), (x2, y2) = p1, p2
    length = math.hypot(x2 - x1, y2 - y1) + width
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    spr = cylinder_sprite(length, width, base)
    spr = spr.rotate(-ang, resample=Image.BICUBIC, expand=True)
    cx, cy = (x1 + x2) / 2, (y1 + y2) / 2
    paste_rgba(dst, spr, cx - spr.size[0] / 2, cy - spr.size[1] / 2)


# ---------------------------------------------------------------------------
# 1. welcome.jpg - green microbes
# ---------------------------------------------------------------------------

def glow_body(mask, fill, rim_col, fill_a, rim_a, rim_blur, rim_gain=2.2):
    """Translucent body: faint inside, bright membrane along the outline."""
    size = mask.size
    inner = blur(mask, rim_blur)
    rim = ImageChops.multiply(mask, ImageChops.invert(inner))
    rim = rim.point(lambda v: min(255, int(v * rim_gain)))
    alpha = ImageChops.add(mask.point(lambda v: v * fill_a // 255),
                           rim.point(lambda v: v * rim_a // 255))
    img = Image.composite(solid(size, rim_col), solid(size, fill), rim)
    img.putalpha(alpha)
    return img


def crescent(mask, dx, dy, soft, strength, colour=(235, 255, 225)):
    """Soft highlight along the lit (upper-left) edge of a shape."""
    moved = shift(mask, dx, dy)
    cres = ImageChops.subtract(mask, moved)
    cres = blur(cres, soft)
    cres = ImageChops.multiply(cres, mask).point(lambda v: min(255, int(v * strength)))
    img = solid(mask.size, colour)
    img.putalpha(cres)
    return img


def spot(size, cx, cy, rx, ry, colour, alpha, soft):
    layer = Image.new("RGBA", size, colour + (0,))
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=alpha)
    layer.putalpha(blur(m, soft))
    return layer


GREENS = [
    # (fill, membrane, nucleus, nucleus rim)
    ((40, 120, 60), (150, 245, 140), (120, 200, 70), (215, 255, 150)),
    ((30, 110, 75), (120, 235, 170), (90, 190, 110), (190, 255, 200)),
    ((55, 125, 40), (185, 250, 120), (140, 210, 60), (230, 255, 140)),
    ((35, 100, 50), (135, 225, 120), (100, 180, 80), (200, 250, 160)),
]


def make_cell(rng, scale):
    """A round or oval cell with a nucleus, granules and cilia."""
    a = rng.uniform(55, 95) * scale
    b = a * rng.uniform(0.62, 1.0)
    ang = rng.uniform(0, math.pi)
    cil = rng.uniform(12, 22) * scale
    m = int(a + cil + 12)
    size = (2 * m, 2 * m)
    fill, memb, nuc, nuc_rim = rng.choice(GREENS)
    img = Image.new("RGBA", size, memb + (0,))

    # cilia: short, slightly curved hairs all around the membrane
    hairs = Image.new("RGBA", size, memb + (0,))
    hd = ImageDraw.Draw(hairs)
    count = int(2 * math.pi * math.sqrt((a * a + b * b) / 2) / (7 * scale + 3))
    ca, sa = math.cos(ang), math.sin(ang)
    phase = rng.uniform(0, 6.28)
    for i in range(count):
        t = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / count
        ex, ey = a * math.cos(t), b * math.sin(t)
        nx, ny = math.cos(t) / a, math.sin(t) / b
        nl = math.hypot(nx, ny)
        nx, ny = nx / nl, ny / nl
        length = cil * rng.uniform(0.7, 1.15)
        bend = 0.45 * math.sin(t * 3 + phase)
        pts = []
        for k in range(5):
            s = k / 4.0
            off = length * s
            side = bend * length * s * s
            x = ex - nx * 2 + nx * off - ny * side
            y = ey - ny * 2 + ny * off + nx * side
            pts.append((m + x * ca - y * sa, m + x * sa + y * ca))
        hd.line(pts, fill=memb + (int(rng.uniform(110, 170)),), width=max(1, int(2 * scale)))
    img.alpha_composite(blur(hairs, 0.6))

    mask = poly_mask(size, [ellipse_points(m, m, a, b, ang)])
    img.alpha_composite(glow_body(mask, fill, memb, 70, 235, 7 * scale + 2))

    # granules and small vacuoles in the cytoplasm
    gran = Image.new("RGBA", size, memb + (0,))
    gd = ImageDraw.Draw(gran)
    for _ in range(int(26 * scale)):
        rr = math.sqrt(rng.random()) * 0.85
        t = rng.uniform(0, 2 * math.pi)
        x, y = a * rr * math.cos(t), b * rr * math.sin(t)
        px, py = m + x * ca - y * sa, m + x * sa + y * ca
        s = rng.uniform(1.5, 4.0) * scale
        gd.ellipse((px - s, py - s, px + s, py + s),
                   fill=mix(memb, (255, 255, 220), 0.3) + (int(rng.uniform(60, 150)),))
    img.alpha_composite(blur(gran, 0.8))
    for _ in range(rng.randint(1, 3)):
        rr = rng.uniform(0.35, 0.65)
        t = rng.uniform(0, 2 * math.pi)
        x, y = a * rr * math.cos(t), b * rr * math.sin(t)
        vx, vy = m + x * ca - y * sa, m + x * sa + y * ca
        vr = rng.uniform(0.10, 0.17) * a
        vm = poly_mask(size, [ellipse_points(vx, vy, vr, vr * 0.9, 0, 32)])
        img.alpha_composite(glow_body(vm, fill, mix(memb, (255, 255, 255), 0.2), 30, 150, 3 * scale + 1))

    # nucleus with nucleolus
    nr = a * rng.uniform(0.28, 0.38)
    off = rng.uniform(-0.2, 0.2)
    nx0, ny0 = m + off * a * ca, m + off * a * sa
    nm = poly_mask(size, [ellipse_points(nx0, ny0, nr, nr * rng.uniform(0.8, 1.0), ang + 0.7, 48)])
    img.alpha_composite(spot(size, nx0, ny0, nr * 1.5, nr * 1.5, nuc_rim, 70, nr * 0.5))
    img.alpha_composite(glow_body(nm, nuc, nuc_rim, 150, 245, 4 * scale + 1, 2.6))
    img.alpha_composite(spot(size, nx0 + nr * 0.2, ny0 - nr * 0.15, nr * 0.3, nr * 0.3,
                             (245, 255, 200), 200, nr * 0.12))

    img.alpha_composite(crescent(mask, 6 * scale + 2, 7 * scale + 2, 5 * scale + 1, 1.3))
    img.alpha_composite(spot(size, m - a * 0.38, m - b * 0.45, a * 0.22, b * 0.12,
                             (245, 255, 240), 110, 6 * scale))
    return img, max(a, b) + cil * 0.5


def make_bacillus(rng, scale):
    """A rod-shaped bacterium with long whip-like flagella."""
    length = rng.uniform(80, 150) * scale
    rad = rng.uniform(16, 24) * scale
    ang = rng.uniform(0, math.pi)
    flag = rng.uniform(70, 140) * scale
    m = int(length / 2 + flag + 16)
    size = (2 * m, 2 * m)
    fill, memb, nuc, nuc_rim = rng.choice(GREENS)
    img = Image.new("RGBA", size, memb + (0,))
    ca, sa = math.cos(ang), math.sin(ang)

    fl = Image.new("RGBA", size, memb + (0,))
    fd = ImageDraw.Draw(fl)
    ends = [1] if rng.random() < 0.5 else [1, -1]
    for e in ends:
        for f in range(rng.randint(1, 3)):
            base_ang = ang + (0 if e > 0 else math.pi) + rng.uniform(-0.5, 0.5)
            bx = m + e * (length / 2 - rad * 0.4) * ca
            by = m + e * (length / 2 - rad * 0.4) * sa
            amp = rng.uniform(6, 11) * scale
            wl = rng.uniform(28, 40) * scale
            ph = rng.uniform(0, 6.28)
            this_len = flag * rng.uniform(0.7, 1.05)
            pts = []
            steps = 40
            cb, sb = math.cos(base_ang), math.sin(base_ang)
            for k in range(steps + 1):
                s = this_len * k / steps
                w = amp * math.sin(2 * math.pi * s / wl + ph) * min(1.0, s / (wl * 0.7))
                pts.append((bx + s * cb - w * sb, by + s * sb + w * cb))
            fd.line(pts, fill=memb + (150,), width=max(1, int(2.2 * scale)), joint="curve")
    img.alpha_composite(blur(fl, 0.7))

    mask = poly_mask(size, [capsule_points(m, m, length, rad, ang)])
    img.alpha_composite(glow_body(mask, fill, memb, 95, 240, 5 * scale + 2))
    # nucleoid: a soft elongated glow along the rod
    core = poly_mask(size, [capsule_points(m, m, length * 0.55, rad * 0.42, ang)])
    core = blur(core, rad * 0.3)
    layer = solid(size, nuc_rim)
    layer.putalpha(core.point(lambda v: v * 140 // 255))
    img.alpha_composite(layer)
    for _ in range(int(6 + 4 * scale)):
        s = rng.uniform(-0.4, 0.4) * length
        w = rng.uniform(-0.45, 0.45) * rad
        px, py = m + s * ca - w * sa, m + s * sa + w * ca
        r = rng.uniform(1.5, 3.2) * scale
        img.alpha_composite(spot(size, px, py, r, r, (230, 255, 200), 150, 0.8))
    img.alpha_composite(crescent(mask, 4 * scale + 1, 5 * scale + 1, 3 * scale + 1, 1.4))
    return img, length / 2


def make_cocci(rng, scale):
    """A chain or a grape-like cluster of small round bacteria."""
    r = rng.uniform(14, 22) * scale
    fill, memb, nuc, nuc_rim = rng.choice(GREENS)
    centres = []
    if rng.random() < 0.5:           # chain
        n = rng.randint(4, 8)
        ang = rng.uniform(0, 2 * math.pi)
        x = y = 0.0
        for i in range(n):
            centres.append((x, y))
            ang += rng.uniform(-0.45, 0.45)
            x += math.cos(ang) * r * 1.85
            y += math.sin(ang) * r * 1.85
    else:                             # cluster
        n = rng.randint(5, 10)
        centres.append((0.0, 0.0))
        while len(centres) < n:
            bx, by = rng.choice(centres)
            t = rng.uniform(0, 2 * math.pi)
            px, py = bx + math.cos(t) * r * 1.7, by + math.sin(t) * r * 1.7
            if all(math.hypot(px - qx, py - qy) > r * 1.55 for qx, qy in centres):
                centres.append((px, py))
    mx = sum(c[0] for c in centres) / len(centres)
    my = sum(c[1] for c in centres) / len(centres)
    ext = max(math.hypot(x - mx, y - my) for x, y in centres) + r + 12
    m = int(ext)
    size = (2 * m, 2 * m)
    img = Image.new("RGBA", size, memb + (0,))
    for x, y in centres:
        cx, cy = m + x - mx, m + y - my
        rr = r * rng.uniform(0.9, 1.1)
        mask = poly_mask(size, [ellipse_points(cx, cy, rr, rr * 0.95, rng.uniform(0, 3), 40)])
        img.alpha_composite(glow_body(mask, fill, memb, 120, 235, 3.5 * scale + 1.5))
        img.alpha_composite(spot(size, cx, cy, rr * 0.45, rr * 0.45, nuc_rim, 120, rr * 0.3))
        img.alpha_composite(spot(size, cx - rr * 0.35, cy - rr * 0.4, rr * 0.25, rr * 0.16,
                                 (245, 255, 240), 170, rr * 0.12))
    return img, ext - 12


def make_spirillum(rng, scale):
    """A spiral (corkscrew) bacterium."""
    length = rng.uniform(140, 220) * scale
    thick = rng.uniform(9, 13) * scale
    amp = rng.uniform(12, 18) * scale
    wl = rng.uniform(45, 60) * scale
    ang = rng.uniform(0, math.pi)
    m = int(length / 2 + 40 * scale + 12)
    size = (2 * m, 2 * m)
    fill, memb, nuc, nuc_rim = rng.choice(GREENS)
    ca, sa = math.cos(ang), math.sin(ang)
    pts = []
    steps = 90
    for k in range(steps + 1):
        s = -length / 2 + length * k / steps
        w = amp * math.sin(2 * math.pi * s / wl)
        pts.append((m + s * ca - w * sa, m + s * sa + w * ca))
    big = Image.new("L", (size[0] * 2, size[1] * 2), 0)
    d = ImageDraw.Draw(big)
    d.line([(x * 2, y * 2) for x, y in pts], fill=255, width=int(thick * 2), joint="curve")
    for x, y in (pts[0], pts[-1]):
        d.ellipse((x * 2 - thick, y * 2 - thick, x * 2 + thick, y * 2 + thick), fill=255)
    mask = big.resize(size, Image.LANCZOS)
    img = Image.new("RGBA", size, memb + (0,))
    fl = Image.new("RGBA", size, memb + (0,))
    fd = ImageDraw.Draw(fl)
    for (x, y), e in ((pts[0], -1), (pts[-1], 1)):
        tail = []
        for k in range(21):
            s = 40 * scale * k / 20
            w = 5 * scale * math.sin(k * 0.9)
            tail.append((x + e * s * ca - w * sa, y + e * s * sa + w * ca))
        fd.line(tail, fill=memb + (130,), width=max(1, int(1.8 * scale)), joint="curve")
    img.alpha_composite(blur(fl, 0.6))
    img.alpha_composite(glow_body(mask, fill, memb, 120, 240, 3 * scale + 1))
    img.alpha_composite(crescent(mask, 3, 3, 2, 1.2))
    return img, length / 2


def bokeh_layer(size, rng, count, rmin, rmax, colours, amin, amax, soft):
    layer = Image.new("RGBA", size, colours[0] + (0,))
    for _ in range(count):
        r = rng.uniform(rmin, rmax)
        x = rng.uniform(-r, size[0] + r)
        y = rng.uniform(-r, size[1] + r)
        col = rng.choice(colours)
        a = int(rng.uniform(amin, amax))
        e = int(3 * soft + 4)
        d = int(2 * r + 2 * e)
        m = Image.new("L", (d, d), 0)
        md = ImageDraw.Draw(m)
        md.ellipse((e, e, d - e - 1, d - e - 1), fill=a)
        # the classic out-of-focus disc: slightly brighter rim
        md.ellipse((e, e, d - e - 1, d - e - 1), outline=min(255, int(a * 1.5)),
                   width=max(1, int(r * 0.08)))
        m = blur(m, soft)
        disc = Image.new("RGBA", (d, d), col + (0,))
        disc.putalpha(m)
        paste_rgba(layer, disc, x - d / 2, y - d / 2)
    return layer


def make_welcome():
    rng = random.Random(20240501)
    S = 2
    W, H = 800 * S, 600 * S
    size = (W, H)

    # dark green ground with a faint organic mottling
    ground = gradient_image(size, (26, 84, 42), (3, 22, 11),
                            radial_mask(size, W * 0.52, H * 0.46, W * 0.75, H * 0.8,
                                        curve=lambda v: int(255 * (v / 255.0) ** 1.3)))
    noise = Image.effect_noise((W // 16, H // 16), 60).resize(size, Image.BICUBIC)
    noise = blur(noise, 18)
    ground = Image.composite(ground.point(lambda v: int(v * 1.18)),
                             ground.point(lambda v: int(v * 0.82)), noise)
    canvas = ground.convert("RGBA")

    # far out-of-focus discs
    canvas.alpha_composite(bokeh_layer(size, rng, 45, 20 * S, 70 * S,
                                       [(90, 200, 110), (140, 230, 120), (60, 170, 120)],
                                       18, 50, 6 * S))

    makers = [make_cell, make_cell, make_bacillus, make_bacillus, make_cocci, make_spirillum]
    placed = []

    def place(scale, count, blur_r, fade, avoid_bands, tries=400):
        n = 0
        for _ in range(tries):
            if n >= count:
                break
            maker = rng.choice(makers)
            x = rng.uniform(-20, W + 20)
            y = rng.uniform(-20, H + 20)
            if avoid_bands:
                yy = y / S
                xx = x / S
                if xx < 730 and (165 < yy < 315 or 385 < yy < 490):
                    continue
            img, rad = maker(rng, scale)
            if any(math.hypot(x - px, y - py) < (rad + pr) * 0.75 for px, py, pr in placed):
                continue
            placed.append((x, y, rad))
            if blur_r:
                img = blur(pad(img, 3 * blur_r), blur_r)
            if fade != 1.0:
                img = scale_alpha(img, fade)
            paste_rgba(canvas, img, x - img.size[0] / 2, y - img.size[1] / 2)
            n += 1

    place(0.55, 22, 5 * S, 0.45, False)
    canvas.alpha_composite(bokeh_layer(size, rng, 16, 8 * S, 25 * S,
                                       [(170, 250, 150), (120, 230, 140)], 25, 60, 3 * S))
    placed.clear()
    place(0.8, 14, 1.3 * S, 0.8, False)
    placed.clear()
    place(1.1, 9, 0, 1.0, True)

    # tiny sharp motes in the foreground
    canvas.alpha_composite(bokeh_layer(size, rng, 60, 1.5 * S, 4 * S,
                                       [(200, 255, 180), (150, 240, 150)], 60, 150, 1))

    # calm, darker band behind the title text (y 200..280)
    band = Image.new("L", size, 0)
    ImageDraw.Draw(band).rectangle((0, 185 * S, W, 295 * S), fill=150)
    band = blur(band, 28 * S)
    dark = Image.new("RGBA", size, (4, 28, 12, 0))
    dark.putalpha(band)
    canvas.alpha_composite(dark)

    # soft light glow behind the three button captions (y 415..460)
    # computed at a quarter of the size and enlarged: it is all soft anyway
    qw, qh = W // 8, H // 8
    gdata = []
    for j in range(qh):
        y = (j + 0.5) * 8 / S
        for i in range(qw):
            x = (i + 0.5) * 8 / S
            t = clamp((x - 540) / 240.0)
            hx = 1 - t * t * (3 - 2 * t)
            sig = 24 + 16 * hx
            g = math.exp(-0.5 * ((y - 438) / sig) ** 2)
            gdata.append(int(242 * hx * g + 0.5))
    glow = Image.new("L", (qw, qh))
    glow.putdata(gdata)
    glow = glow.resize(size, Image.BICUBIC)
    # ragged, misty rim: the noise only eats into the fading edge
    wisps = Image.effect_noise((W // 40, H // 40), 70).resize(size, Image.BICUBIC)
    wisps = blur(wisps, 8 * S).point(lambda v: int(clamp(0.75 + (v - 128) / 200.0) * 255))
    edge = glow.point(lambda v: max(0, 255 - abs(v - 116) * 255 // 116))
    glow = ImageChops.multiply(glow, ImageChops.invert(
        ImageChops.multiply(edge, ImageChops.invert(wisps))))
    light = gradient_image(size, (208, 242, 188), (168, 226, 156),
                           linear_mask(size, 0))
    light = light.convert("RGBA")
    light.putalpha(glow)
    canvas.alpha_composite(light)

    # gentle vignette
    vig = radial_mask(size, W / 2, H / 2, W * 0.72, H * 0.78,
                      curve=lambda v: int(150 * (v / 255.0) ** 2.2))
    shade = Image.new("RGBA", size, (0, 10, 4, 0))
    shade.putalpha(vig)
    canvas.alpha_composite(shade)

    final = canvas.convert("RGB").resize((800, 600), Image.LANCZOS)
    final.save(out_path("welcome.jpg"), "JPEG", quality=92, optimize=True)



# ---------------------------------------------------------------------------
# 2. about.jpg - a helix of pearls
# ---------------------------------------------------------------------------

def helix_beads(axis, radius, pitch, size_of, phase=0.0, tilt=0.28,
                spacing=0.93):
    """Walks a helix wound around a 2-D axis curve and returns bead positions.

    axis(u) -> (x, y, scale) for u in 0..1; the helix has the given radius and
    pitch (both multiplied by the local scale).  Returns (x, y, z, d, u)
    tuples, z > 0 meaning closer to the viewer, d being the bead diameter.
    """
    beads = []
    # length of the axis to convert pitch into a step of u
    pts = [axis(i / 400.0) for i in range(401)]
    total = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(pts, pts[1:]))
    u = 0.0
    phi = phase
    last = None
    while u <= 1.0:
        x0, y0, sc = axis(u)
        x1, y1, _ = axis(min(1.0, u + 0.001))
        if u + 0.001 > 1.0:
            xb, yb, _ = axis(u - 0.001)
            tx, ty = x0 - xb, y0 - yb
        else:
            tx, ty = x1 - x0, y1 - y0
        tl = math.hypot(tx, ty) or 1.0
        tx, ty = tx / tl, ty / tl
        nx, ny = -ty, tx
        r = radius * sc
        c, sn = math.cos(phi), math.sin(phi)
        z = r * sn
        x = x0 + nx * r * c + tx * z * tilt
        y = y0 + ny * r * c + ty * z * tilt
        d = size_of(sc, sn)
        p3 = (x, y, z)
        if last is None or math.dist(p3, last[0]) >= spacing * (d + last[1]) / 2:
            beads.append((x, y, z, d, u))
            last = (p3, d)
        dphi = 0.01
        phi += dphi
        u += (pitch * sc * dphi / (2 * math.pi)) / total
    return beads


def make_about():
    rng = random.Random(7011)
    W, H = 2141, 1401
    size = (W, H)
    bg_a, bg_b = (232, 243, 253), (158, 194, 232)
    ground = gradient_image(size, bg_a, bg_b, linear_mask(size, 52, gamma=1.1))
    # soft window light from the upper left and a deeper corner at lower right
    light = radial_mask(size, 260, 120, 1100, 800, curve=lambda v: int(255 - 255 * (1 - v / 255.0) ** 2 * 0.55))
    ground = Image.composite(ground, solid(size, (246, 250, 255)), light)
    deep = radial_mask(size, W, H, 1300, 1000, curve=lambda v: int(255 * (1 - (1 - v / 255.0) ** 2 * 0.35)))
    ground = Image.composite(ground, solid(size, (128, 166, 214)), deep)
    canvas = ground.convert("RGBA")

    pearl = sphere_sprite(300, (178, 208, 244), ambient=0.5, shininess=40, gloss=0.9,
                          broad=0.3, rim_colour=(246, 230, 250), rim=0.6,
                          bounce=0.28, bounce_colour=(215, 240, 255))
    pearls = SphereCache(pearl)

    def draw_string(layer, shadow, beads, fog_colour, fog_far, shadow_k):
        zs = [b[2] for b in beads]
        zmin, zmax = min(zs), max(zs)
        sd = ImageDraw.Draw(shadow)
        for x, y, z, d, u in beads:
            off = (0.55 * d + 0.25 * (z - zmin))
            sr = d * 0.52
            cx, cy = x + off * 0.75, y + off
            sd.ellipse((cx - sr, cy - sr * 0.9, cx + sr, cy + sr * 0.9), fill=int(shadow_k))
        for x, y, z, d, u in sorted(beads, key=lambda b: b[2]):
            spr = pearls.get(d)
            f = fog_far * (1 - (z - zmin) / ((zmax - zmin) or 1))
            if f > 0.01:
                r, g, b, a = spr.split()
                rgb = Image.blend(Image.merge("RGB", (r, g, b)), solid(spr.size, fog_colour), f)
                spr = rgb.copy()
                spr.putalpha(a)
            paste_rgba(layer, spr, x - spr.size[0] / 2, y - spr.size[1] / 2)

    # background helix, out of focus, crossing the right side
    def axis_back(u):
        return (2350 - 1250 * u, -120 + 1700 * u - 90 * math.sin(u * math.pi), 0.62 + 0.1 * u)

    back = helix_beads(axis_back, 160, 380, lambda sc, sn: 62 * sc * (1 + 0.18 * sn),
                       phase=1.3, tilt=0.85)
    layer = Image.new("RGBA", size, (200, 220, 240, 0))
    shadow = Image.new("L", size, 0)
    draw_string(layer, shadow, back, (200, 220, 242), 0.45, 50)
    shadow = blur(shadow, 26)
    canvas.alpha_composite(Image.merge("RGBA", solid(size, (100, 135, 185)).split() + (shadow,)))
    canvas.alpha_composite(scale_alpha(blur(layer, 5), 0.75))

    # loose out-of-focus pearls floating about (kept away from the text corner)
    loose = Image.new("RGBA", size, (200, 220, 240, 0))
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        if x < 700 and y < 260:
            continue
        d = rng.uniform(14, 60)
        spr = pearls.get(d)
        paste_rgba(loose, spr, x - d / 2, y - d / 2)
    canvas.alpha_composite(scale_alpha(blur(loose, 3), 0.55))

    # main helix: enters at the left below the text and sweeps to the lower right
    def axis_main(u):
        x = -160 + 2480 * u
        y = 318 + 660 * u ** 1.35 + 40 * math.sin(u * math.pi * 1.6)
        return (x, y, 0.78 + 0.62 * u)

    main = helix_beads(axis_main, 142, 340, lambda sc, sn: 60 * sc * (1 + 0.2 * sn),
                       phase=2.2, tilt=0.85)
    layer = Image.new("RGBA", size, (200, 220, 240, 0))
    shadow = Image.new("L", size, 0)
    draw_string(layer, shadow, main, (214, 230, 248), 0.28, 95)
    shadow = blur(shadow, 16)
    canvas.alpha_composite(Image.merge("RGBA", solid(size, (92, 128, 178)).split() + (shadow,)))
    canvas.alpha_composite(layer)

    final = canvas.convert("RGB")
    final.save(out_path("about.jpg"), "JPEG", quality=90, optimize=True)



# ---------------------------------------------------------------------------
# 3. helix.jpg - a blue double helix on teal
# ---------------------------------------------------------------------------

BASE_PAIR_TINTS = [(96, 206, 238), (150, 176, 248), (118, 226, 214), (182, 214, 252)]


def make_helix():
    rng = random.Random(1953)
    W, H = 1024, 768
    size = (W, H)

    # teal ground: deeper at the top (white titles), lighter lower down
    vert = smooth_profile(H, [(0, 0.0), (175, 0.08), (255, 0.86), (768, 1.0)])
    vert = vert.transpose(Image.ROTATE_270).resize(size, Image.NEAREST)
    ground = gradient_image(size, (10, 72, 86), (62, 156, 162), vert)
    halo = radial_mask(size, 880, 470, 520, 560, curve=lambda v: int(255 - 255 * (1 - v / 255.0) ** 2 * 0.7))
    ground = Image.composite(ground, solid(size, (78, 182, 186)), halo)
    canvas = ground.convert("RGBA")

    # soft rays of light from the upper right
    rays = Image.new("L", (W // 4, H // 4), 0)
    rd = ImageDraw.Draw(rays)
    for k in range(7):
        a0 = math.radians(118 + k * 9 + rng.uniform(-2, 2))
        a1 = a0 + math.radians(rng.uniform(2.5, 4.5))
        ox, oy = W // 4 + 20, -30
        L = 600
        rd.polygon([(ox, oy), (ox + L * math.cos(a0), oy + L * math.sin(a0)),
                    (ox + L * math.cos(a1), oy + L * math.sin(a1))], fill=int(rng.uniform(18, 34)))
    rays = blur(rays.resize(size, Image.BICUBIC), 14)
    canvas.alpha_composite(Image.merge("RGBA", solid(size, (190, 245, 240)).split() + (rays,)))

    # distant particles
    canvas.alpha_composite(bokeh_layer(size, rng, 40, 6, 30,
                                       [(150, 230, 230), (120, 200, 230), (200, 250, 245)],
                                       14, 45, 3))

    bead_sprite = sphere_sprite(200, (42, 108, 222), ambient=0.3, shininess=50, gloss=0.85,
                                broad=0.25, rim_colour=(120, 200, 255), rim=0.45,
                                bounce=0.3, bounce_colour=(80, 200, 220))
    beads = SphereCache(bead_sprite)

    turns = 3.3
    delta = 0.78 * math.pi

    def axis(v):
        return 902 - 46 * v, -90 + 950 * v, 0.5 + 0.62 * v

    def strand_point(v, phi):
        ax, ay, sc = axis(v)
        r = 112 * sc
        z = r * math.sin(phi)
        return ax + r * math.cos(phi), ay + 0.2 * z, z, sc

    items = []   # (z, kind, data)
    steps = 2600
    for strand in (0, 1):
        last = None
        for i in range(steps + 1):
            v = i / steps
            phi = 2 * math.pi * turns * v + (delta if strand else 0.0)
            x, y, z, sc = strand_point(v, phi)
            d = 30 * sc * (1 + 0.2 * z / (112 * sc))
            if last is None or math.hypot(x - last[0], y - last[1], z - last[2]) >= 0.42 * d:
                items.append((z, "bead", (x, y, d)))
                last = (x, y, z)
    pairs = int(turns * 10.5)
    for k in range(pairs):
        v = (k + 0.5) / pairs
        phi = 2 * math.pi * turns * v
        x1, y1, z1, sc = strand_point(v, phi)
        x2, y2, z2, _ = strand_point(v, phi + delta)
        xm, ym, zm = (x1 + x2) / 2, (y1 + y2) / 2, (z1 + z2) / 2
        tints = rng.sample(BASE_PAIR_TINTS, 2)
        w = 14 * sc
        items.append(((z1 + zm) / 2 - 1, "rod", ((x1, y1), (xm, ym), w, tints[0])))
        items.append(((z2 + zm) / 2 - 1, "rod", ((x2, y2), (xm, ym), w, tints[1])))
    items.sort(key=lambda it: it[0])

    layer = Image.new("RGBA", size, (40, 110, 220, 0))
    fog_col = (38, 128, 146)
    for z, kind, data in items:
        if kind == "bead":
            x, y, d = data
            spr = beads.get(d)
        else:
            p1, p2, w, tint = data
            tmp = Image.new("RGBA", size, tint + (0,))
            draw_rod(tmp, p1, p2, w, tint)
            x0 = int(max(0, min(p1[0], p2[0]) - w * 2))
            y0 = int(max(0, min(p1[1], p2[1]) - w * 2))
            x1 = int(min(W, max(p1[0], p2[0]) + w * 2))
            y1 = int(min(H, max(p1[1], p2[1]) + w * 2))
            if x1 <= x0 or y1 <= y0:
                continue
            spr = tmp.crop((x0, y0, x1, y1))
            x, y = (x0 + x1) / 2, (y0 + y1) / 2
        # the far side of the helix sinks into the water-like haze
        f = clamp(-z / 120.0) * 0.45
        if f > 0.01:
            r, g, b, a = spr.split()
            rgb = Image.blend(Image.merge("RGB", (r, g, b)), solid(spr.size, fog_col), f)
            spr = rgb.copy()
            spr.putalpha(a)
        paste_rgba(layer, spr, x - spr.size[0] / 2, y - spr.size[1] / 2)

    # the upper end recedes: softer and fainter where the titles are written
    soft = blur(layer, 2.5)
    depth = smooth_profile(H, [(0, 1.0), (230, 1.0), (360, 0.0)])
    depth = depth.transpose(Image.ROTATE_270).resize(size, Image.NEAREST)
    layer = Image.composite(soft, layer, depth)
    fade = smooth_profile(H, [(0, 0.3), (200, 0.55), (330, 1.0)])
    fade = fade.transpose(Image.ROTATE_270).resize(size, Image.NEAREST)
    r, g, b, a = layer.split()
    layer = Image.merge("RGBA", (r, g, b, ImageChops.multiply(a, fade)))

    # a soft glow around the molecule
    glow = blur(layer.split()[3], 22).point(lambda v: v * 80 // 255)
    canvas.alpha_composite(Image.merge("RGBA", solid(size, (120, 220, 240)).split() + (glow,)))
    canvas.alpha_composite(layer)

    # a few sharp particles in front
    canvas.alpha_composite(bokeh_layer(size, rng, 22, 1.5, 4, [(210, 255, 250)], 70, 150, 0.8))

    vig = radial_mask(size, W * 0.55, H * 0.5, W * 0.78, H * 0.85,
                      curve=lambda v: int(70 * (v / 255.0) ** 2.4))
    canvas.alpha_composite(Image.merge("RGBA", solid(size, (4, 36, 44)).split() + (vig,)))

    final = no_pure_black(canvas.convert("RGB"), 8)
    path = out_path("helix.jpg")
    final.save(path, "JPEG", quality=92, optimize=True)
    if has_pure_black(Image.open(path)):
        raise SystemExit("helix.jpg contains pure black pixels")



# ---------------------------------------------------------------------------
# 4. Application icon: blue office buildings
# ---------------------------------------------------------------------------

# (left, top, right) as fractions of the icon size; every building stands on one line
BUILDINGS = [
    (0.06, 0.36, 0.38),    # left block (behind)
    (0.62, 0.46, 0.94),    # right block (behind)
    (0.30, 0.07, 0.70),    # the tower in front
]
GROUND = 0.95

ICON_OUTLINE = (16, 38, 90)
ICON_LIT = ((112, 174, 240), (62, 124, 212))     # sunny face, top -> bottom
ICON_SHADE = ((46, 96, 186), (28, 66, 148))      # face in shadow
ICON_ROOF = (168, 208, 250)
ICON_GLASS_ON = ((226, 244, 255), (156, 206, 250))
ICON_GLASS_OFF = ((78, 134, 214), (44, 92, 178))


def icon_layout(S):
    """Pixel geometry of the icon for size S (all integers)."""
    line = max(1, int(round(S / 32.0)))
    boxes = []
    for u0, v0, u1 in BUILDINGS:
        boxes.append((int(round(u0 * S)), int(round(v0 * S)),
                      int(round(u1 * S)), int(round(GROUND * S))))
    if S <= 16:
        win = (1, 1, 1, 1)
    elif S <= 32:
        win = (2, 2, 1, 1)
    else:
        ww = max(3, int(round(S / 21.0)))
        win = (ww, int(round(ww * 1.15)), max(1, int(round(S / 42.0))), max(1, int(round(S / 30.0))))
    return line, boxes, win


def window_grid(x0, y0, x1, y1, ww, wh, gx, gy):
    """Centres a grid of windows in the box; returns the window rectangles."""
    cols = max(1, (x1 - x0 - gx) // (ww + gx))
    rows = max(1, (y1 - y0 - gy) // (wh + gy))
    used_w = cols * ww + (cols - 1) * gx
    used_h = rows * wh + (rows - 1) * gy
    ox = x0 + (x1 - x0 - used_w) // 2
    oy = y0 + (y1 - y0 - used_h) // 2
    out = []
    for r in range(rows):
        for c in range(cols):
            wx = ox + c * (ww + gx)
            wy = oy + r * (wh + gy)
            out.append((wx, wy, wx + ww, wy + wh, r, c))
    return out


def vgrad_box(img, box, top, bottom, ss):
    """Fills a pixel box (in icon pixels) with a vertical gradient."""
    x0, y0, x1, y1 = (v * ss for v in box)
    if x1 <= x0 or y1 <= y0:
        return
    g = Image.linear_gradient("L").resize((x1 - x0, y1 - y0), Image.BILINEAR)
    piece = Image.composite(solid((x1 - x0, y1 - y0), bottom), solid((x1 - x0, y1 - y0), top), g)
    img.paste(piece, (x0, y0))


def draw_icon(S):
    """RGBA icon of size S drawn on the pixel grid (4x supersampled)."""
    ss = 4
    line, boxes, (ww, wh, gx, gy) = icon_layout(S)
    img = Image.new("RGBA", (S * ss, S * ss), ICON_OUTLINE + (0,))
    detailed = S >= 48
    rng = random.Random(S)

    if detailed:   # soft shadow on the ground
        sh = Image.new("L", img.size, 0)
        ImageDraw.Draw(sh).ellipse((int(0.02 * S * ss), int(0.90 * S * ss),
                                    int(0.98 * S * ss), int(1.0 * S * ss) - 1), fill=110)
        sh = blur(sh, S * ss / 40.0)
        img.alpha_composite(Image.merge("RGBA", solid(img.size, (10, 30, 70)).split() + (sh,)))

    for n, (x0, y0, x1, y1) in enumerate(boxes):
        if n == 2 and detailed:            # the tower shades the blocks behind it
            sh = Image.new("L", img.size, 0)
            dx, dy = S * ss * 0.04, S * ss * 0.03
            ImageDraw.Draw(sh).rectangle((x0 * ss + dx, y0 * ss + dy, x1 * ss + dx, y1 * ss), fill=120)
            sh = ImageChops.multiply(blur(sh, S * ss / 64.0), img.split()[3])
            img.alpha_composite(Image.merge("RGBA", solid(img.size, (8, 24, 70)).split() + (sh,)))
        body = Image.new("RGB", img.size, ICON_OUTLINE)
        mask = Image.new("L", img.size, 0)
        md = ImageDraw.Draw(mask)
        md.rectangle((x0 * ss, y0 * ss, x1 * ss - 1, y1 * ss - 1), fill=255)
        ix0, iy0, ix1, iy1 = x0 + line, y0 + line, x1 - line, y1 - line
        roof = max(1, line) if S < 48 else max(2, int(round(S / 40.0)))
        split = ix1 if S < 32 else ix0 + int(round((ix1 - ix0) * 0.66))
        vgrad_box(body, (ix0, iy0 + roof, split, iy1), ICON_LIT[0], ICON_LIT[1], ss)
        if split < ix1:
            vgrad_box(body, (split, iy0 + roof, ix1, iy1), ICON_SHADE[0], ICON_SHADE[1], ss)
        vgrad_box(body, (ix0, iy0, ix1, iy0 + roof), ICON_ROOF, ICON_LIT[0], ss)
        if S >= 32 and split < ix1:       # the edge between the two faces
            ImageDraw.Draw(body).rectangle((split * ss, (iy0 + roof) * ss,
                                            split * ss + max(1, ss * line // 2) - 1, iy1 * ss - 1),
                                           fill=(150, 196, 246))
        # windows
        top_pad = roof + (gy if S > 16 else 1)
        bottom_pad = (int(round(S * 0.12)) if (n == 2 and detailed) else gy if S > 16 else 1)
        faces = [(ix0, split)] if split >= ix1 else [(ix0, split), (split + 1, ix1)]
        bd = ImageDraw.Draw(body)
        for f, (fx0, fx1) in enumerate(faces):
            fww = ww if f == 0 else max(1, ww - (1 if S < 64 else ww // 3))
            wins = window_grid(fx0, iy0 + top_pad, fx1, iy1 - bottom_pad, fww, wh,
                               gx if S > 16 else 1, gy)
            for wx0, wy0, wx1, wy1, r, c in wins:
                lit = rng.random() < (0.78 if f == 0 else 0.55)
                cols = ICON_GLASS_ON if lit else ICON_GLASS_OFF
                if f == 1:
                    cols = tuple(mix(cc, (40, 80, 170), 0.3) for cc in cols)
                if S >= 48:
                    vgrad_box(body, (wx0, wy0, wx1, wy1), cols[0], cols[1], ss)
                    if wx1 - wx0 >= 6:    # a thin sill under each window
                        bd.rectangle((wx0 * ss, wy1 * ss - ss // 2 - 1, wx1 * ss - 1, wy1 * ss - 1),
                                     fill=mix(cols[1], ICON_OUTLINE, 0.5))
                else:
                    bd.rectangle((wx0 * ss, wy0 * ss, wx1 * ss - 1, wy1 * ss - 1), fill=cols[0 if lit else 1])
        if n == 2 and detailed:            # the entrance of the tower
            dw = max(3, int(round(S * 0.10)))
            dh = max(3, int(round(S * 0.085)))
            cx = (ix0 + split) // 2
            vgrad_box(body, (cx - dw // 2, iy1 - dh, cx - dw // 2 + dw, iy1),
                      (240, 250, 255), (170, 214, 250), ss)
            bd.rectangle(((cx - dw // 2 - line) * ss, (iy1 - dh - line) * ss,
                          (cx - dw // 2 + dw + line) * ss - 1, (iy1 - dh) * ss - 1), fill=ICON_OUTLINE)
        if detailed:                       # sky reflected on the glass
            refl = Image.new("L", img.size, 0)
            rd = ImageDraw.Draw(refl)
            h = (y1 - y0) * ss
            ax = x0 * ss + (x1 - x0) * ss * 0.15
            rd.polygon([(ax, y1 * ss), (ax + h * 0.55, y0 * ss), (ax + h * 0.55 + (x1 - x0) * ss * 0.22, y0 * ss),
                        (ax + (x1 - x0) * ss * 0.22, y1 * ss)], fill=46)
            refl = ImageChops.multiply(refl, mask)
            body = Image.composite(solid(img.size, (255, 255, 255)), body, refl)
        layer = body.convert("RGBA")
        layer.putalpha(mask)
        img.alpha_composite(layer)

    if S >= 32:   # antenna on the tower
        x0, y0, x1, y1 = boxes[2]
        cx = (x0 + x1) // 2
        ah = max(2, int(round(S * 0.06)))
        d = ImageDraw.Draw(img)
        d.rectangle(((cx - line // 2 - (0 if line > 1 else 0)) * ss, (y0 - ah) * ss,
                     (cx - line // 2 + line) * ss - 1, y0 * ss - 1), fill=ICON_OUTLINE + (255,))
    return img.reduce(ss)


def save_palette_icon(rgba, path, colours=15):
    """Saves an RGBA picture as a palette PNG: `colours` colours + transparent."""
    w, h = rgba.size
    alpha = rgba.split()[3]
    opaque = alpha.point(lambda v: 255 if v >= 128 else 0)
    # make semi-transparent edge pixels opaque-looking by flattening on the outline colour
    flat = Image.new("RGB", (w, h), ICON_OUTLINE)
    flat.paste(rgba.convert("RGB"), (0, 0), alpha)
    q = flat.quantize(colors=colours, method=Image.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:colours * 3]
    out = Image.new("P", (w, h), 0)
    out_pal = [0, 0, 0] + pal
    out.putpalette(out_pal)
    qd = q.load()
    od = out.load()
    om = opaque.load()
    for y in range(h):
        for x in range(w):
            od[x, y] = qd[x, y] + 1 if om[x, y] else 0
    out.save(path, transparency=0, bits=4, optimize=False)


def clip_polygon(pts, x0, y0, x1, y1):
    """Cuts a convex polygon to a rectangle (Sutherland-Hodgman)."""
    def cut(points, inside, cross):
        out = []
        for i, cur in enumerate(points):
            prev = points[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
        return out

    def at_x(x):
        return lambda p, q: (x, p[1] + (q[1] - p[1]) * (x - p[0]) / (q[0] - p[0]))

    def at_y(y):
        return lambda p, q: (p[0] + (q[0] - p[0]) * (y - p[1]) / (q[1] - p[1]), y)

    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        pts = cut(pts, inside, cross)
        if not pts:
            break
    return pts


def vertical_gradient(name, top, bottom):
    """An SVG gradient definition from the top colour to the bottom one."""
    return ('    <linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#%02x%02x%02x"/><stop offset="1" stop-color="#%02x%02x%02x"/>'
            '</linearGradient>' % ((name,) + tuple(top) + tuple(bottom)))


def icon_svg():
    """The same motif as a scalable picture (256 x 256 user units)."""
    S = 256
    line, boxes, (ww, wh, gx, gy) = icon_layout(S)
    hexc = lambda c: "#%02x%02x%02x" % c
    rng = random.Random(S)
    o = ['<?xml version="1.0" encoding="UTF-8"?>',
         '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
         '  <defs>',
         vertical_gradient("lit", *ICON_LIT),
         vertical_gradient("shade", *ICON_SHADE),
         vertical_gradient("roof", ICON_ROOF, ICON_LIT[0]),
         vertical_gradient("on", *ICON_GLASS_ON),
         vertical_gradient("off", *ICON_GLASS_OFF),
         '    <radialGradient id="ground" cx="0.5" cy="0.5" r="0.5">'
         '<stop offset="0" stop-color="#0a1e46" stop-opacity="0.45"/>'
         '<stop offset="1" stop-color="#0a1e46" stop-opacity="0"/></radialGradient>',
         '  </defs>',
         '  <ellipse cx="128" cy="243" rx="124" ry="14" fill="url(#ground)"/>']
    for n, (x0, y0, x1, y1) in enumerate(boxes):
        ix0, iy0, ix1, iy1 = x0 + line, y0 + line, x1 - line, y1 - line
        roof = max(2, int(round(S / 40.0)))
        split = ix0 + int(round((ix1 - ix0) * 0.66))
        o.append('  <g>')
        o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                 % (x0, y0, x1 - x0, y1 - y0, hexc(ICON_OUTLINE)))
        o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="url(#lit)"/>'
                 % (ix0, iy0 + roof, split - ix0, iy1 - iy0 - roof))
        o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="url(#shade)"/>'
                 % (split, iy0 + roof, ix1 - split, iy1 - iy0 - roof))
        o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="url(#roof)"/>'
                 % (ix0, iy0, ix1 - ix0, roof))
        o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="#96c4f6"/>'
                 % (split, iy0 + roof, max(1, line // 2), iy1 - iy0 - roof))
        top_pad = roof + gy
        bottom_pad = int(round(S * 0.12)) if n == 2 else gy
        for f, (fx0, fx1) in enumerate([(ix0, split), (split + 1, ix1)]):
            fww = ww if f == 0 else max(1, ww - ww // 3)
            for wx0, wy0, wx1, wy1, r, c in window_grid(fx0, iy0 + top_pad, fx1, iy1 - bottom_pad,
                                                         fww, wh, gx, gy):
                lit = rng.random() < (0.78 if f == 0 else 0.55)
                op = ' opacity="0.8"' if f == 1 else ''
                o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="url(#%s)"%s/>'
                         % (wx0, wy0, wx1 - wx0, wy1 - wy0, "on" if lit else "off", op))
        if n == 2:
            dw = int(round(S * 0.10))
            dh = int(round(S * 0.085))
            cx = (ix0 + split) // 2
            o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                     % (cx - dw // 2 - line, iy1 - dh - line, dw + 2 * line, dh + line, hexc(ICON_OUTLINE)))
            o.append('    <rect x="%d" y="%d" width="%d" height="%d" fill="url(#on)"/>'
                     % (cx - dw // 2, iy1 - dh, dw, dh))
        h = y1 - y0
        ax = x0 + (x1 - x0) * 0.15
        band = [(ax, y1), (ax + h * 0.55, y0), (ax + h * 0.55 + (x1 - x0) * 0.22, y0),
                (ax + (x1 - x0) * 0.22, y1)]
        band = clip_polygon(band, x0, y0, x1, y1)
        if band:
            o.append('    <polygon points="%s" fill="#ffffff" opacity="0.18"/>'
                     % " ".join("%.1f,%.1f" % pt for pt in band))
        o.append('  </g>')
    x0, y0, x1, y1 = boxes[2]
    cx = (x0 + x1) // 2
    ah = int(round(S * 0.06))
    o.append('  <rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
             % (cx - line // 2, y0 - ah, line, ah, hexc(ICON_OUTLINE)))
    o.append('</svg>')
    return "\n".join(o) + "\n"


def make_icons():
    save_palette_icon(draw_icon(32), out_path("icon.png"))
    # For displays at 150 % and 200 %: the same icon drawn on a grid twice as fine.
    save_palette_icon(draw_icon(64), out_path("icon@2x.png"))
    for S in (16, 32, 48, 64, 128, 256):
        draw_icon(S).save(out_path("icons", str(S), "zootechnia.png"), optimize=True)
    with open(out_path("icons", "zootechnia.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg())



# ---------------------------------------------------------------------------
# 5. Pointing hands (16 x 16, two states side by side, olive = transparent)
# ---------------------------------------------------------------------------

# the hand pointing right; the left one is its mirror image
HAND_RIGHT = [
    "................",
    "................",
    "................",
    "......KKKK......",
    "KKKKKKWWWWKKKKK.",
    "KHCDKWWWWWWWWWWK",
    "KHCDKWWWWWWWWWSK",
    "KHCDKWWWWSKKKKK.",
    "KHCDKWWWWWWWK...",
    "KHCDKWWWWSKKK...",
    "KHCDKWWWWWWK....",
    "KHCDKWWWWSKK....",
    "KHCDKSWWWWK.....",
    "KKKKKKSSSK......",
    "......KKK.......",
    "................",
]

HAND_BG = (128, 128, 0)
HAND_NORMAL = {
    ".": HAND_BG,
    "K": (0, 0, 0),
    "W": (255, 255, 255),
    "S": (192, 192, 192),
    "H": (150, 180, 255),
    "C": (64, 96, 224),
    "D": (24, 40, 140),
}
HAND_DISABLED = {
    ".": HAND_BG,
    "K": (128, 128, 128),
    "W": (224, 224, 224),
    "S": (192, 192, 192),
    "H": (208, 208, 208),
    "C": (176, 176, 176),
    "D": (150, 150, 150),
}


def scale2x(rows):
    """Doubles a pixel drawing by Scale2x (EPX): each pixel becomes four, and a corner takes the
    colour of its two neighbours where they agree, so that slopes stay smooth instead of turning
    into steps twice as large."""
    h, w = len(rows), len(rows[0])

    def at(x, y):
        return rows[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]

    out = []
    for y in range(h):
        top, bottom = [], []
        for x in range(w):
            p, a, b, c, d = at(x, y), at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            if c == a and c != d and a != b:
                e0 = a
            else:
                e0 = p
            e1 = b if a == b and a != c and b != d else p
            e2 = c if d == c and d != b and c != a else p
            e3 = d if b == d and b != a and d != c else p
            top += [e0, e1]
            bottom += [e2, e3]
        out += ["".join(top), "".join(bottom)]
    return out


def hand_image(rows):
    palette = []
    for table in (HAND_NORMAL, HAND_DISABLED):
        for c in table.values():
            if c not in palette:
                palette.append(c)
    assert len(palette) <= 16
    pixels = []
    for y in range(len(rows)):
        row = []
        for table in (HAND_NORMAL, HAND_DISABLED):
            row.extend(palette.index(table[ch]) for ch in rows[y])
        pixels.append(row)
    return palette, pixels


def write_bmp4(path, palette, pixels):
    """Writes a 16-colour BMP (BITMAPINFOHEADER, uncompressed, 4 bits per pixel)."""
    h = len(pixels)
    w = len(pixels[0])
    row_bytes = ((w * 4 + 31) // 32) * 4
    pal = list(palette) + [(0, 0, 0)] * (16 - len(palette))
    body = bytearray()
    for row in reversed(pixels):              # bottom-up
        line = bytearray()
        for i in range(0, w, 2):
            hi = row[i]
            lo = row[i + 1] if i + 1 < w else 0
            line.append((hi << 4) | lo)
        line.extend(b"\0" * (row_bytes - len(line)))
        body.extend(line)
    offset = 14 + 40 + 16 * 4
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(body), 2835, 2835, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in pal)
    with open(path, "wb") as f:
        f.write(header + info + colours + bytes(body))


def make_hands():
    right = HAND_RIGHT
    left = [row[::-1] for row in HAND_RIGHT]
    for name, rows, size in (("hand_right.bmp", right, (32, 16)), ("hand_left.bmp", left, (32, 16)),
                             ("hand_right@2x.bmp", scale2x(right), (64, 32)),
                             ("hand_left@2x.bmp", scale2x(left), (64, 32))):
        palette, pixels = hand_image(rows)
        path = out_path(name)
        write_bmp4(path, palette, pixels)
        with open(path, "rb") as f:
            head = f.read(54)
        bpp = struct.unpack("<H", head[28:30])[0]
        if head[:2] != b"BM" or struct.unpack("<I", head[14:18])[0] != 40 or bpp != 4:
            raise SystemExit("%s is not a 4-bit BMP" % name)
        im = Image.open(path)
        if im.size != size or im.mode != "P":
            raise SystemExit("%s: unexpected %s %s" % (name, im.size, im.mode))



def main():
    steps = [
        ("welcome.jpg", make_welcome),
        ("about.jpg", make_about),
        ("helix.jpg", make_helix),
        ("icon.png and icons/", make_icons),
        ("hand_left.bmp, hand_right.bmp, @2x", make_hands),
    ]
    for name, func in steps:
        start = time.time()
        func()
        print("%-32s %.1f s" % (name, time.time() - start))


if __name__ == "__main__":
    sys.exit(main())
