#!/usr/bin/env python3
"""Prints one table of the figures in Google Benchmark JSON files.

One row per time (real time, in a unit that keeps it above 1), one per
counter, and for the benchmarks run at several board sizes the fitted growth
of the cost (BigO) and its error (RMS). Where repetitions were asked for, the
median stands for them. A benchmark measured against a baseline of the same
run gets a row with the ratio of their times, size by size.
"""
import json
import sys

KNOWN = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type",
    "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
    "time_unit", "label", "aggregate_name", "aggregate_unit", "error_occurred",
    "error_message", "big_o", "real_coefficient", "cpu_coefficient", "rms",
}
UNITS = ["ns", "us", "ms", "s"]
# Benchmark (a family, or one run of it with its arguments) -> (its baseline
# in the same program, the ratio it is held to). A family's runs are set
# beside the baseline's run of the same arguments, or beside the baseline's
# only run.
BASELINES = {
    "BM_EcrireVardo": ("BM_EcritureBrute", "≤ 1.5 ×"),
    "BM_LireVardo": ("BM_DecoupageBrut", "≤ 1.5 ×"),
    "BM_UnionEquilibree": ("BM_UnionPolyclipping", "≤ 1.5 ×"),
    "BM_DifferenceBoite": ("BM_DifferencePolyclipping", "≤ 1 ×"),
    "BM_ControleDRC": ("BM_ControleDRC_UnFil", "≤ 1 / threads"),
    # The redraw and a zoom step by key on 4 threads within one 60 Hz frame:
    # 16 ms of the 96 ms the drawing took on one thread.
    "BM_CircuitEntier_Fils/4": ("BM_CircuitEntier_UnFil", "≤ 0.17 × (16 ms)"),
    "BM_PasZoom_Fils/4": ("BM_CircuitEntier_UnFil", "≤ 0.17 × (16 ms)"),
}
SHOWN = {"us": "µs"}


def readable(value, unit):
    """The time in the largest unit that keeps it at 1 or more (at most s)."""
    i = UNITS.index(unit)
    while i > 0 and abs(value) < 1:
        value *= 1000
        i -= 1
    while i < len(UNITS) - 1 and abs(value) >= 1000:
        value /= 1000
        i += 1
    return value, SHOWN.get(UNITS[i], UNITS[i])


def number(value):
    if value == 0:
        return "0"
    if abs(value) >= 1000:
        return f"{value:,.0f}".replace(",", " ")
    return f"{value:.3g}"


def rows_of(path):
    program = path.rsplit("/", 1)[-1].removesuffix(".json")
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    repeated = {r["run_name"] for r in runs if r.get("run_type") == "aggregate"
                and r.get("aggregate_name") == "median"}
    for r in runs:
        name = f"{program} {r['run_name']}"
        kind = r.get("aggregate_name") if r.get("run_type") == "aggregate" else None
        if r.get("error_occurred"):
            yield name, "error", r.get("error_message", ""), ""
            continue
        if kind == "BigO":
            value, unit = readable(r["real_coefficient"], r["time_unit"])
            yield name + " growth", f"{number(value)} × {r['big_o']}", unit, ""
            continue
        if kind == "RMS":
            yield name + " growth error", number(100 * r["rms"]), "%", ""
            continue
        if kind is None and r["run_name"] in repeated or kind not in (None, "median"):
            continue
        value, unit = readable(r["real_time"], r["time_unit"])
        yield name, number(value), unit, r.get("label", "")
        for key, v in r.items():
            if key not in KNOWN and isinstance(v, (int, float)):
                yield f"{name} {key}", number(v), key, ""


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def ratio_rows(path):
    """The time of each benchmark with a baseline over the baseline's time,
    for the same arguments; with repetitions, the ratio of their medians."""
    program = path.rsplit("/", 1)[-1].removesuffix(".json")
    with open(path) as f:
        runs = [r for r in json.load(f)["benchmarks"]
                if r.get("run_type") != "aggregate" and not r.get("error_occurred")]
    times = {}
    for r in runs:
        times.setdefault(r["run_name"], []).append(r["real_time"])
    for name, measured in times.items():
        family, _, arguments = name.partition("/")
        if name not in BASELINES and family not in BASELINES:
            continue
        base, held = BASELINES.get(name) or BASELINES[family]
        base_name = base + ("/" + arguments if arguments else "")
        if base_name not in times:
            base_name = base
        if base_name in times and median(times[base_name]) > 0:
            yield (f"{program} {name} ÷ {base}",
                   number(median(measured) / median(times[base_name])), "×", held)


def main(paths):
    rows = [row for p in paths for row in rows_of(p)]
    rows += [row for p in paths for row in ratio_rows(p)]
    head = ("benchmark", "figure", "unit", "held to")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(4)]
    line = lambda r: "  ".join([r[0].ljust(widths[0]), r[1].rjust(widths[1]),
                                r[2].ljust(widths[2]), r[3]]).rstrip()
    print(line(head))
    print(line(tuple("-" * w for w in widths)))
    for r in rows:
        print(line(r))


if __name__ == "__main__":
    main(sys.argv[1:])
