"""Every function of the module gives what pasmir-calc --json writes for the
same request: the same keys in the same order and the same figures, number for
number (an integer stays an integer), on a table of requests of every kind."""
import json
import os
import subprocess
import unittest

import pasmir
from documents import assert_same_document
from calc import CALC, run_calc, size_word

# (function, its arguments, the class words pasmir-calc takes)
REQUESTS = [
    (pasmir.tolerance, (50, "H7"), "H7"),
    (pasmir.tolerance, (50, "g6"), "g6"),
    (pasmir.tolerance, (12.3456789, "js6"), "js6"),
    (pasmir.tolerance, (0.00005, "H7"), "H7"),          # a size the panel writes with an exponent
    (pasmir.tolerance, (3150, "JS18"), "JS18"),
    (pasmir.tolerance, (1, "zc11"), "zc11"),
    (pasmir.tolerance, (400.5, "ZC8"), "ZC8"),
    (pasmir.tolerance, (2.9999999, "cd8"), "cd8"),
    (pasmir.fit, (50, "H7", "g6"), "H7/g6"),            # clearances
    (pasmir.fit, (240, "H1", "zc1"), "H1/zc1"),         # interferences
    (pasmir.fit, (18, "H7", "k6"), "H7/k6"),            # a transition fit
    (pasmir.fit, (0.1, "JS5", "js5"), "JS5/js5"),
    (pasmir.fit, (1234.5678, "F8", "h7"), "F8/h7"),
    (pasmir.general, (50, "m"), "m"),
    (pasmir.general, (100, "c"), "c"),
    (pasmir.general, (0.5, "f"), "f"),
    (pasmir.general, (4000, "v"), "v"),
    (pasmir.general, (2.5, "c"), "c"),
    (pasmir.general, (3.5, "v"), "v"),
    (pasmir.tolerance, (600, "H5"), "H5"),            # provisional
    (pasmir.tolerance, (4, "js5"), "js5"),            # ±IT5/2, a half micrometre
]


class SameAsPasmirCalc(unittest.TestCase):
    def test_every_function_gives_the_object_pasmir_calc_writes(self):
        for function, arguments, classes in REQUESTS:
            with self.subTest(function=function.__name__, arguments=arguments):
                status, out, err = run_calc(size_word(arguments[0]), classes)
                self.assertEqual((status, err), (0, ""))
                result = function(*arguments)
                self.assertIs(type(result), dict)
                # Key order and type too: an int is no float, nor True 1.
                assert_same_document(self, result, json.loads(out))

    def test_keyword_arguments_and_a_quantity_with_float(self):
        class Quantity:  # a CAD program's length: converts to millimetres
            def __float__(self):
                return 50.0

        expected = pasmir.fit(50, "H7", "g6")
        self.assertEqual(pasmir.fit(size=Quantity(), hole="H7", shaft="g6"), expected)
        self.assertEqual(pasmir.tolerance(size=50.0, tolerance_class="H7")["hole"], expected["hole"])
        assert_same_document(self, pasmir.general(size=50, general_class="m"), json.loads(run_calc("50", "m")[1]))

    def test_figures_of_the_iso_rules_the_file_cannot_carry(self):
        # js6 over 10 up to 18 mm is ±IT6/2 = ±5,5 um exactly, T = IT6.
        shaft = pasmir.tolerance(12.5, "js6")["shaft"]
        self.assertEqual((shaft["upper"], shaft["lower"], shaft["tolerance"]), (0.0055, -0.0055, 0.011))
        # IT1..IT5 above 500 mm are provisional, the side's dict says so.
        fit = pasmir.fit(600, "H6", "g5")
        self.assertIs(fit["shaft"]["provisional"], True)
        self.assertNotIn("provisional", fit["hole"])
        self.assertNotIn("provisional", pasmir.tolerance(500, "H5")["hole"])
        # Up to 1 mm ISO 286 uses no IT14..IT18: no value, as pasmir-calc says.
        with self.assertRaises(ValueError) as raised:
            pasmir.tolerance(0.8, "h18")
        self.assertEqual(str(raised.exception), run_calc("0.8", "h18")[2].splitlines()[0])

    def test_a_returned_dict_is_the_callers_own(self):
        first = pasmir.tolerance(50, "H7")
        first["hole"]["upper"] = 1.0
        self.assertEqual(pasmir.tolerance(50, "H7")["hole"]["upper"], 0.025)


# The deviation letters in the order of the window's lists, and the grades.
HOLE_LETTERS = ["A", "B", "C", "CD", "D", "E", "EF", "F", "FG", "G", "H", "JS", "J", "K", "M", "N",
                "P", "R", "S", "T", "U", "V", "X", "Y", "Z", "ZA", "ZB", "ZC"]
GRADES = [str(grade) for grade in range(1, 19)]


class Classes(unittest.TestCase):
    """classes(size) lists exactly the classes that tolerance() computes at that
    size, in letter and then grade order."""

    def listed_by_tolerance(self, size, letters):
        listed = []
        for letter in letters:
            for grade in GRADES:
                try:
                    pasmir.tolerance(size, letter + grade)
                except ValueError:
                    continue
                listed.append(letter + grade)
        return listed

    def test_lists_what_tolerance_computes(self):
        for size in (50, 0.5, 3, 3.0000001, 499.99, 3150):
            with self.subTest(size=size):
                listing = pasmir.classes(size)
                self.assertEqual(list(listing), ["schema", "size", "holes", "shafts"])
                self.assertEqual(listing["size"], pasmir.tolerance(size, "H7")["size"])
                self.assertEqual(listing["holes"], self.listed_by_tolerance(size, HOLE_LETTERS))
                self.assertEqual(listing["shafts"],
                                 self.listed_by_tolerance(size, [l.lower() for l in HOLE_LETTERS]))

    def test_is_what_pasmir_calc_lists(self):
        environment = dict(os.environ, LC_ALL="C.UTF-8")
        environment.pop("LD_PRELOAD", None)
        for size in (1, 50, 400.5, 3150):
            with self.subTest(size=size):
                run = subprocess.run([CALC, "--json", "--list", size_word(size)], capture_output=True, text=True,
                                     env=environment, check=True)
                assert_same_document(self, pasmir.classes(size), json.loads(run.stdout))

    def test_a_class_pasmir_calc_refuses_a_value_is_not_listed(self):
        listing = pasmir.classes(50)
        for classes, listed in (("H7", True), ("j6", True), ("j9", False), ("JS18", True)):
            with self.subTest(classes=classes):
                status = run_calc("50", classes)[0]
                self.assertEqual(status, 0 if listed else 1)
                side = listing["holes"] if classes[0].isupper() else listing["shafts"]
                self.assertEqual(classes in side, listed)



def run_find(*words):
    """pasmir-calc --json --find with the words; (exit status, standard output)."""
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    environment.pop("LD_PRELOAD", None)
    run = subprocess.run([CALC, "--json", "--find", *words], capture_output=True, text=True,
                         env=environment, check=False)
    return run.returncode, run.stdout


class FindFits(unittest.TestCase):
    """find_fits() gives what pasmir-calc --find --json writes, misses included,
    and refuses what --find refuses."""

    SEARCHES = [
        ((50, 0.009, 0.05), {}, ("50", "0.009", "0.05")),
        ((40, -0.06, -0.03), {"system": "shaft", "limit": 3}, ("40", "-0.06", "-0.03", "--system", "shaft",
                                                               "--limit", "3")),
        ((10, 0.5, 0.6), {"system": "hole", "limit": 0}, ("10", "0.5", "0.6", "--system", "hole", "--limit", "0")),
        ((25, 5, 6), {}, ("25", "5", "6")),  # nothing qualifies: the misses
        # Few recommended fits qualify: the nearest recommended misses beside them.
        ((40, 0.020, 0.050), {"system": "hole"}, ("40", "0.020", "0.050", "--system", "hole")),
        ((40, 0.020, 0.050), {"system": "hole", "all_grades": True},
         ("40", "0.020", "0.050", "--system", "hole", "--all-grades")),
        ((40, 0.020, 0.050), {"system": "hole", "all_grades": False}, ("40", "0.020", "0.050", "--system", "hole")),
    ]

    def test_every_search_gives_the_object_pasmir_calc_writes(self):
        for arguments, options, words in self.SEARCHES:
            with self.subTest(arguments=arguments, options=options):
                status, out = run_find(*words)
                result = pasmir.find_fits(*arguments, **options)
                assert_same_document(self, result, json.loads(out))
                self.assertEqual(bool(result["fits"]), status == 0)

    def test_what_find_refuses(self):
        for arguments, options, error in [((4000, 0, 1), {}, ValueError), ((50, 0.05, 0.01), {}, ValueError),
                                          ((50, 0, 1), {"system": "H"}, ValueError),
                                          ((50, 0, 1), {"limit": -1}, ValueError),
                                          ((50, "0", 1), {}, TypeError), ((50, 0, 1), {"limit": 2.5}, TypeError),
                                          ((50, 0, 1), {"all_grades": 1}, TypeError),
                                          ((50, 0, 1), {"all_grades": "true"}, TypeError)]:
            with self.subTest(arguments=arguments, options=options):
                with self.assertRaises(error):
                    pasmir.find_fits(*arguments, **options)


if __name__ == "__main__":
    unittest.main()
