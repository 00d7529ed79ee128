#!/usr/bin/env python3
"""Turns the measurements into rows and the rows into one table; used by bench/run.sh.

A row is one tab-separated line: figure, unit, value, baseline, goal. The value is "-"
while the program that measures it does not exist yet; the goal is the largest ratio
value / baseline that is acceptable, "value<=N" where the value itself is judged (the
browser's first paint and site, bench/measure-web.py), or "-" where there is none.

  measure.py micro JSON                  rows of the micro-benchmarks (JSON of Google
                                         Benchmark, "-" for standard input): each
                                         benchmark beside the one named like it + "Floor"
  measure.py wasm FILE                   the row of one sample as WebAssembly: FILE holds
                                         "sample NS" and "floor NS" (sample_timing.js)
  measure.py startup RUNS BASELINE [PROGRAM]
                                         start-up to the first painted frame and peak
                                         resident memory, the medians of RUNS alternating
                                         launches of each probe with --first-paint;
                                         the windows must be of the same outer size
  measure.py plot PLATFORM RUNS BASELINE [PROGRAM]
                                         one full Plot against as many idle yields; the
                                         program probe's --plot prints both from one process
  measure.py oscillogram FILE            the rows of the oscillogram reading: FILE holds
                                         what bench/OscillogramAccuracy.cpp prints
  measure.py table ROWS                  prints the table ("-" for standard input)

Only the standard library is used.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

# Largest acceptable ratio of a micro-benchmark to its floor.
MICRO_GOALS = {"BM_Sample": 3.0}
STARTUP_GOAL = 1.2
MEMORY_GOAL = 1.2
PLOT_GOAL = 2.0
SAMPLES_PER_PLOT = 2000

NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def row(figure, unit, value, baseline, goal):
    def text(number):
        return "-" if number is None else repr(float(number))

    return "\t".join([figure, unit, text(value), text(baseline), text(goal)])


def open_input(path):
    return sys.stdin if path == "-" else open(path, encoding="utf-8")


def micro(path):
    """Median time per iteration of each benchmark, paired with its floor."""
    with open_input(path) as source:
        report = json.load(source)
    times, labels, order = {}, {}, {}
    for entry in report["benchmarks"]:
        name = entry.get("run_name", entry["name"])
        order[name] = entry["family_index"]
        if entry.get("label"):
            labels[name] = entry["label"]
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        per_iteration = entry["real_time"] * NANOSECONDS[entry["time_unit"]]
        times.setdefault(name, {})[entry.get("run_type", "iteration")] = per_iteration

    def median_of(name):
        runs = times[name]
        return runs.get("aggregate", runs.get("iteration"))

    floors = {name for name in times if name.endswith("Floor")}
    measured = sorted((name for name in times if name not in floors), key=order.get)
    unpaired = sorted(set(floors) ^ {name + "Floor" for name in measured})
    if unpaired:
        sys.exit("benchmarks without a partner: " + ", ".join(unpaired))
    return [
        row(labels.get(name, name), "ns", median_of(name), median_of(name + "Floor"),
            MICRO_GOALS.get(name))
        for name in measured
    ]


def launch(command):
    """Runs a probe; returns its output lines, the moment it was started (steady clock,
    nanoseconds) and its peak resident memory in KiB."""
    started = time.monotonic_ns()
    with tempfile.TemporaryFile(mode="w+") as errors:
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors, text=True)
        output = process.stdout.read()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        if process.returncode != 0:
            errors.seek(0)
            sys.exit(f"{' '.join(command)} exited with {process.returncode}:\n{errors.read()}")
    return output.splitlines(), started, usage.ru_maxrss


def reading(lines, key):
    """The numbers printed on the line that starts with key."""
    for line in lines:
        words = line.split()
        if words and words[0] == key:
            return [int(word) for word in words[1:]]
    sys.exit(f"no '{key}' in the probe's output: {lines}")


def startup(runs, baseline, program):
    probes = [baseline] + ([program] if program else [])
    startups = {probe: [] for probe in probes}
    memories = {probe: [] for probe in probes}
    sizes = {}
    for _ in range(runs):
        # Alternating the probes spreads the machine's noise over both alike.
        for probe in probes:
            lines, started, peak = launch([probe, "--first-paint"])
            startups[probe].append(reading(lines, "first-paint")[0] - started)
            memories[probe].append(peak)
            sizes[probe] = reading(lines, "window")
    if program and sizes[program] != sizes[baseline]:
        sys.exit(f"the windows differ in size: {sizes[program]} for {program}, "
                 f"{sizes[baseline]} for {baseline}")

    def median(figures, probe, scale):
        return statistics.median(figures[probe]) / scale if probe else None

    return [
        row("start-up to first painted frame (Xvfb)", "ms", median(startups, program, 1e6),
            median(startups, baseline, 1e6), STARTUP_GOAL),
        row("peak resident memory (Xvfb)", "MiB", median(memories, program, 1024),
            median(memories, baseline, 1024), MEMORY_GOAL),
    ]


def plot(platform, runs, baseline, program):
    plots, idles = [], []
    for _ in range(runs):
        if program:
            # The floor is measured in the same process as the Plot.
            lines, _, _ = launch([program, "--plot"])
            plots.append(reading(lines, "plot")[0])
        else:
            lines, _, _ = launch([baseline, "--idle-yields", str(SAMPLES_PER_PLOT)])
        count, duration = reading(lines, "idle-yields")
        if count != SAMPLES_PER_PLOT:
            sys.exit(f"idle yields counted {count}, not {SAMPLES_PER_PLOT}")
        idles.append(duration)
    figure = statistics.median(plots) / 1e6 if plots else None
    return [
        row(f"full Plot, 2000 samples, vs 2000 idle processEvents ({platform})", "ms", figure,
            statistics.median(idles) / 1e6, PLOT_GOAL)
    ]


def number(text):
    return None if text == "-" else float(text)


def table(path):
    header = ["figure", "unit", "value", "baseline", "ratio", "goal", "met"]
    lines = [header]
    with open_input(path) as source:
        for line in source:
            if not line.strip():
                continue
            figure, unit, value, baseline, goal = line.rstrip("\n").split("\t")
            judged = "ratio"
            if goal.startswith("value<="):
                judged, goal = "value", goal[len("value<="):]
            value, baseline, goal = number(value), number(baseline), number(goal)
            ratio = value / baseline if value is not None and baseline else None
            measured = value if judged == "value" else ratio
            met = "-" if measured is None or goal is None else (
                "yes" if measured <= goal else "no")
            lines.append([
                figure,
                unit,
                "not yet measured" if value is None else f"{value:.4g}",
                "-" if baseline is None else f"{baseline:.4g}",
                "-" if ratio is None else f"{ratio:.2f}",
                "-" if goal is None else f"{'value ' if judged == 'value' else ''}<= {goal:g}",
                met,
            ])
    widths = [max(len(cells[i]) for cells in lines) for i in range(len(header))]
    for index, cells in enumerate(lines):
        print(" | ".join(cell.ljust(width) for cell, width in zip(cells, widths)).rstrip())
        if index == 0:
            print("-+-".join("-" * width for width in widths))


def wasm(path):
    """One sample as WebAssembly under node beside its floor, built the same way."""
    with open_input(path) as source:
        figures = dict(line.split() for line in source if line.strip())
    return [row("one sample as WebAssembly under node", "ns", float(figures["sample"]),
                float(figures["floor"]), MICRO_GOALS["BM_Sample"])]


def oscillogram(path):
    """The oscillogram reading's misses over generated pictures and files, in per cent of
    them, each against the share its goal allows, and one picture's reading time."""
    def judged(figure, unit, value, goal):
        return "\t".join([figure, unit, repr(value), "-", f"value<={goal!r}"])

    with open_input(path) as source:
        figures = dict(line.split() for line in source if line.strip())
    pictures = f"{int(figures['pictures'])} pictures, {int(figures['jpeg'])} as JPEG"
    rows = [judged(f"oscillogram {label} ({pictures})", "%", float(figures[key]), goal)
            for label, key, goal in [
                ("graticule not found", "graticule-missed", 2.0),
                ("a maximum missed or invented", "maxima-wrong", 5.0),
                ("x off by more than 0.5 %", "x-off", 5.0),
                ("A(t) or A(t+T) off by more than 2 %", "amplitudes-off", 5.0),
                ("lambda of all maxima off by more than 3 %", "lambda-off", 5.0)]]
    rows.append(judged(f"scope files: x off by more than 0.1 % ({int(figures['files'])} files)",
                       "%", float(figures["file-x-off"]), 0.0))
    rows.append(judged("one picture of 4 Mpixel read (graticule, trace, maxima)", "ms",
                       float(figures["picture-ms"]), 1000.0))
    return rows


def main(arguments):
    command, rest = (arguments[0], arguments[1:]) if arguments else ("", [])
    if command == "micro" and len(rest) == 1:
        print("\n".join(micro(rest[0])))
    elif command == "wasm" and len(rest) == 1:
        print("\n".join(wasm(rest[0])))
    elif command == "startup" and len(rest) in (2, 3):
        print("\n".join(startup(int(rest[0]), rest[1], rest[2] if len(rest) == 3 else None)))
    elif command == "plot" and len(rest) in (3, 4):
        program = rest[3] if len(rest) == 4 else None
        print("\n".join(plot(rest[0], int(rest[1]), rest[2], program)))
    elif command == "oscillogram" and len(rest) == 1:
        print("\n".join(oscillogram(rest[0])))
    elif command == "table" and len(rest) == 1:
        table(rest[0])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
