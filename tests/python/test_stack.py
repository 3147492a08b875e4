"""pasmir.stack: a tolerance chain's figures as a dict, the rows' faults as
ValueError naming the row, wrong types as TypeError, and the same figures for
the same seed."""
import json
import os
import subprocess
import threading
import unittest

import pasmir
from calc import CALC

ISSUE_ROWS = [
    {"name": "housing", "size": 50, "class": "H7", "sign": 1},
    {"name": "spacer", "nominal": 10, "upper": 0.05, "lower": -0.05, "sign": -1, "distribution": "uniform"},
    {"name": "length", "size": 120, "general": "m", "sensitivity": -1},
    {"name": "play", "size": 20, "class": "H7/g6", "sign": 1},
]


class Stack(unittest.TestCase):
    def test_exact_figures(self):
        # 50 H7 (+0.025/0) - 10 +-0.05 - 120 m (+-0.3) + 20 H7/g6 (clearance 0.007..0.041).
        result = pasmir.stack(ISSUE_ROWS, limits={"min": 0.1, "max": 0.5}, samples=0)
        self.assertEqual(result["nominal"], -80)
        self.assertEqual(result["mean"], -79.9635)
        self.assertEqual(result["worst_case"], {"min": -80.343, "max": -79.584})
        self.assertEqual(result["rss"], {"min": -80.268369, "max": -79.658631})
        self.assertIsNone(result["monte_carlo"])
        self.assertEqual([row["name"] for row in result["rows"]], ["housing", "spacer", "length", "play"])
        self.assertEqual(result["rows"][3], {"name": "play", "nominal": 0, "upper": 0.041, "lower": 0.007,
                                             "mean": 0.024, "contribution_worst_case": 4.4796,
                                             "contribution_rss": 0.3109})
        self.assertAlmostEqual(sum(row["contribution_worst_case"] for row in result["rows"]), 100, places=3)

    def test_monte_carlo_reproducible(self):
        first = pasmir.stack(ISSUE_ROWS, limits={"min": -80.2}, samples=50000, seed=3)
        again = pasmir.stack(ISSUE_ROWS, limits={"min": -80.2}, samples=50000, seed=3)
        other = pasmir.stack(ISSUE_ROWS, limits={"min": -80.2}, samples=50000, seed=4)
        self.assertEqual(first, again)
        self.assertNotEqual(first["monte_carlo"], other["monte_carlo"])
        mc = first["monte_carlo"]
        self.assertEqual((mc["samples"], mc["seed"]), (50000, 3))
        self.assertIsNone(mc["above_max"])
        self.assertGreater(mc["below_min"], 0)
        self.assertLess(mc["min"], mc["q_low"])
        self.assertLess(mc["q_low"], mc["mean"])
        self.assertLess(mc["q_high"], mc["max"])
        # The defaults: a million samples with seed 1.
        default = pasmir.stack(ISSUE_ROWS[:2])["monte_carlo"]
        self.assertEqual((default["samples"], default["seed"]), (1000000, 1))

    def test_threads_compute_at_once(self):
        expected = pasmir.stack(ISSUE_ROWS, samples=20000)
        results = []
        threads = [threading.Thread(target=lambda: results.append(pasmir.stack(ISSUE_ROWS, samples=20000)))
                   for _ in range(4)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        self.assertEqual(results, [expected] * 4)

    def test_errors_name_the_row(self):
        cases = [
            ([{"nominal": 1, "upper": 0, "lower": 0}, {"name": "b", "size": 50, "class": "ZC1"}],
             'row 2 ("b"): Brak wartosci lub błędna wartosc'),
            ([{"name": "x", "size": 50, "class": "H7", "uper": 1}], 'row 1 ("x"): unknown key "uper"'),
            ([{"nominal": 1, "upper": 0, "lower": 0.1}], 'row 1: "upper" is below "lower"'),
            ([], "the chain has no rows"),
        ]
        for rows, message in cases:
            with self.subTest(rows=rows):
                with self.assertRaises(ValueError) as raised:
                    pasmir.stack(rows)
                self.assertEqual(str(raised.exception), message)
        with self.assertRaises(ValueError) as raised:
            pasmir.stack(ISSUE_ROWS, limits={"min": 1, "max": 0})
        self.assertEqual(str(raised.exception), 'the limit "min" is above "max"')
        with self.assertRaises(ValueError):
            pasmir.stack(ISSUE_ROWS, limits={"low": 1})
        with self.assertRaises(ValueError):
            pasmir.stack(ISSUE_ROWS, samples=-1)
        with self.assertRaises(ValueError):
            pasmir.stack([{"nominal": float("nan"), "upper": 0, "lower": 0}])

    def test_wrong_types(self):
        for rows, limits, samples in [("50 H7", None, 0), ([("size", 50)], None, 0),
                                      ([{"size": True, "class": "H7"}], None, 0),
                                      ([{"size": None, "class": "H7"}], None, 0),
                                      ([{1: 50}], None, 0), (ISSUE_ROWS, [0, 1], 0), (ISSUE_ROWS, None, 1.5),
                                      (ISSUE_ROWS, None, True)]:
            with self.subTest(rows=rows, limits=limits, samples=samples):
                with self.assertRaises(TypeError):
                    pasmir.stack(rows, limits=limits, samples=samples)

    def test_the_same_as_pasmir_calc(self):
        chain = {"rows": ISSUE_ROWS, "limits": {"min": -80.2, "max": -79.7}, "samples": 30000, "seed": 9}
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        environment.pop("LD_PRELOAD", None)
        run = subprocess.run([CALC, "--json", "--stack", "-"], input=json.dumps(chain), capture_output=True,
                             text=True, env=environment, check=False)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(pasmir.stack(ISSUE_ROWS, limits=chain["limits"], samples=30000, seed=9),
                         json.loads(run.stdout))

    def test_texts_and_numbers_alike(self):
        as_numbers = pasmir.stack([{"size": 50, "class": "H7"}, {"nominal": 0.5, "upper": 0.01, "lower": 0}], samples=0)
        as_texts = pasmir.stack([{"size": "50", "class": "H7"}, {"nominal": "0,5", "upper": "+0.01", "lower": "0"}],
                                samples=0)
        self.assertEqual(as_numbers, as_texts)


if __name__ == "__main__":
    unittest.main()
