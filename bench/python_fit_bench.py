"""Microseconds per call of the Python module pasmir, beside the floors any
module pays: a plain Python function call, and a Python function returning a
dict literal equal to the call's answer (building the same dict from Python
itself). Also json.loads of the answer's JSON text, what the module paid for
each answer while it read its dicts back from the JSON text pasmir-calc
writes.

    build/bin/bench_python_fit                           # the build's module
    build/bin/bench_python_fit --module NAME=DIR ...     # builds of it side by side,
                                                         # each DIR holding a pasmir*.so

With --module, every module is timed in a process of its own, the modules in
turn, round after round, so that a machine shared with other work loads them
alike; each figure is the median of the rounds.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import timeit

# (name, call as Python text, how many calls a timing takes)
CALLS = [
    ("fit", 'pasmir.fit(50, "H7", "g6")', 20000),
    ("hole", 'pasmir.tolerance(50, "H7")', 20000),
    ("find_fits", "pasmir.find_fits(50, 0.009, 0.05)", 200),
]
ROUNDS = 7


def best_microseconds(function, number, repeat=3):
    """The best of `repeat` timings of `number` calls, per call."""
    return min(timeit.repeat(function, number=number, repeat=repeat)) / number * 1e6


def measure_here():
    """The figures of the pasmir imported here, one timing each: {name: microseconds}."""
    import pasmir  # pylint: disable=import-outside-toplevel

    figures = {}

    def plain(size, hole, shaft):
        return None

    figures["plain Python call"] = best_microseconds(lambda: plain(50, "H7", "g6"), 200000)
    for name, call, number in CALLS:
        answer = eval(call, {"pasmir": pasmir})  # pylint: disable=eval-used
        namespace = {}
        # A function whose body is the answer as a literal: a new dict at each call.
        exec("def literal(size, hole, shaft):\n    return " + repr(answer), namespace)  # pylint: disable=exec-used
        literal = namespace["literal"]
        assert literal(50, "H7", "g6") == answer
        text = json.dumps(answer, ensure_ascii=False)
        function = eval("lambda: " + call, {"pasmir": pasmir})  # pylint: disable=eval-used
        figures[name] = best_microseconds(function, number)
        figures[name + ": dict literal"] = best_microseconds(lambda: literal(50, "H7", "g6"),
                                                             max(number * 10, 20000))
        figures[name + ": json.loads of its text"] = best_microseconds(lambda: json.loads(text),
                                                                      max(number * 10, 20000))
    return figures


def measure_in(directory):
    """measure_here() in a process that imports the module from directory."""
    environment = dict(os.environ, PYTHONPATH=directory)
    run = subprocess.run([sys.executable, __file__, "--here"], env=environment, capture_output=True, text=True,
                         check=True)
    return json.loads(run.stdout)


def report(columns):
    """columns: [(title, {name: microseconds})]; one line per figure."""
    names = list(columns[0][1])
    width = max(len(name) for name in names)
    print("%-*s  %s" % (width, "us per call", "  ".join("%14s" % title[-14:] for title, _ in columns)))
    for name in names:
        print("%-*s  %s" % (width, name, "  ".join("%14.3f" % figures[name] for _, figures in columns)))
    for title, figures in columns:
        print("%s: fit %.1fx a plain call, %.1fx its dict literal; hole %.1fx its dict literal; "
              "find_fits %.1fx its dict literal" % (
                  title, figures["fit"] / figures["plain Python call"], figures["fit"] / figures["fit: dict literal"],
                  figures["hole"] / figures["hole: dict literal"],
                  figures["find_fits"] / figures["find_fits: dict literal"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--here", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--module", action="append", default=[], metavar="NAME=DIR",
                        help="a directory holding a build of the module, and its column's name; "
                             "timed beside the others, in turn")
    parser.add_argument("--rounds", type=int, default=ROUNDS)
    options = parser.parse_args()
    if options.here:
        print(json.dumps(measure_here()))
        return
    modules = [tuple(given.split("=", 1)) if "=" in given else (given, given) for given in options.module]
    if not modules:
        built = [path for path in os.environ.get("PYTHONPATH", "").split(os.pathsep) if path][:1]
        if not built:
            parser.error("no module: give --module NAME=DIR or set PYTHONPATH")
        modules = [("module", built[0])]
    rounds = {name: [] for name, _ in modules}
    for _ in range(options.rounds):
        for name, directory in modules:
            rounds[name].append(measure_in(directory))
    columns = [(name, {figure: statistics.median(taken[figure] for taken in rounds[name])
                       for figure in rounds[name][0]}) for name, _ in modules]
    print("median of %d rounds, each the best of 3 timings" % options.rounds)
    report(columns)


if __name__ == "__main__":
    main()
