#!/usr/bin/env python3
"""Turns the damage logs of tools/frame-stats.sh into one table, one column per build.

Usage: summarize.py PHASES_TSV
Each line of PHASES_TSV: build label, phase, damage log, CPU seconds used, wall seconds.
A damage log is what damage_watch wrote: a '# window ID WxH' line, then 'ms x y w h' lines.
"""

import sys

# Rectangles the server reports within this many ms of the one before belong to the same frame:
# one put of the window's image arrives as several rectangles when the region has several (the
# pause box cuts the window into four), all with the same or the next millisecond's timestamp.
FRAME_GAP_MS = 1


def read_damage(path):
    width = height = 0
    events = []
    with open(path) as log:
        for line in log:
            fields = line.split()
            if not fields:
                continue
            if fields[0] == "#":
                width, height = (int(n) for n in fields[-1].split("x"))
                continue
            events.append(tuple(int(n) for n in fields[:5]))
    return width, height, events


def group_frames(events):
    frames = []
    last = None
    for event in events:
        if last is None or event[0] - last > FRAME_GAP_MS:
            frames.append([])
        frames[-1].append(event)
        last = event[0]
    return frames


def union_area(rects, width, height):
    """Area covered by the rectangles, clipped to the window, each pixel counted once."""
    clipped = []
    for x, y, w, h in rects:
        x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, width), min(y + h, height)
        if x0 < x1 and y0 < y1:
            clipped.append((x0, y0, x1, y1))
    xs = sorted({x for r in clipped for x in (r[0], r[2])})
    area = 0
    for left, right in zip(xs, xs[1:]):
        spans = sorted((r[1], r[3]) for r in clipped if r[0] <= left and r[2] >= right)
        covered, reach = 0, None
        for top, bottom in spans:
            if reach is None or top > reach:
                covered += bottom - top
                reach = bottom
            elif bottom > reach:
                covered += bottom - reach
                reach = bottom
        area += covered * (right - left)
    return area


def percentile(values, share):
    """Nearest-rank percentile; None when there is nothing to rank."""
    if not values:
        return None
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * share // 100))
    return ordered[int(rank) - 1]


def phase_figures(log, cpu_seconds, wall_seconds):
    width, height, events = read_damage(log)
    frames = group_frames(events)
    starts = [frame[0][0] for frame in frames]
    intervals = [b - a for a, b in zip(starts, starts[1:])]
    shares = [
        100.0 * union_area([e[1:] for e in frame], width, height) / (width * height)
        for frame in frames
    ] if width and height else []
    return {
        "frames": len(frames),
        "fps": len(frames) / wall_seconds,
        "interval_median": percentile(intervals, 50),
        "interval_p99": percentile(intervals, 99),
        "share_mean": sum(shares) / len(shares) if shares else None,
        "share_median": percentile(shares, 50),
        "cpu": 100.0 * cpu_seconds / wall_seconds,
        "seconds": wall_seconds,
    }


ROWS = [
    ("seconds measured", "seconds", "{:.1f}"),
    ("frames", "frames", "{:d}"),
    ("frames per second", "fps", "{:.1f}"),
    ("interval median (ms)", "interval_median", "{:d}"),
    ("interval 99th pct (ms)", "interval_p99", "{:d}"),
    ("window repainted, mean (%)", "share_mean", "{:.1f}"),
    ("window repainted, median (%)", "share_median", "{:.1f}"),
    ("CPU (% of one core)", "cpu", "{:.1f}"),
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: summarize.py PHASES_TSV")
    builds, phases, figures = [], [], {}
    with open(sys.argv[1]) as table:
        for line in table:
            label, phase, log, cpu, wall = line.rstrip("\n").split("\t")
            if label not in builds:
                builds.append(label)
            if phase not in phases:
                phases.append(phase)
            figures[label, phase] = phase_figures(log, float(cpu), float(wall))

    phase_width = max(len(phase) for phase in phases) + 2
    name_width = phase_width + max(len(row[0]) for row in ROWS)
    column = max(12, *(len(label) for label in builds)) + 2
    print(" " * name_width + "".join(label.rjust(column) for label in builds))
    for phase in phases:
        for number, (title, key, form) in enumerate(ROWS):
            name = ((phase if number == 0 else "").ljust(phase_width) + title).ljust(name_width)
            cells = []
            for label in builds:
                value = figures.get((label, phase), {}).get(key)
                cells.append(("-" if value is None else form.format(value)).rjust(column))
            print(name + "".join(cells))
        print()


if __name__ == "__main__":
    main()
