#!/usr/bin/env python3
"""Prints the benchmark table of tools/bench.sh: each figure with its goal, the minimum and median of
its repetitions, and the anchor where the goal is a ratio. Reads the Google Benchmark JSON files of one
run (one per executable) and, with --app, runs the app for its cold and warm boots."""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def parse_goal(text):
    """A goal is a time ("300us") or a ratio ("1.3x"); answers (kind, value in ns or the ratio)."""
    match = re.fullmatch(r"([0-9.]+)(ns|us|ms|s|x)", text.strip())
    if not match:
        raise ValueError("goal %r is neither a time nor a ratio" % text)
    number = float(match.group(1))
    if match.group(2) == "x":
        return "ratio", number
    return "time", number * UNITS[match.group(2)]


def read_goals(path):
    rows = []
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                sys.exit("%s:%d: expected 5 tab-separated columns, found %d" % (path, number, len(fields)))
            executable, name, goal, anchor, figure = fields
            kind, value = parse_goal(goal)
            if kind == "ratio" and not anchor:
                sys.exit("%s:%d: a ratio goal needs an anchor" % (path, number))
            rows.append({"exe": executable, "name": name, "goal": goal, "kind": kind, "value": value,
                         "anchor": anchor, "figure": figure})
    return rows


def read_results(folder):
    """{executable: {run name: [real time of each repetition, in ns]}}."""
    results = {}
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".json"):
            continue
        executable = entry[:-5]
        try:
            with open(os.path.join(folder, entry), encoding="utf-8") as handle:
                data = json.load(handle)
        except (OSError, ValueError) as error:
            print("bench: %s has no readable results (%s)" % (entry, error), file=sys.stderr)
            continue
        runs = results.setdefault(executable, {})
        for bench in data.get("benchmarks", []):
            if bench.get("run_type", "iteration") != "iteration" or "error_occurred" in bench:
                continue
            name = bench.get("run_name", bench.get("name", ""))
            scale = UNITS.get(bench.get("time_unit", "ns"), 1.0)
            runs.setdefault(name, []).append(float(bench["real_time"]) * scale)
    return results


def matching(runs, name):
    return [run for run in runs if run == name or run.startswith(name + "/")]


def time_text(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3g %s" % (ns / scale, unit)
    return "%.3g ns" % ns


def time_boots(app, package, cpu, repetitions):
    """Cold boots (a fresh data folder each) and warm boots (the same folder again): the real time from
    the process's start to its first park frame, as the app reports it. Answers {"cold boot": [ns...],
    "warm boot": [ns...]}."""
    def run(folder):
        command = ["taskset", "-c", str(cpu), app, "--package", package, "--data", folder, "--fast",
                   "--seconds", "5"]
        done = subprocess.run(command, capture_output=True, text=True, check=False)
        match = re.search(r"([0-9.]+) s of real time from the process's start", done.stdout)
        if not match:
            print("bench: the app's park never came up; no boot figure", file=sys.stderr)
            return None
        return float(match.group(1)) * 1e9

    cold, warm = [], []
    for _ in range(repetitions):
        folder = tempfile.mkdtemp(prefix="marquee-boot-")
        try:
            for samples in (cold, warm):
                figure = run(folder)
                if figure is not None:
                    samples.append(figure)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return {name: samples for name, samples in (("cold boot", cold), ("warm boot", warm)) if samples}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--results", required=True, help="folder of <executable>.json files")
    parser.add_argument("--goals", required=True)
    parser.add_argument("--app", help="the marquee executable, to time its boots")
    parser.add_argument("--package")
    parser.add_argument("--cpu", type=int, default=0)
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()

    goals = read_goals(args.goals)
    results = read_results(args.results)
    if args.app:
        results["app"] = time_boots(args.app, args.package, args.cpu, args.repetitions)

    lines = [("figure", "benchmark", "goal", "min", "median", "anchor", "met")]
    named = set()
    for row in goals:
        runs = results.get(row["exe"], {})
        names = matching(runs, row["name"])
        if not names:
            if row["exe"] in results:
                lines.append((row["figure"], row["exe"] + ":" + row["name"], row["goal"], "-", "-", "-",
                              "not run"))
            continue
        for name in names:
            named.add((row["exe"], name))
            samples = runs[name]
            low, middle = min(samples), statistics.median(samples)
            anchor_text, met = "-", "no"
            if row["kind"] == "ratio":
                exe, _, anchor_name = row["anchor"].partition(":")
                anchor_runs = results.get(exe, {})
                anchors = matching(anchor_runs, anchor_name)
                if anchors:
                    anchor = statistics.median(anchor_runs[anchors[0]])
                    named.add((exe, anchors[0]))
                    ratio = middle / anchor
                    anchor_text = "%s (%.2fx)" % (time_text(anchor), ratio)
                    met = "yes" if ratio <= row["value"] else "no"
                else:
                    anchor_text, met = "not run", "?"
            else:
                met = "yes" if middle <= row["value"] else "no"
            lines.append((row["figure"], row["exe"] + ":" + name, row["goal"], time_text(low),
                          time_text(middle), anchor_text, met))
    for exe in sorted(results):
        for name in sorted(results[exe]):
            if (exe, name) not in named:
                samples = results[exe][name]
                lines.append(("", exe + ":" + name, "-", time_text(min(samples)),
                              time_text(statistics.median(samples)), "-", ""))
    widths = [max(len(line[i]) for line in lines) for i in range(len(lines[0]))]
    for index, line in enumerate(lines):
        print("  ".join(cell.ljust(widths[i]) for i, cell in enumerate(line)).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))


if __name__ == "__main__":
    main()
