#!/usr/bin/env python3
"""Plays every level headless and prints how it went: a pass in which the
bot plays each level, and a pass in which the player presses START and
never fires. The runs go side by side, one per core (at most --jobs).

    tools/balance_report/balance_report.py                  # levels 1-120, both passes
    tools/balance_report/balance_report.py --levels 11-20 --pass bot
    tools/balance_report/balance_report.py --binary build/release/brackmoor --jobs 4

Each row: level, outcome (won, lost, undecided, gave up), simulated
seconds, shots fired, hits, head shots, health left and coins earned. The
never-firing pass stops a level after --idle-seconds of play; a level it
does not lose in that time counts as undecided. Exit status 1 when the bot
fails a level or the never-firing player wins one."""

import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
DT = 1.0 / 60.0
FIRST_RUN_COINS = 10
BOT_LINE = re.compile(r"bot: level (\d+) (.+?) after ([\d.]+) s \((\d+) frames\)")


def parse_levels(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += range(int(a), int(b) + 1)
        else:
            out.append(int(part))
    return out


def components(dump, type_name):
    for o in dump.get("objects", []):
        c = o.get("components", {}).get(type_name)
        if c is not None:
            yield o, c


def text_at(dump, path):
    for o in dump.get("objects", []):
        if o.get("path") == path:
            return o.get("components", {}).get("Text", {}).get("text")
    return None


def read_dump(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def figures(dump):
    """Shots, hits, head shots, health left and coins from the end state."""
    wide = dump.get("class_wide", {})

    def wide_int(name):
        for key, value in wide.items():
            if key.endswith(name) and isinstance(value, (int, float)):
                return int(value)
        return 0
    health = text_at(dump, "Canvas/Hud/Health/Value")
    coins = dump.get("prefs", {}).get("total_coins")
    return {"shots": wide_int("shots_fired"), "hits": wide_int("shots_hit"), "heads": wide_int("head_shot_count"),
            "health": health if health is not None else "?",
            # A level that pays nothing leaves the first run's coins unstored.
            "coins": int(coins) - FIRST_RUN_COINS if isinstance(coins, (int, float)) else 0}


def verdict(dump):
    for _, c in components(dump, "GameManager"):
        if c.get("game_end_called"):
            return "won" if c.get("is_game_status") else "lost"
    return "undecided"


def run_level(binary, level, mode, idle_seconds, timeout, weapon):
    with tempfile.TemporaryDirectory(prefix=f"balance{level}_") as scratch:
        dump_path = os.path.join(scratch, "dump.json")
        args = [binary, "--headless", "--seed", "7", "--fixed-dt", f"{DT:.6f}", "--level", str(level),
                "--data-dir", os.path.join(scratch, "data"), "--dump-state", dump_path]
        if mode == "bot":
            args += ["--bot", "--weapon", str(weapon)]
        else:
            script = os.path.join(scratch, "start_only.json")
            with open(script, "w") as f:
                json.dump({"actions": [{"frame": 20, "click": "Canvas/StartPanel/StartButton"}]}, f)
            args += ["--script", script, "--frames", str(int(idle_seconds / DT))]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
        try:
            done = subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env)
            output = done.stdout + done.stderr
        except subprocess.TimeoutExpired:
            return {"level": level, "outcome": "timed out", "seconds": "?", "shots": "?", "hits": "?",
                    "heads": "?", "health": "?", "coins": "?"}
        dump = read_dump(dump_path)
        row = {"level": level, **figures(dump)}
        m = BOT_LINE.search("\n".join([output] + [str(line) for line in dump.get("log", [])]))
        if mode == "bot" and m:
            row["outcome"] = m.group(2)
            row["seconds"] = round(int(m.group(4)) * DT, 1)
        else:
            row["outcome"] = verdict(dump) if done.returncode == 0 else f"exit {done.returncode}"
            row["seconds"] = round(dump.get("frame", 0) * DT, 1) if dump.get("frame") else "?"
        return row


COLUMNS = [("level", 5), ("outcome", 10), ("seconds", 8), ("shots", 6), ("hits", 6), ("heads", 6),
           ("health", 7), ("coins", 6)]


def print_table(title, rows):
    print(title)
    print("  ".join(name.rjust(w) for name, w in COLUMNS))
    for r in rows:
        print("  ".join(str(r.get(name, "")).rjust(w) for name, w in COLUMNS))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(REPO, "build", "release", "brackmoor"))
    ap.add_argument("--levels", default="1-120", help="levels to play, e.g. 1-40 or 3,15,20")
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    ap.add_argument("--pass", dest="passes", choices=["bot", "idle", "both"], default="both")
    ap.add_argument("--idle-seconds", type=float, default=300.0,
                    help="simulated seconds the never-firing player waits")
    ap.add_argument("--timeout", type=float, default=1800.0, help="wall seconds a run may take")
    ap.add_argument("--weapon", type=int, default=2, help="the bot's weapon (2: the assault rifle)")
    ap.add_argument("--json", help="also write the rows to this file")
    a = ap.parse_args()
    levels = parse_levels(a.levels)
    modes = ["bot", "idle"] if a.passes == "both" else [a.passes]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {pool.submit(run_level, a.binary, lv, mode, a.idle_seconds, a.timeout, a.weapon): (mode, lv)
                   for mode in modes for lv in levels}
        for f in concurrent.futures.as_completed(futures):
            mode, lv = futures[f]
            results.setdefault(mode, {})[lv] = f.result()
            print(f"  {mode} level {lv}: {results[mode][lv]['outcome']}", file=sys.stderr, flush=True)
    bad = 0
    summary = []
    if "bot" in results:
        rows = [results["bot"][lv] for lv in levels]
        print_table("The bot plays", rows)
        won = [r for r in rows if r["outcome"] == "won"]
        bad += len(rows) - len(won)
        times = [r["seconds"] for r in won if isinstance(r["seconds"], float)]
        span = f", {min(times):.0f} to {max(times):.0f} s" if times else ""
        summary.append(f"the bot wins {len(won)} of {len(rows)}{span}")
        print()
    if "idle" in results:
        rows = [results["idle"][lv] for lv in levels]
        print_table(f"The player never fires ({a.idle_seconds:.0f} s)", rows)
        won = [r for r in rows if r["outcome"] == "won"]
        bad += len(won)
        summary.append(f"a player who never fires wins {len(won)} of {len(rows)}")
    print("\nsummary: " + "; ".join(summary))
    if a.json:
        with open(a.json, "w") as f:
            json.dump(results, f, indent=1)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
