"""The fit at work and the press fit from Python: every keyword gives what
pasmir-calc --json writes for the same options, key for key and number for
number; the refusals are ValueError or TypeError naming the keyword; the
materials are pasmir-calc --materials --json."""
import json
import os
import subprocess
import unittest

import pasmir
from documents import assert_same_document
from calc import CALC


def calc(*arguments):
    """pasmir-calc with the arguments as given; (exit status, standard output)."""
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    environment.pop("LD_PRELOAD", None)
    run = subprocess.run([CALC, *arguments], capture_output=True, text=True, env=environment, check=False)
    return run.returncode, run.stdout


def options(keywords):
    """The command line's options of the keywords: hole_temp=80 gives --hole-temp 80."""
    words = []
    for key, value in keywords.items():
        words += ["--" + key.replace("_", "-"), value if isinstance(value, str) else repr(value)]
    return words


FITS = [
    ((50, "H7", "k6"), {}),
    ((50, "H7", "s6"), {"hole_material": "aluminium", "temp": 80}),
    ((50, "H7", "g6"), {"hole_material": "aluminium", "shaft_material": "steel", "hole_temp": -40, "shaft_temp": -40}),
    ((25, "H7", "u6"), {"shaft_material": "alpha=1.1e-5,E=205000,nu=0.29,Re=355", "assembly_clearance": 0.03}),
    ((120, "H8", "x8"), {"hole_material": "cast-iron", "shaft_temp": -196.0}),
]

PRESS_FITS = [
    ((50, "H7", "s6"), {"hub_diameter": 80, "length": 40}),
    ((50, "H7", "u6"), {"hub_diameter": 80, "length": 40, "friction": 0.15, "press_friction": 0.1,
                        "rz_bore": 4, "rz_shaft": 2.5, "hole_material": "aluminium", "hole_temp": 60}),
    ((40, "H7", "r6"), {"hub_diameter": 70, "length": 30, "shaft_bore": 20, "hole_material": "bronze"}),
    ((50, "H7", "k6"), {"hub_diameter": 60.5, "length": 25}),  # a transition fit
]


class SameAsPasmirCalc(unittest.TestCase):
    def test_fit_with_every_keyword(self):
        for arguments, keywords in FITS:
            with self.subTest(arguments=arguments, keywords=keywords):
                size, hole, shaft = arguments
                status, out = calc("--json", *options(keywords), "--", str(size), hole + "/" + shaft)
                self.assertEqual(status, 0, out)
                result = pasmir.fit(*arguments, **keywords)
                assert_same_document(self, result, json.loads(out))
                self.assertIn("probable", result)
                self.assertEqual("work" in result, bool(keywords))

    def test_press_fit(self):
        for arguments, keywords in PRESS_FITS:
            with self.subTest(arguments=arguments, keywords=keywords):
                size, hole, shaft = arguments
                status, out = calc("--json", "--press", *options(keywords), "--", str(size), hole + "/" + shaft)
                self.assertEqual(status, 0, out)
                result = pasmir.press_fit(*arguments, **keywords)
                assert_same_document(self, result, json.loads(out))
                self.assertEqual(result["press"]["hub_diameter"], keywords["hub_diameter"])

    def test_the_transition_fit_holds_nothing_at_its_smallest_interference(self):
        press = pasmir.press_fit(50, "H7", "k6", hub_diameter=80, length=40)["press"]
        self.assertEqual(press["pressure_min"], 0)
        self.assertEqual(press["torque_min"], 0)
        self.assertGreater(press["pressure_max"], 0)
        self.assertEqual(len(press["warnings"]), 1)

    def test_the_probable_fit_of_50_H7_k6(self):
        probable = pasmir.fit(50, "H7", "k6")["probable"]
        self.assertAlmostEqual(probable["interference_probability"], 0.3067, delta=0.0001)
        self.assertAlmostEqual(probable["clearance_probability"], 1 - probable["interference_probability"], places=6)

    def test_materials(self):
        status, out = calc("--json", "--materials")
        self.assertEqual(status, 0)
        assert_same_document(self, pasmir.materials(), json.loads(out))
        keys = [material["key"] for material in pasmir.materials()["materials"]]
        for key in ("steel", "stainless-steel", "cast-iron", "aluminium", "brass", "bronze", "copper", "titanium"):
            self.assertIn(key, keys)


class Refusals(unittest.TestCase):
    def test_bad_values_name_their_keyword(self):
        cases = [
            (pasmir.fit, {"hole_material": "wood"}, "hole_material: unknown material 'wood'"),
            (pasmir.fit, {"shaft_material": "alpha=0"}, "alpha must be greater than 0"),
            (pasmir.fit, {"temp": -300}, "below absolute zero"),
            (pasmir.fit, {"hole_temp": "hot"}, "hole_temp: 'hot' is not a number"),
            (pasmir.fit, {"assembly_clearance": -1}, "below 0"),
            (pasmir.press_fit, {"hub_diameter": 50, "length": 40}, "greater than the size 50 mm"),
            (pasmir.press_fit, {"hub_diameter": 80, "length": 0}, "length must be greater than 0"),
            (pasmir.press_fit, {"hub_diameter": 80, "length": 40, "shaft_bore": 50}, "smaller than the size"),
            (pasmir.press_fit, {"hub_diameter": 80, "length": 40, "friction": 1.5}, "0..1"),
            (pasmir.press_fit, {"hub_diameter": 80, "length": 40, "hole_material": "alpha=2e-5"},
             "needs the material's E and nu"),
        ]
        for function, keywords, said in cases:
            with self.subTest(keywords=keywords):
                with self.assertRaises(ValueError) as raised:
                    function(50, "H7", "s6", **keywords)
                self.assertIn(said, str(raised.exception))
                # pasmir-calc refuses the same with exit status 2.
                command = ["--press"] if function is pasmir.press_fit else []
                self.assertEqual(calc("--json", *command, *options(keywords), "--", "50", "H7/s6")[0], 2)

    def test_types(self):
        with self.assertRaises(TypeError):
            pasmir.fit(50, "H7", "s6", temp=True)
        with self.assertRaises(TypeError):
            pasmir.fit(50, "H7", "s6", hole_material=b"steel")
        with self.assertRaises(TypeError):
            pasmir.fit(50, "H7", "s6", hub_diameter=80)  # a press fit's keyword
        with self.assertRaises(TypeError):
            pasmir.press_fit(50, "H7", "s6", hub_diameter=80, length=40, speed=3)
        with self.assertRaises(ValueError):
            pasmir.press_fit(50, "H7", "s6", length=40)  # the hub's diameter is required
        with self.assertRaises(ValueError):
            pasmir.fit(50, "H7", "H7")  # no fit of a hole and a shaft


if __name__ == "__main__":
    unittest.main()
