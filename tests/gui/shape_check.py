#!/usr/bin/env python3
"""Holds a window's X shape and what it shows against the skin picture it was made from.

Usage: shape_check.py <window id> <screenshot of the screen, PNG> <window picture, BMP> <factor> [<drawn picture>]

The window's shape (the rectangles of its X bounding shape) must be the picture's mask scaled by the factor: device
pixel d shows logical pixel x exactly when round(f * x) <= d < round(f * (x + 1)), rounding halves up, in each
direction. At whole factors that is plain nearest-neighbour scaling; at a fractional one it is how Qt scales the mask.
Inside the shape no pixel may show the transparent colour, and along the outline (where no control of the window
lies) every pixel must show exactly the picture's pixel it stands for: crisp, neither smoothed nor shifted. A drawn
picture (a skin's <name>@2x.bmp) of twice the size replaces the picture for that comparison.
Prints a line of counts, and exits with 1 naming the first differences when anything differs.
"""
import ctypes
import math
import subprocess
import sys

CUT = (255, 0, 255)  # the transparent colour of the skins the test makes and of the shipped ones
EDGE = 2  # logical pixels next to the outline whose drawing is compared


def read_ppm(path, crop=None):
    """An image as (width, height, rows of (r, g, b)) through ImageMagick."""
    args = ["convert", path]
    if crop:
        args += ["-crop", "%dx%d+%d+%d" % crop, "+repage"]
    data = subprocess.run(args + ["-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum, each followed by one blank
        end = at
        while data[end:end + 1] not in (b" ", b"\n", b"\t", b"\r"):
            end += 1
        fields.append(data[at:end])
        at = end + 1
    width, height = int(fields[1]), int(fields[2])
    rows = [[tuple(data[at + 3 * (y * width + x):at + 3 * (y * width + x) + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort)]


def window_shape(window):
    """The window's place on the screen and its bounding shape's rectangles, in device pixels."""
    x11 = ctypes.CDLL("libX11.so.6")
    xext = ctypes.CDLL("libXext.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xext.XShapeGetRectangles.restype = ctypes.POINTER(XRectangle)
    xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("shape_check: cannot open the display")
    root = x11.XDefaultRootWindow(display)
    left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong)]
    x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(left), ctypes.byref(top),
                              ctypes.byref(child))
    count, ordering = ctypes.c_int(), ctypes.c_int()
    rects = xext.XShapeGetRectangles(display, window, 0, ctypes.byref(count), ctypes.byref(ordering))  # bounding
    shape = [(rects[i].x, rects[i].y, rects[i].width, rects[i].height) for i in range(count.value)]
    return left.value, top.value, shape


def spans(logical, factor):
    """Per logical pixel the device pixels [start, end) that show it."""
    edge = [math.floor(factor * x + 0.5) for x in range(logical + 1)]
    return [(edge[x], edge[x + 1]) for x in range(logical)]


def main():
    window, screenshot, picture_path, factor = int(sys.argv[1], 0), sys.argv[2], sys.argv[3], float(sys.argv[4])
    width, height, picture = read_ppm(picture_path)
    columns, rows = spans(width, factor), spans(height, factor)
    device_width, device_height = columns[-1][1], rows[-1][1]
    source_x = [x for x, (a, b) in enumerate(columns) for _ in range(a, b)]
    source_y = [y for y, (a, b) in enumerate(rows) for _ in range(a, b)]
    left, top, shape = window_shape(window)

    shaped = [[False] * device_width for _ in range(device_height)]
    for x, y, w, h in shape:
        for dy in range(max(y, 0), min(y + h, device_height)):
            shaped[dy][max(x, 0):min(x + w, device_width)] = [True] * (min(x + w, device_width) - max(x, 0))
    outside = [(x, y, w, h) for x, y, w, h in shape if x < 0 or y < 0 or x + w > device_width or y + h > device_height]

    drawn = read_ppm(sys.argv[5])[2] if len(sys.argv) > 5 else None
    drawn_scale = len(drawn) // height if drawn else 1
    _, _, screen = read_ppm(screenshot, (device_width, device_height, left, top))

    kept = [[picture[y][x] != CUT for x in range(width)] for y in range(height)]
    # Beyond the picture's border counts as cut too: the outline runs along it.
    near_cut = [[min(x, y, width - 1 - x, height - 1 - y) < EDGE
                 or any(not kept[j][i] for j in range(max(y - EDGE, 0), min(y + EDGE + 1, height))
                        for i in range(max(x - EDGE, 0), min(x + EDGE + 1, width))) for x in range(width)]
                for y in range(height)]
    shape_wrong, cut_shown, edge_wrong, compared = [], [], [], 0
    for dy in range(device_height):
        y = source_y[dy]
        for dx in range(device_width):
            x = source_x[dx]
            if shaped[dy][dx] != kept[y][x]:
                shape_wrong.append((dx, dy))
            if not shaped[dy][dx]:
                continue
            if screen[dy][dx] == CUT:
                cut_shown.append((dx, dy))
            elif kept[y][x] and near_cut[y][x]:
                want = drawn[dy * drawn_scale // int(factor)][dx * drawn_scale // int(factor)] if drawn \
                    else picture[y][x]
                compared += 1
                if screen[dy][dx] != want:
                    edge_wrong.append((dx, dy, screen[dy][dx], want))
    print("factor %g: window %dx%d, %d shape rectangles; %d pixels off the shape, %d showing the transparent "
          "colour, %d of %d along the outline drawn otherwise" % (factor, device_width, device_height, len(shape),
                                                                  len(shape_wrong), len(cut_shown), len(edge_wrong),
                                                                  compared))
    faults = [("shape rectangles outside the window", outside), ("pixels whose shape differs", shape_wrong),
              ("pixels showing the transparent colour", cut_shown), ("outline pixels drawn otherwise", edge_wrong)]
    for what, where in faults:
        if where:
            print("  %s: %d, first %s" % (what, len(where), where[:6]))
    sys.exit(1 if any(where for _, where in faults) else 0)


if __name__ == "__main__":
    main()
