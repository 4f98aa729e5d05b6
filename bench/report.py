#!/usr/bin/python3
"""Prints the benchmark's figures from the raw results that bench/run.sh collected.

Input: a tab-separated file of "section side run name value" lines, and a file of machine facts.
For every figure: median, min and max of ours and of the baseline, the ratio ours/baseline taken
pair by pair (run i of ours against run i of the baseline), and the target with PASS or MISS,
judged on the median of the pairwise ratios.
"""
import math
import os
import statistics
import sys
from collections import defaultdict


def load(path):
    # values[(section, side, name)][run] = [value, ...]
    values = defaultdict(lambda: defaultdict(list))
    failures = defaultdict(int)
    with open(path, encoding="utf-8") as results:
        for line in results:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                continue
            section, side, run, name, value = fields
            if name == "failed":
                failures[(section, side)] += 1
                continue
            number = float(value)
            if not math.isnan(number):
                values[(section, side, name)][int(run)].append(number)
    return values, failures


def per_run(values, section, side, name):
    """One value per run: the run's median when a run gives several (answers)."""
    runs = values.get((section, side, name), {})
    return {run: statistics.median(v) for run, v in runs.items() if v}


def every(values, section, side, name):
    runs = values.get((section, side, name), {})
    return [x for run in sorted(runs) for x in runs[run]]


def fmt(x, unit):
    if x is None or (isinstance(x, float) and math.isnan(x)):
        return "—"
    if unit == "kB":
        return f"{x / 1024:.1f} MiB"
    if unit == "ms":
        return f"{x:.1f} ms" if x >= 10 else f"{x:.2f} ms"
    if unit == "x":
        return f"{x:.2f}"
    return f"{x:g}"


def stats(xs):
    if not xs:
        return None
    return statistics.median(xs), min(xs), max(xs)


def spread(xs):
    """The noise of a set of runs: (max - min) / median, and the median absolute deviation / median."""
    if len(xs) < 2:
        return None
    m = statistics.median(xs)
    if m == 0:
        return None
    mad = statistics.median(abs(x - m) for x in xs)
    return (max(xs) - min(xs)) / m, mad / m


def line(label, s, unit, extra=""):
    if s is None:
        return f"  {label:<26}{'no data':>12}"
    med, lo, hi = s
    return f"  {label:<26}{fmt(med, unit):>12}{fmt(lo, unit):>12}{fmt(hi, unit):>12}{extra}"


NOISE = []


def compare(title, values, ours_key, base_key, unit, target=None, base_label="baseline", pool_all=False,
            note=None, ours_label="ours", noise=True):
    """ours_key/base_key: (section, side, name). pool_all: min/median/max over every sample
    (answers), ratios still pair the runs' medians."""
    ours_runs = per_run(values, *ours_key)
    base_runs = per_run(values, *base_key)
    ours_all = every(values, *ours_key) if pool_all else list(ours_runs.values())
    base_all = every(values, *base_key) if pool_all else list(base_runs.values())
    ratios = [ours_runs[r] / base_runs[r] for r in sorted(ours_runs) if r in base_runs and base_runs[r] > 0]
    print(f"\n{title}")
    print(f"  {'':<26}{'median':>12}{'min':>12}{'max':>12}")
    print(line(ours_label, stats(ours_all), unit, f"   n={len(ours_all)}"))
    base_noise = spread(base_all)
    noise_text = f"   n={len(base_all)}"
    if base_noise:
        noise_text += f"   noise: spread {base_noise[0] * 100:.0f}%, MAD {base_noise[1] * 100:.1f}%"
        if noise:
            NOISE.append((f"{noise if isinstance(noise, str) else title} — {base_label}", base_noise))
    print(line(base_label, stats(base_all), unit, noise_text))
    verdict = ""
    if target is not None and ratios:
        ok = statistics.median(ratios) <= target
        verdict = f"   target ≤ {target:g}   {'PASS' if ok else 'MISS'}"
        VERDICTS.append((title, statistics.median(ratios), target, ok))
    print(line(f"ratio {ours_label.split(' ')[0]}/{base_label.split(' ')[0]}", stats(ratios), "x", verdict))
    if note:
        print(f"  {note}")


def absolute(title, xs, unit, limit=None, label="ours"):
    print(f"\n{title}")
    print(f"  {'':<26}{'median':>12}{'min':>12}{'max':>12}")
    extra = f"   n={len(xs)}"
    if xs:
        p90 = sorted(xs)[min(len(xs) - 1, int(0.9 * len(xs)))]
        extra += f"   p90 {fmt(p90, unit)}"
    if limit is not None and xs:
        # Judged at the 90th percentile: nine answers in ten within the target.
        ok = p90 < limit
        extra += f"   target p90 < {fmt(limit, unit)}   {'PASS' if ok else 'MISS'}"
        VERDICTS.append((title + " (p90)", p90, limit, ok))
    print(line(label, stats(xs), unit, extra))


VERDICTS = []


def main():
    results, facts = sys.argv[1], sys.argv[2]
    values, failures = load(results)

    print("=" * 100)
    print("Зоотехния — benchmark against bare Qt")
    print("=" * 100)
    with open(facts, encoding="utf-8") as f:
        for fact in f:
            print("  " + fact.rstrip("\n"))

    if any(k[0] == "startup" for k in values):
        print("\n--- 1. Start-up and 2. memory at rest " + "-" * 60)
        print("  ours: the welcome screen. Same content: a plain Qt Widgets program showing what the welcome")
        print("  screen shows (picture, title lines, captions; same fonts, places, title) with stock widgets:")
        print("  the target. Bare window: one QWidget painting the picture only, for reference. Memory: the")
        print("  whole process tree, 2 s after the window was mapped.")
        compare("Start-up: process start → first window painted (MapNotify, then XDamage)", values,
                ("startup", "ours", "paint_ms"), ("startup", "same", "paint_ms"), "ms", 1.1, "same content",
                noise="start-up, first window painted")
        compare("  the same against the bare picture window (reference)", values,
                ("startup", "ours", "paint_ms"), ("startup", "bare", "paint_ms"), "ms", None, "bare window",
                noise="start-up, first window painted")
        compare("Start-up: process start → first window mapped", values,
                ("startup", "ours", "map_ms"), ("startup", "same", "map_ms"), "ms", None, "same content",
                noise=False)
        compare("Own memory at rest (Pss_Anon + Pss_Shmem)", values,
                ("startup", "ours", "rest_own_kb"), ("startup", "same", "rest_own_kb"), "kB", 1.1, "same content",
                noise="own memory at rest")
        compare("  the same against the bare picture window (reference)", values,
                ("startup", "ours", "rest_own_kb"), ("startup", "bare", "rest_own_kb"), "kB", None, "bare window",
                noise="own memory at rest")
        compare("Rss at rest (process tree)", values,
                ("startup", "ours", "rest_rss_kb"), ("startup", "same", "rest_rss_kb"), "kB", None, "same content",
                noise="Rss at rest")
        compare("Pss at rest (process tree)", values,
                ("startup", "ours", "rest_pss_kb"), ("startup", "same", "rest_pss_kb"), "kB", None, "same content",
                noise=False)
        if any(k[0] == "steps" for k in values):
            print("\n  Our start-up step by step, inside the program (bench/startup_steps.cpp; each step from the")
            print("  one before; the first paint is the window's first expose handled):")
            print(f"  {'':<40}{'median':>12}{'min':>12}{'max':>12}")
            order = ["step_prepare_process_ms", "step_application_object_ms", "step_font_and_icon_ms",
                     "step_welcome_screen_ms", "step_show_and_paint_ms", "total_ms",
                     "step_other_screens_after_paint_ms"]
            for name in order:
                xs = every(values, "steps", "ours", name)
                if xs:
                    label = name.replace("step_", "").replace("_ms", "").replace("_", " ")
                    print(f"  {label:<40}" + "".join(f"{fmt(v, 'ms'):>12}" for v in stats(xs)))
        procs = list(per_run(values, "startup", "ours", "rest_processes").values())
        if procs:
            print(f"\n  processes in our tree at rest: {sorted(set(int(p) for p in procs))} (the engine's helpers: "
                  f"{'none' if max(procs) <= 1 else 'some'})")
        if any(k[:2] == ("startup", "bare-gl") for k in values):
            print("\n  Diagnosis — the bare window with Qt::AA_ShareOpenGLContexts set before the application object:")
            compare("  start-up: first window painted", values,
                    ("startup", "bare-gl", "paint_ms"), ("startup", "bare", "paint_ms"), "ms", None, "bare window",
                    ours_label="bare+share-GL", noise=False)
            compare("  own memory at rest", values,
                    ("startup", "bare-gl", "rest_own_kb"), ("startup", "bare", "rest_own_kb"), "kB", None,
                    "bare window", ours_label="bare+share-GL", noise=False)
            compare("  Rss at rest", values,
                    ("startup", "bare-gl", "rest_rss_kb"), ("startup", "bare", "rest_rss_kb"), "kB", None,
                    "bare window", ours_label="bare+share-GL", noise=False)

    if any(k[0] in ("lectures", "path") for k in values):
        print("\n--- 3. The lectures " + "-" * 79)
        print("  ours: «Начать Занятие» on the welcome screen, then the tree of the lectures screen.")
        print("  bare lectures: a plain Qt window of the lectures screen's layout (tree, strip, empty view")
        print("  area) behind a start window's button; it makes its QWebEngineView at its tree's first click.")
        print("  bare view: a QWebEngineView started with Лекция1.htm (cold: process start → painted), then")
        print("  Лекция2.htm on a key press (second load: key → painted).")
        compare("Entering the lectures screen: click → screen painted", values,
                ("lectures", "ours", "enter_paint_ms"), ("lectures", "bare-lectures", "enter_paint_ms"), "ms", 1.5,
                "bare lectures", noise="entering the lectures screen")
        compare("The whole path: «Начать Занятие», «Лекция №1» once the tree is painted → document painted",
                values, ("path", "ours", "path_ms"), ("path", "bare-lectures", "path_ms"), "ms", 1.0,
                "bare lectures", noise="the whole path to the first lecture")
        compare("  of it: «Начать Занятие» → screen painted", values,
                ("path", "ours", "path_enter_paint_ms"), ("path", "bare-lectures", "path_enter_paint_ms"), "ms",
                None, "bare lectures", noise=False)
        compare("First lecture, clicked 2 s after the screen appeared: click → painted  vs  bare view cold load",
                values, ("lectures", "ours", "lecture1_ms"), ("lectures", "bare", "cold_ms"), "ms", 0.5,
                "bare view", noise="cold load")
        compare("Later lecture: click → painted  vs  bare view second load", values,
                ("lectures", "ours", "lecture2_ms"), ("lectures", "bare", "second_ms"), "ms", 1.1, "bare view",
                noise="second load")
        compare("Memory with a lecture shown, Rss of the process tree", values,
                ("lectures", "ours", "lecture_rss_kb"), ("lectures", "bare", "lecture_rss_kb"), "kB", None,
                "bare view", noise=False)
        for side, label in (("ours", "ours"), ("bare-lectures", "bare lectures")):
            windows = list(per_run(values, "path", side, "path_windows").values())
            if windows:
                print(f"  windows mapped for the lectures screen on the whole path, {label}: "
                      f"{sorted(set(int(w) for w in windows))}"
                      + ("   ← the window is made anew when the engine comes" if max(windows) > 1 else ""))

    if any(k[0] == "quiz" for k in values) or any(k[0] == "own" for k in values):
        print("\n--- 4. The final test, 40 answers " + "-" * 64)
        print("  answer = click «Далее» → verdict box painted, plus Enter → next question painted.")
        print("  bare: a QGroupBox with four QRadioButtons, a QPushButton and the same QMessageBox.")
        if any(k[0] == "quiz" for k in values):
            compare("Time per answer (verdict + next question)", values,
                    ("quiz", "ours", "answer_ms"), ("quiz", "bare", "answer_ms"), "ms", None, "bare quiz",
                    pool_all=True, noise="time per answer (all answers pooled)")
            compare("  click «Далее» → verdict box painted", values,
                    ("quiz", "ours", "verdict_ms"), ("quiz", "bare", "verdict_ms"), "ms", None, "bare quiz",
                    pool_all=True, noise=False)
            compare("  Enter → next question painted", values,
                    ("quiz", "ours", "next_ms"), ("quiz", "bare", "next_ms"), "ms", None, "bare quiz",
                    pool_all=True, noise=False)
            closing = list(per_run(values, "quiz", "ours", "closing_boxes").values())
            if closing:
                print(f"  boxes after the 40th answer (all answered, grade): {sorted(set(int(c) for c in closing))}")
        handle = every(values, "own", "ours", "handle_ms")
        paint = every(values, "own", "ours", "paint_ms")
        if handle:
            print("\n  Our own work per answer, measured inside the real screens with the message box replaced")
            print("  by a function that returns at once (bench/answers.cpp):")
            # On a slowed run the answer's own work is held to one frame; on this machine, to far less.
            limit = 16.0 if os.environ.get("ZOO_BENCH_SLOWED") else 1.0
            absolute("Own work: click «Далее», judge, put up the next question", handle, "ms", limit)
            if len(paint) == len(handle):
                absolute("Own work with the repaint of the screen", [h + p for h, p in zip(handle, paint)],
                         "ms", limit)
                absolute("  of which the repaint", paint, "ms")
            handler = every(values, "own", "ours", "handler_ms")
            if handler:
                absolute("  the button's own click alone (no mouse events)", handler, "ms")

    if NOISE:
        print("\n--- Machine noise: the spread of the baselines' own runs " + "-" * 41)
        for name, (rng, mad) in NOISE:
            print(f"  {name:<60} spread {rng * 100:5.0f}%   MAD {mad * 100:5.1f}%")

    if failures:
        print("\n--- Failed runs " + "-" * 82)
        for (section, side), count in sorted(failures.items()):
            print(f"  {section} {side}: {count}")

    print("\n--- Targets " + "-" * 86)
    for title, value, target, ok in VERDICTS:
        shown = f"{value:.2f}" if target > 0.0 and "Own work" not in title else fmt(value, "ms")
        limit = f"≤ {target:g}" if "Own work" not in title else f"< {fmt(target, 'ms')}"
        print(f"  {'PASS' if ok else 'MISS'}  {title:<72} {shown:>9} ({limit})")
    print()


if __name__ == "__main__":
    main()
