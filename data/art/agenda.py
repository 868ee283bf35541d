#!/usr/bin/env python3
"""Renders the explorer's pictures into data/kavel/agenda/.

The agenda is an open paper diary in a leather cover: two pages on a ring binding, six index tabs on the
right edge. The buttons are small key caps with white pictograms, one colour per family of action.
Run it again after changing anything here; the pictures are committed.
"""

import math
import os
import struct
import sys

from raster import Canvas, clamp, cursor_file, mix, shade

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "kavel", "agenda")

PAPER = (252, 248, 236)
PAPER_EDGE = (226, 216, 192)
COVER = (112, 32, 40)
COVER_DARK = (70, 18, 24)
STITCH = (214, 170, 120)
SPINE = (54, 16, 20)
METAL = (196, 198, 204)
INK = (60, 52, 44)
DIALOG = (240, 240, 240)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# The main tabs: name, top, bottom, colour. The labels are the program's.
TABS = [
    ("Logiciels", 8, 67, (158, 196, 236)),
    ("Textes", 73, 136, (246, 224, 136)),
    ("Images", 139, 203, (172, 220, 160)),
    ("Sons", 205, 269, (236, 180, 206)),
    ("Internet", 271, 336, (160, 220, 220)),
    ("Autres", 338, 404, (244, 196, 150)),
]
LEFT_TABS = [(172, 200, 236), (246, 224, 136), (172, 220, 160), (236, 180, 206), (160, 220, 220),
             (244, 196, 150), (210, 196, 236)]
SLOTS = [13, 79, 147, 215, 283, 349, 417]

LEFT_PAGE = (6, 5, 300, 475)
RIGHT_PAGE = (320, 5, 594, 475)


def leather(c):
    c.vgradient(0, 0, c.w, c.h, shade(COVER, 0.08), shade(COVER, -0.25))
    # The grain: a faint regular speckle, the same at every run.
    for y in range(c.h):
        for x in range(c.w):
            n = ((x * 73856093) ^ (y * 19349663)) & 0xFF
            if n < 18:
                c.put(x, y, COVER_DARK, 0.35)
            elif n > 246:
                c.put(x, y, shade(COVER, 0.3), 0.25)
    # Stitching along the edge of the cover.
    for x in range(8, c.w - 8, 6):
        c.hline(x, x + 3, 2, STITCH, 0.7)
        c.hline(x, x + 3, c.h - 3, STITCH, 0.7)


def tabs(c):
    for _, top, bottom, colour in TABS:
        c.roundrect(590.5, top + 1.5, 618.5, bottom + 1.5, 5, COVER_DARK, alpha=0.5)  # shadow
        c.roundrect(588, top, 617, bottom, 5, shade(colour, -0.35))
        c.roundrect(588, top + 1, 616, bottom - 1, 4, colour)
        c.vgradient(592, top + 2, 614, top + 6, shade(colour, 0.35), colour)


def page(c, x0, y0, x1, y1, spine_side):
    # Stacked sheets under the page.
    for k in (3, 2, 1):
        c.rect(x0 + (k if spine_side == "right" else -k), y0 + k, x1 + (k if spine_side == "right" else -k),
               y1 + k, shade(PAPER_EDGE, -0.06 * k))
    c.rect(x0, y0, x1, y1, PAPER)
    # The page curves down into the binding.
    width = 18
    for i in range(width):
        t = (1 - i / width) ** 2 * 0.22
        x = x1 - 1 - i if spine_side == "right" else x0 + i
        c.vline(x, y0, y1, shade(PAPER_EDGE, -0.2), t)
    c.outline(x0, y0, x1, y1, PAPER_EDGE)
    # A thin rule above the toolbar.
    c.hline(x0 + 14, x1 - 14, 430, PAPER_EDGE)
    c.hline(x0 + 14, x1 - 14, 431, WHITE, 0.8)


def corner_curl(c, x, y, towards):
    """A turned-up corner at the bottom of a page."""
    s = 14
    if towards == "left":
        pts = [(x, y - s), (x + s, y), (x, y)]
        curl = [(x, y - s), (x + s, y), (x + s * 0.35, y - s * 0.35)]
    else:
        pts = [(x, y - s), (x - s, y), (x, y)]
        curl = [(x, y - s), (x - s, y), (x - s * 0.35, y - s * 0.35)]
    c.polygon(pts, COVER)
    c.polygon(curl, shade(PAPER_EDGE, -0.05))


def binding(c):
    c.hgradient(298, 3, 322, 477, SPINE, shade(SPINE, 0.15))
    c.hgradient(309, 3, 322, 477, shade(SPINE, 0.15), SPINE)
    for y in range(22, 470, 38):
        c.disc(289, y + 1, 2.2, shade(PAPER_EDGE, -0.3))  # the holes
        c.disc(331, y + 1, 2.2, shade(PAPER_EDGE, -0.3))
        c.arc(310, y + 6, 21, 3.2, 25, 155, shade(METAL, -0.5))
        c.arc(310, y + 5, 21, 2.6, 28, 152, METAL)
        c.arc(310, y + 4.4, 21, 0.9, 50, 130, WHITE, alpha=0.8)


def agenda(title_page=False):
    c = Canvas(620, 480, COVER)
    leather(c)
    if not title_page:
        tabs(c)
    page(c, *LEFT_PAGE, "right")
    page(c, *RIGHT_PAGE, "left")
    corner_curl(c, LEFT_PAGE[0], LEFT_PAGE[3], "left")
    corner_curl(c, RIGHT_PAGE[2], RIGHT_PAGE[3], "right")
    binding(c)
    if title_page:
        title(c)
    return c


def title(c):
    """The start screen: the name of the product on the left page, room for the users on the right."""
    ink = (120, 36, 44)
    # KAVEL in drawn capitals.
    x, y, h, w, t = 44, 150, 58, 33, 7
    strokes = {
        "K": [((0, 0), (0, 1)), ((1, 0), (0.08, 0.52)), ((0.3, 0.38), (1, 1))],
        "A": [((0, 1), (0.5, 0)), ((0.5, 0), (1, 1)), ((0.22, 0.64), (0.78, 0.64))],
        "V": [((0, 0), (0.5, 1)), ((0.5, 1), (1, 0))],
        "E": [((0, 0), (0, 1)), ((0, 0), (0.95, 0)), ((0, 0.5), (0.8, 0.5)), ((0, 1), (0.95, 1))],
        "L": [((0, 0), (0, 1)), ((0, 1), (0.95, 1))],
    }
    for letter in "KAVEL":
        for (ax, ay), (bx, by) in strokes[letter]:
            c.line(x + ax * w + 2, y + ay * h + 2, x + bx * w + 2, y + by * h + 2, t, shade(PAPER_EDGE, -0.15))
            c.line(x + ax * w, y + ay * h, x + bx * w, y + by * h, t, ink)
        x += w + 14
    c.hline(44, 280, 228, ink)
    c.hline(44, 280, 231, ink, 0.5)
    # An emblem above: an open book under a speech bubble.
    bx, by = 162, 92
    c.roundrect(bx - 30, by - 34, bx + 30, by + 4, 12, (230, 110, 50))
    c.polygon([(bx - 8, by + 2), (bx + 4, by + 2), (bx - 14, by + 16)], (230, 110, 50))
    for dx in (-14, 0, 14):
        c.disc(bx + dx, by - 15, 4, WHITE)
    # The right page is a register: one ruled line under each user's tab.
    for k in range(14):
        y = 64 + 28 * k
        c.hline(340, 588, y, (206, 218, 234))
    c.vline(430, 36, 428, (232, 176, 176))
    # Little flourishes in the corners of the right page.
    for (px, py) in ((338, 22), (576, 22), (338, 458), (576, 458)):
        c.disc(px, py, 2.5, (200, 170, 130))


# --- Key caps ---------------------------------------------------------------------------------------

def keycap(w, h, colour, back=PAPER, inset=(0, 0, 0, 0), black_outline=False):
    """A rounded key within the picture, leaving `inset` pixels (left, top, right, bottom) of background."""
    c = Canvas(w, h, back)
    l, t, r, b = inset
    x0, y0, x1, y1 = l + 0.5, t + 0.5, w - r - 0.5, h - b - 0.5
    if black_outline:
        # A closed outline of pure black pixels, so that a fill from outside stops at it.
        for y in range(t, h - b):
            for x in range(l, w - r):
                c.px[y][x] = tuple(map(float, BLACK))
        cut_corners(c, l, t, w - r - 1, h - b - 1, back)
        for y in range(t + 1, h - b - 1):
            for x in range(l + 1, w - r - 1):
                c.px[y][x] = tuple(map(float, colour))
        cut_corners(c, l + 1, t + 1, w - r - 2, h - b - 2, BLACK)
        c.vgradient(l + 2, t + 1, w - r - 2, t + (h - t - b) // 2, shade(colour, 0.25), colour)
        return c
    c.roundrect(x0, y0, x1, y1, 3.5, shade(colour, -0.45))
    c.roundrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 2.5, colour)
    mid = int((y0 + y1) / 2)
    c.shape(lambda x, y: True, (x0 + 2, y0 + 1.5, x1 - 2, mid), shade(colour, 0.3), alpha=0.35)
    return c


def cut_corners(c, x0, y0, x1, y1, colour):
    for (x, y) in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
        c.px[y][x] = tuple(map(float, colour))


def centre(c, inset=(0, 0, 0, 0)):
    l, t, r, b = inset
    return (l + (c.w - l - r) / 2, t + (c.h - t - b) / 2)


def arrow_up(c, cx, cy, s, colour, down=False):
    d = -1 if down else 1
    c.polygon([(cx, cy - d * s), (cx + s * 1.05, cy + d * s * 0.55), (cx - s * 1.05, cy + d * s * 0.55)], colour)


def chevrons(c, cx, cy, s, colour, down=False):
    d = 1 if down else -1
    for k in (-0.55, 0.55):
        y = cy + k * s
        c.polyline([(cx - s, y - d * s * 0.45), (cx, y + d * s * 0.45), (cx + s, y - d * s * 0.45)], 2, colour)


def check(c, cx, cy, s, colour, width=2.4):
    c.polyline([(cx - s, cy), (cx - s * 0.3, cy + s * 0.7), (cx + s, cy - s * 0.8)], width, colour)


def cross(c, cx, cy, s, colour, width=2.4):
    c.line(cx - s, cy - s, cx + s, cy + s, width, colour)
    c.line(cx - s, cy + s, cx + s, cy - s, width, colour)


def person(c, cx, cy, s, colour):
    c.disc(cx, cy - s * 0.55, s * 0.42, colour)
    c.shape(lambda x, y: ((x - cx) / (s * 0.85)) ** 2 + ((y - (cy + s * 0.75)) / (s * 0.75)) ** 2 <= 1
            and y <= cy + s * 0.8, (cx - s, cy, cx + s, cy + s * 0.9), colour)


def globe(c, cx, cy, r, colour, width=1.3):
    c.ring(cx, cy, r, width, colour)
    c.line(cx - r, cy, cx + r, cy, width * 0.8, colour)
    c.shape(lambda x, y: abs(((x - cx) / (r * 0.45)) ** 2 + ((y - cy) / r) ** 2 - 1) < 0.28,
            (cx - r, cy - r - 1, cx + r, cy + r + 1), colour)


def circular_arrows(c, cx, cy, r, colour, width=2.0):
    c.arc(cx, cy, r, width, 20, 160, colour)
    c.arc(cx, cy, r, width, 200, 340, colour)
    a = math.radians(20)
    x, y = cx + r * math.cos(a), cy - r * math.sin(a)
    c.polygon([(x - 3.2, y - 1.5), (x + 3.2, y - 1.5), (x, y + 3)], colour)
    a = math.radians(200)
    x, y = cx + r * math.cos(a), cy - r * math.sin(a)
    c.polygon([(x - 3.2, y + 1.5), (x + 3.2, y + 1.5), (x, y - 3)], colour)


def question_mark(c, cx, cy, s, colour):
    c.arc(cx, cy - s * 0.35, s * 0.45, 2.2, -40, 180, colour)
    c.line(cx + s * 0.34, cy - s * 0.05, cx, cy + s * 0.25, 2.2, colour)
    c.line(cx, cy + s * 0.25, cx, cy + s * 0.4, 2.2, colour)
    c.disc(cx, cy + s * 0.78, 1.4, colour)


def bubble_k(c, cx, cy, r, colour, letter=WHITE):
    c.disc(cx + 1, cy + 1, r, shade(colour, -0.5), alpha=0.6)
    c.disc(cx, cy, r, colour)
    c.polygon([(cx - r * 0.55, cy + r * 0.6), (cx - r * 0.05, cy + r * 0.85), (cx - r * 0.95, cy + r * 1.15)],
              colour)
    c.shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= (r * 0.95) ** 2 and y < cy - r * 0.1,
            (cx - r, cy - r, cx + r, cy), WHITE, alpha=0.18)
    h = r * 1.0
    x0 = cx - h * 0.33
    c.line(x0, cy - h * 0.5, x0, cy + h * 0.5, r * 0.22, letter)
    c.line(x0 + h * 0.62, cy - h * 0.5, x0 + h * 0.05, cy + h * 0.05, r * 0.2, letter)
    c.line(x0 + h * 0.2, cy - h * 0.1, x0 + h * 0.66, cy + h * 0.5, r * 0.2, letter)


def folder(c, x0, y0, x1, y1):
    c.roundrect(x0, y0, x0 + (x1 - x0) * 0.45, y0 + 4, 1.5, (200, 150, 40))
    c.roundrect(x0, y0 + 2, x1, y1, 1.5, (232, 186, 64))
    c.hline(int(x0 + 1), int(x1 - 1), int(y0 + 4), (250, 220, 120))


def drive(c, x0, y0, x1, y1):
    c.roundrect(x0, y0, x1, y1, 1.5, (90, 96, 110))
    c.roundrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 1, (170, 176, 190))
    c.disc(x1 - 3, (y0 + y1) / 2, 1.1, (90, 230, 110))
    c.hline(int(x0 + 2), int(x1 - 6), int((y0 + y1) / 2), (110, 116, 130))


NAV = (72, 112, 172)
GREEN = (52, 156, 84)
RED = (196, 58, 48)
AMBER = (222, 156, 36)
PURPLE = (118, 88, 172)
SLATE = (104, 112, 128)
BLUE = (52, 112, 192)
TEAL = (34, 130, 150)
ORANGE = (230, 106, 44)


def pictures():
    p = {}
    p["folvkavel1e.bmp"] = agenda()
    p["folvkavel1c1.bmp"] = agenda(title_page=True)

    for name, kind in (("lineup", "up"), ("linedown", "down"), ("pageup", "pup"), ("pagedown", "pdown")):
        c = keycap(20, 20, NAV)
        cx, cy = centre(c)
        if kind in ("up", "down"):
            arrow_up(c, cx, cy, 4.8, WHITE, down=kind == "down")
        else:
            chevrons(c, cx, cy, 4.6, WHITE, down=kind == "pdown")
        p[name + ".bmp"] = c

    c = keycap(20, 20, AMBER)
    c.roundrect(4.5, 4.5, 15.5, 12.5, 2.5, WHITE)
    c.polygon([(6.5, 12), (10, 12), (5.5, 16)], WHITE)
    for x in (7, 10, 13):
        c.disc(x, 8.5, 1.0, AMBER)
    p["commentaire.bmp"] = c

    c = Canvas(30, 30, PAPER)
    bubble_k(c, 15, 13.5, 11.5, ORANGE)
    p["kavel.bmp"] = c

    c = keycap(19, 21, RED)
    cx, cy = centre(c)
    c.arc(cx, cy + 0.5, 5.2, 2.0, 120, 60 + 360, WHITE)
    c.line(cx, cy - 6, cx, cy + 0.5, 2.0, WHITE)
    p["quitter.bmp"] = c

    c = keycap(19, 21, SLATE)
    c.roundrect(5, 13, 14, 15.5, 1, WHITE)
    p["réduction.bmp"] = c

    c = keycap(19, 21, PURPLE)
    person(c, 12.3, 9.5, 4.2, shade(PURPLE, 0.55))
    person(c, 7.8, 11, 4.8, WHITE)
    p["changement utilisateur.bmp"] = c

    # The update: (18, 0) lies outside a closed black outline.
    c = keycap(20, 23, GREEN, inset=(1, 1, 1, 1), black_outline=True)
    circular_arrows(c, 10, 11.5, 5.2, WHITE)
    p["mise-à-jour.bmp"] = c

    c = keycap(21, 23, TEAL)
    cx, cy = centre(c)
    circular_arrows(c, cx, cy, 6.8, WHITE, width=1.7)
    globe(c, cx, cy, 3.6, WHITE, width=1.0)
    p["mise-à-jour globale.bmp"] = c

    c = keycap(20, 23, BLUE)
    globe(c, 9, 10.5, 5.5, WHITE)
    c.disc(14.5, 16.5, 4.2, GREEN)
    c.line(12.3, 16.5, 16.7, 16.5, 1.5, WHITE)
    c.line(14.5, 14.3, 14.5, 18.7, 1.5, WHITE)
    p["url.bmp"] = c

    c = keycap(20, 23, BLUE)
    globe(c, 9, 10.5, 5.5, WHITE)
    c.disc(14.5, 16.5, 4.2, RED)
    c.line(12.3, 16.5, 16.7, 16.5, 1.6, WHITE)
    p["suppression url.bmp"] = c

    c = keycap(20, 20, BLUE)
    question_mark(c, 10, 9.5, 8, WHITE)
    p["point-interrogation.bmp"] = c

    # Drawn at (-2, -2) in 15 by 15 buttons too: the motif stays within pixels 2 to 16.
    c = keycap(20, 20, GREEN, inset=(2, 2, 3, 3))
    check(c, 9.5, 9.5, 4, WHITE)
    p["validation_url.bmp"] = c

    c = keycap(20, 20, RED)
    cross(c, 10, 10, 3.8, WHITE)
    p["annulation_url.bmp"] = c

    # The report's close button: (0, 0) outside a closed black outline, (10, 10) inside; the program fills
    # the inside red and white in turn.
    c = Canvas(20, 21, PAPER)
    for y in range(2, 17):
        for x in range(2, 17):
            edge = x in (2, 16) or y in (2, 16)
            c.px[y][x] = tuple(map(float, BLACK if edge else WHITE))
    for x in range(5, 13):
        c.px[x + 1][x] = tuple(map(float, BLACK))
        c.px[18 - x][x] = tuple(map(float, BLACK))
    p["fermeture_modifs.bmp"] = c

    # The users window and the start screen.
    c = keycap(24, 24, PURPLE)
    person(c, 10, 11, 5.5, WHITE)
    c.disc(17, 17, 4.6, RED)
    c.line(14.4, 17, 19.6, 17, 1.8, WHITE)
    p["suppression utilisateur.bmp"] = c

    c = keycap(24, 24, PURPLE)
    person(c, 10, 11, 5.5, WHITE)
    c.disc(17, 17, 4.6, GREEN)
    c.line(14.4, 17, 19.6, 17, 1.8, WHITE)
    c.line(17, 14.4, 17, 19.6, 1.8, WHITE)
    p["nouvel utilisateur.bmp"] = c

    c = Canvas(36, 36, PAPER)
    bubble_k(c, 17, 16, 13.5, ORANGE)
    for (sx, sy, r) in ((30, 6, 3.2), (33, 13, 1.8)):
        c.polygon([(sx, sy - r), (sx + r * 0.3, sy - r * 0.3), (sx + r, sy), (sx + r * 0.3, sy + r * 0.3),
                   (sx, sy + r), (sx - r * 0.3, sy + r * 0.3), (sx - r, sy), (sx - r * 0.3, sy - r * 0.3)],
                  (240, 190, 40))
    p["kavel générale.bmp"] = c

    # The dialogs' buttons: drawn at (-2, -2) (or (-1, -1)) in buttons of about 16 by 18 pixels.
    dialog_inset = (2, 2, 2, 2)
    c = keycap(20, 22, GREEN, back=DIALOG, inset=dialog_inset)
    check(c, 10, 11, 4.2, WHITE)
    p["validation_carrée.bmp"] = c

    c = keycap(20, 22, RED, back=DIALOG, inset=dialog_inset)
    cross(c, 10, 11, 3.8, WHITE)
    p["fermeture_carrée.bmp"] = c

    c = keycap(20, 22, RED, back=DIALOG, inset=(1, 1, 3, 3))
    cross(c, 9, 10, 3.8, WHITE)
    p["quitter couverture.bmp"] = c

    c = keycap(20, 22, (236, 230, 210), back=DIALOG, inset=dialog_inset)
    folder(c, 4.5, 6.5, 15.5, 15.5)
    p["maj_mesdocs.bmp"] = c

    c = keycap(20, 22, (236, 230, 210), back=DIALOG, inset=dialog_inset)
    drive(c, 4, 8, 16, 14)
    p["maj_disquecourant.bmp"] = c

    c = keycap(20, 22, (236, 230, 210), back=DIALOG, inset=dialog_inset)
    drive(c, 4, 4.5, 16, 10.5)
    drive(c, 4, 11.5, 16, 17.5)
    p["maj_disquesdurs.bmp"] = c

    # The strip of left tabs of the documents tabs, drawn at (8, 6) over the left page.
    c = Canvas(16, 466, PAPER)
    for s, colour in zip(SLOTS, LEFT_TABS):
        top, bottom = max(0, s - 15), min(465, s + 49)
        c.roundrect(0.5, top + 0.5, 17, bottom + 0.5, 4, shade(colour, -0.35))
        c.roundrect(1.5, top + 1.5, 17, bottom - 0.5, 3, colour)
        c.vline(15, top, bottom + 1, shade(colour, -0.2))
    p["onglets gauche1.bmp"] = c

    # The marks of the current tab and left tab: a red ribbon.
    for name, w in (("bas onglet.bmp", 20), ("bas onglet gauche.bmp", 16)):
        c = Canvas(w, 9, PAPER)
        c.rect(0, 0, w, 9, (180, 36, 40))
        c.vgradient(0, 0, w, 4, (220, 70, 70), (180, 36, 40))
        c.polygon([(w, 0), (w - 4, 4.5), (w, 9)], PAPER)
        c.hline(0, w - 3, 8, (120, 20, 24))
        p[name] = c
    return p


def icon_image(size):
    c = Canvas(size, size, (255, 255, 255))
    k = size / 32
    c.roundrect(2 * k, 3 * k, 27 * k, 30 * k, 3 * k, COVER)
    c.roundrect(5 * k, 4 * k, 26 * k, 28 * k, 2 * k, PAPER)
    for y in (8, 13, 18, 23):
        c.hline(int(8 * k), int(23 * k), int(y * k), (206, 218, 234))
    for top, colour in ((5, TABS[0][3]), (12, TABS[1][3]), (19, TABS[2][3])):
        c.roundrect(25 * k, top * k, 30 * k, (top + 6) * k, 1.5 * k, colour)
    bubble_k(c, 15 * k, 16 * k, 7.5 * k, ORANGE)
    return c


def ico(images):
    """An icon file of 32-bit images, transparent outside the drawing's white."""
    head = struct.pack("<HHH", 0, 1, len(images))
    entries, bodies = b"", b""
    offset = 6 + 16 * len(images)
    for c in images:
        rows = []
        for y in range(c.h - 1, -1, -1):
            row = bytearray()
            for r, g, b in c.px[y]:
                a = 0 if (r, g, b) == (255.0, 255.0, 255.0) else 255
                row += bytes((clamp(b), clamp(g), clamp(r), a))
            rows.append(bytes(row))
        mask_stride = ((c.w + 31) // 32) * 4
        body = struct.pack("<IiiHHIIiiII", 40, c.w, c.h * 2, 1, 32, 0, 0, 0, 0, 0, 0) + b"".join(rows)
        body += bytes(mask_stride * c.h)
        entries += struct.pack("<BBBBHHII", c.w, c.h, 0, 0, 1, 32, len(body), offset)
        bodies += body
        offset += len(body)
    return head + entries + bodies


def cursor():
    """The drag cursor: an arrow over a small hatched box, hot spot at the top left."""
    w = h = 32
    arrow = [
        "X...........",
        "XX..........",
        "X.X.........",
        "X..X........",
        "X...X.......",
        "X....X......",
        "X.....X.....",
        "X......X....",
        "X.......X...",
        "X....XXXXX..",
        "X..X..X.....",
        "X.X...X.....",
        "XX.....X....",
        "X......X....",
    ]
    black = [[False] * w for _ in range(h)]
    shown = [[False] * w for _ in range(h)]
    for y, line in enumerate(arrow):
        for x, ch in enumerate(line):
            if ch == "X":
                black[y][x] = shown[y][x] = True
            elif ch == "." and x < line.rfind("X"):
                shown[y][x] = True  # white inside the arrow
    for y in range(16, 28):
        for x in range(8, 24):
            edge = y in (16, 27) or x in (8, 23)
            shown[y][x] = True
            black[y][x] = edge or (x + y) % 3 == 0
    return cursor_file(shown, black)


def main():
    os.makedirs(OUT, exist_ok=True)
    resources = os.path.join(HERE, "..", "..", "explorer", "ui")
    if not sys.argv[1:]:
        with open(os.path.join(resources, "folvarin.ico"), "wb") as f:
            f.write(ico([icon_image(32), icon_image(16)]))
        with open(os.path.join(resources, "glisser.cur"), "wb") as f:
            f.write(cursor())
    only = set(sys.argv[1:])
    for name, canvas in pictures().items():
        if only and name not in only:
            continue
        canvas.save(os.path.join(OUT, name))


if __name__ == "__main__":
    main()
