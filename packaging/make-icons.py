#!/usr/bin/env python3
"""Draws the program's icon, an order-3 Hilbert curve on a blue tile, as the
32 x 32 XPM the program carries (app/MAINICON.xpm), the same picture as a PNG
and as a scalable SVG for the desktop's icon theme. Run from the repository's
root; the PNG needs ImageMagick's convert."""
import subprocess

TILE, CURVE = "#1F3A93", "#FFD54A"


def hilbert(order):
    """The points of the curve in the n x n grid, in order."""
    n = 1 << order
    points = []
    for d in range(n * n):
        x = y = 0
        t, s = d, 1
        while s < n:
            rx = 1 & (t // 2)
            ry = 1 & (t ^ rx)
            if ry == 0:
                if rx == 1:
                    x, y = s - 1 - x, s - 1 - y
                x, y = y, x
            x, y = x + s * rx, y + s * ry
            t //= 4
            s *= 2
        points.append((x, y))
    return points


# Grid points 4 pixels apart from (2, 2); each segment is 2 pixels wide.
POINTS = [(2 + 4 * x, 2 + 4 * (7 - y)) for x, y in hilbert(3)]


def xpm():
    grid = [[" " if x in (0, 31) and y in (0, 31) else "t" for x in range(32)] for y in range(32)]
    for (x0, y0), (x1, y1) in zip(POINTS, POINTS[1:]):
        for x in range(min(x0, x1), max(x0, x1) + 2):
            for y in range(min(y0, y1), max(y0, y1) + 2):
                grid[y][x] = "c"
    rows = ",\n".join('"' + "".join(r) + '"' for r in grid)
    return ('/* XPM */\nstatic const char* MAINICON[] = {\n"32 32 3 1",\n"  c None",\n'
            f'"t c {TILE}",\n"c c {CURVE}",\n{rows}\n}};\n')


def svg():
    path = " ".join(f"{'M' if i == 0 else 'L'}{x + 1} {y + 1}" for i, (x, y) in enumerate(POINTS))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            f'  <rect width="32" height="32" rx="1" fill="{TILE}"/>\n'
            f'  <path d="{path}" fill="none" stroke="{CURVE}" stroke-width="2" stroke-linecap="square"/>\n'
            '</svg>\n')


if __name__ == "__main__":
    with open("app/MAINICON.xpm", "w") as f:
        f.write(xpm())
    with open("packaging/icons/hilbert.svg", "w") as f:
        f.write(svg())
    subprocess.run(["convert", "app/MAINICON.xpm", "packaging/icons/hilbert-32.png"], check=True)
