#!/usr/bin/env python3
"""Renders the voice shell's pictures into data/kavel/agenda/.

The assistant is a young woman with brown hair and a blue jumper who talks from the left of a cream
speech bubble. The figure fills the left part of the bubble's window outline; the bubble itself runs
from x 133 to 478. Run it again after changing anything here; the pictures are committed.
"""

import math
import os

from raster import Canvas, cursor_file, inside_polygon

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "kavel", "agenda")

CREAM = (255, 251, 232)
EDGE = (150, 120, 80)
HAIR = (96, 56, 30)
HAIR_LIGHT = (132, 82, 44)
SKIN = (250, 214, 184)
CHEEK = (240, 150, 150)
EYE = (40, 40, 60)
JUMPER = (52, 96, 170)
JUMPER_DARK = (36, 70, 130)
WHITE = (255, 255, 255)
RED = (200, 40, 40)

# The left part of the window's outline: the head, the neck, the shoulders and the tail of the bubble.
FIGURE = [
    (57, 0), (76, 0), (76, 1), (81, 1), (81, 2), (84, 2), (91, 6), (95, 9), (103, 17), (104, 19),
    (106, 22), (107, 24), (111, 33), (114, 43), (118, 67), (130, 73), (133, 76), (133, 164), (131, 168),
    (123, 176), (121, 177), (114, 181), (111, 183), (105, 191), (105, 193), (103, 196), (102, 198),
    (97, 203), (95, 204), (93, 206), (84, 210), (81, 211), (70, 211), (65, 210), (63, 209), (51, 206),
    (45, 204), (44, 204), (42, 202), (41, 202), (36, 198), (34, 196), (31, 194), (24, 187), (16, 185),
    (13, 183), (5, 175), (5, 174), (2, 170), (2, 169), (4, 168), (12, 168), (23, 167), (25, 166),
    (32, 165), (34, 164), (39, 163), (41, 161), (41, 137), (39, 137), (30, 129), (21, 120), (15, 113),
    (11, 113), (8, 112), (7, 111), (3, 107), (1, 102), (0, 92), (0, 88), (1, 81), (4, 76), (9, 74),
    (12, 74), (14, 67), (16, 55), (16, 50), (17, 47), (18, 41), (22, 29), (26, 22), (29, 18), (32, 14),
    (37, 9), (43, 5), (50, 2), (54, 1), (57, 1),
]


def bubble_body(c, top, bottom, closed_bottom):
    """The cream rectangle of the bubble between `top` and `bottom`, with its border."""
    r = 8
    if closed_bottom:
        c.roundrect(133, top, 478, bottom, r, EDGE)
        c.roundrect(135, top + 2, 476, bottom - 2, r - 2, CREAM)
    else:
        c.rect(133, top, 478, bottom, EDGE)
        c.rect(135, top, 476, bottom, CREAM)


# The tail of the bubble: a wedge from the bubble's left side to a tip beside her chin. Above it her
# hair fills the outline; below it a lock of hair falls to her shoulder.
TAIL_TIP = (97, 114)
TAIL_TOP = (133, 84)
TAIL_BOTTOM = (133, 146)


def side(a, b, x, y):
    """Positive when (x, y) lies to the left of the line from a to b, going from a to b."""
    return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])


def in_tail(x, y):
    return x >= TAIL_TIP[0] and side(TAIL_TIP, TAIL_TOP, x, y) >= 0 and side(TAIL_TIP, TAIL_BOTTOM, x, y) <= 0


def character(c):
    box = (0, 0, 136, 212)
    inside = lambda x, y: inside_polygon(FIGURE, x, y)
    c.shape(inside, box, HAIR)
    c.shape(lambda x, y: inside(x, y) and in_tail(x, y), box, CREAM)
    # The bubble's border opens where the tail joins it; the tail's two edges close it.
    c.rect(133, TAIL_TOP[1] + 2, 135, TAIL_BOTTOM[1] - 1, CREAM)
    c.line(*TAIL_TIP, *TAIL_TOP, 2, EDGE)
    c.line(*TAIL_TIP, *TAIL_BOTTOM, 2, EDGE)
    # Jumper and neck.
    c.shape(lambda x, y: inside_polygon(FIGURE, x, y) and y >= 164 and x < 134, box, JUMPER)
    c.arc(66, 168, 30, 4, 200, 340, JUMPER_DARK)
    c.rect(44, 126, 86, 166, SKIN)
    c.ellipse(65, 164, 21, 8, SKIN)
    # Face, hair fringe, features.
    c.ellipse(62, 88, 36, 44, SKIN)
    c.polygon([(26, 70), (34, 40), (56, 26), (84, 30), (98, 52), (100, 74), (86, 56), (64, 48), (40, 58)],
              HAIR)
    c.polyline([(40, 40), (58, 32), (80, 36)], 3, HAIR_LIGHT)
    for ex in (48, 76):
        c.ellipse(ex, 88, 4.5, 6, EYE)
        c.disc(ex + 1.5, 86, 1.5, WHITE)
        c.line(ex - 6, 77, ex + 5, 75, 2, HAIR)
    c.ellipse(40, 104, 6, 4, CHEEK, alpha=0.45)
    c.ellipse(84, 104, 6, 4, CHEEK, alpha=0.45)
    c.line(62, 92, 60, 104, 2, (220, 170, 140))
    c.arc(62, 104, 13, 3, 205, 335, (170, 60, 70))


def pointing_hand():
    """The pointer over an answer: a hand whose forefinger points to the top left, where its hot spot is."""
    size = 32

    def distance(px, py, ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0, min(1, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - ax - t * vx, py - ay - t * vy)

    shown = [[False] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            cx, cy = x + 0.5, y + 0.5
            u, v = (cx + cy - 30) / math.sqrt(2), (cx - cy) / math.sqrt(2)
            shown[y][x] = (distance(cx, cy, 1.6, 1.6, 10, 10) <= 2.1 or (u / 8.5) ** 2 + (v / 6.5) ** 2 <= 1
                           or distance(cx, cy, 9, 19, 5.5, 14.5) <= 2)

    def edge(x, y):
        return any(not (0 <= y + dy < size and 0 <= x + dx < size) or not shown[y + dy][x + dx]
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))

    black = [[shown[y][x] and edge(x, y) for x in range(size)] for y in range(size)]
    shown[0][0] = black[0][0] = True
    return cursor_file(shown, black)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(HERE, "..", "..", "voiceshell", "ui", "montrer.cur"), "wb") as f:
        f.write(pointing_hand())
    c = Canvas(500, 400, CREAM)
    bubble_body(c, 12, 187, True)
    character(c)
    c.save(os.path.join(OUT, "folv.bmp"))

    for name, height in (("rallonge1", 50), ("rallonge2", 100), ("rallonge4", 210)):
        e = Canvas(345, height, CREAM)
        e.rect(0, 0, 2, height, EDGE)
        e.rect(343, 0, 345, height, EDGE)
        e.roundrect(0, -20, 345, height, 8, EDGE)
        e.roundrect(2, -20, 343, height - 2, 6, CREAM)
        e.save(os.path.join(OUT, name + ".bmp"))

    q = Canvas(16, 16, CREAM)
    q.disc(8, 8, 7.5, RED)
    q.line(5, 5, 11, 11, 2, WHITE)
    q.line(11, 5, 5, 11, 2, WHITE)
    q.save(os.path.join(OUT, "quitter bulle.bmp"))


if __name__ == "__main__":
    main()
