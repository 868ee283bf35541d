"""A small raster canvas: anti-aliased shapes by supersampling, and 24-bit BMP output.

Only the standard library, so that the pictures can be rendered again anywhere.
"""

import math
import struct


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(colour, amount):
    """Lighter for a positive amount, darker for a negative one."""
    target = (255, 255, 255) if amount > 0 else (0, 0, 0)
    return mix(colour, target, abs(amount))


class Canvas:
    def __init__(self, width, height, colour=(255, 255, 255)):
        self.w = width
        self.h = height
        self.px = [[tuple(map(float, colour)) for _ in range(width)] for _ in range(height)]

    # Plain pixels -----------------------------------------------------------------------------------

    def put(self, x, y, colour, alpha=1.0):
        if 0 <= x < self.w and 0 <= y < self.h and alpha > 0:
            self.px[y][x] = mix(self.px[y][x], colour, min(alpha, 1.0))

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, colour, alpha=1.0):
        """Fills x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = mix(row[x], colour, alpha) if alpha < 1 else tuple(map(float, colour))

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(max(0, y0), min(self.h, y1)):
            c = mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1))
            self.rect(x0, y, x1, y + 1, c)

    def hgradient(self, x0, y0, x1, y1, left, right):
        for x in range(max(0, x0), min(self.w, x1)):
            c = mix(left, right, (x - x0) / max(1, x1 - x0 - 1))
            self.rect(x, y0, x + 1, y1, c)

    def hline(self, x0, x1, y, colour, alpha=1.0):
        self.rect(x0, y, x1, y + 1, colour, alpha)

    def vline(self, x, y0, y1, colour, alpha=1.0):
        self.rect(x, y0, x + 1, y1, colour, alpha)

    def outline(self, x0, y0, x1, y1, colour):
        """A one-pixel frame on the edges of x0..x1-1, y0..y1-1."""
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1 - 1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1 - 1, y0, y1, colour)

    # Anti-aliased shapes ----------------------------------------------------------------------------

    def shape(self, inside, box, colour, ss=4, alpha=1.0):
        """Paints where `inside(x, y)` holds, x and y in pixel units (pixel centres at +0.5)."""
        x0, y0, x1, y1 = (int(math.floor(box[0])), int(math.floor(box[1])),
                          int(math.ceil(box[2])), int(math.ceil(box[3])))
        n = ss * ss
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                hits = 0
                for j in range(ss):
                    sy = y + (j + 0.5) / ss
                    for i in range(ss):
                        if inside(x + (i + 0.5) / ss, sy):
                            hits += 1
                if hits:
                    self.put(x, y, colour, alpha * hits / n)

    def disc(self, cx, cy, r, colour, **kw):
        self.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                   (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), colour, **kw)

    def ring(self, cx, cy, r, width, colour, **kw):
        lo, hi = (r - width / 2) ** 2, (r + width / 2) ** 2
        self.shape(lambda x, y: lo <= (x - cx) ** 2 + (y - cy) ** 2 <= hi,
                   (cx - r - width, cy - r - width, cx + r + width, cy + r + width), colour, **kw)

    def arc(self, cx, cy, r, width, start, end, colour, **kw):
        """Degrees, counter-clockwise from the right, y pointing down the screen."""
        lo, hi = (r - width / 2) ** 2, (r + width / 2) ** 2

        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if not lo <= d <= hi:
                return False
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return (a - start) % 360 <= (end - start) % 360

        self.shape(inside, (cx - r - width, cy - r - width, cx + r + width, cy + r + width), colour, **kw)

    def roundrect(self, x0, y0, x1, y1, r, colour, **kw):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

        self.shape(inside, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), colour, **kw)

    def line(self, xa, ya, xb, yb, width, colour, **kw):
        dx, dy = xb - xa, yb - ya
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / length2))
            px, py = xa + t * dx, ya + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= half * half

        self.shape(inside, (min(xa, xb) - width, min(ya, yb) - width, max(xa, xb) + width,
                            max(ya, yb) + width), colour, **kw)

    def polyline(self, points, width, colour, **kw):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], width, colour, **kw)

    def ellipse(self, cx, cy, rx, ry, colour, **kw):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                   (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1), colour, **kw)

    def polygon(self, points, colour, **kw):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        box = (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)
        self.shape(lambda x, y: inside_polygon(points, x, y), box, colour, **kw)

    def blit(self, other, x, y):
        for j in range(other.h):
            for i in range(other.w):
                if 0 <= x + i < self.w and 0 <= y + j < self.h:
                    self.px[y + j][x + i] = other.px[j][i]

    # Output -----------------------------------------------------------------------------------------

    def bmp(self):
        stride = (self.w * 3 + 3) & ~3
        rows = []
        for y in range(self.h - 1, -1, -1):
            row = bytearray()
            for r, g, b in self.px[y]:
                row += bytes((clamp(b), clamp(g), clamp(r)))
            row += bytes(stride - len(row))
            rows.append(bytes(row))
        body = b"".join(rows)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
        return header + info + body

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.bmp())


def inside_polygon(points, x, y):
    """Whether the point is inside the polygon, by the even-odd rule."""
    c = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def cursor_file(shown, black, hot=(0, 0)):
    """A two-colour 32 by 32 .cur file: the pixels shown, black or white, the rest transparent."""
    w = h = 32
    xor_rows, and_rows = [], []
    for y in range(h - 1, -1, -1):
        xr, ar = bytearray(4), bytearray(4)
        for x in range(w):
            if shown[y][x] and not black[y][x]:
                xr[x // 8] |= 0x80 >> (x % 8)
            if not shown[y][x]:
                ar[x // 8] |= 0x80 >> (x % 8)
        xor_rows.append(bytes(xr))
        and_rows.append(bytes(ar))
    body = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    body += bytes((0, 0, 0, 0, 255, 255, 255, 0)) + b"".join(xor_rows) + b"".join(and_rows)
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", w, h, 2, 0, hot[0], hot[1], len(body), 22) + body


def clamp(v):
    return max(0, min(255, int(round(v))))
