"""The FreeCAD macro of docs/ without FreeCAD: its function puts a fit's
deviations on a plain object that has what a TechDraw dimension has."""
import unittest

import freecad_fit_macro
import pasmir


class Dimension:
    def __init__(self, value):
        self.value = value
        self.EqualTolerance = True
        self.OverTolerance = 0.1
        self.UnderTolerance = -0.1

    def getRawValue(self):  # noqa: N802 (FreeCAD's name)
        return self.value

    def tolerances(self):
        return self.EqualTolerance, self.OverTolerance, self.UnderTolerance


class ApplyFit(unittest.TestCase):
    def test_sets_the_chosen_parts_deviations_at_the_dimensions_size(self):
        for size, hole, shaft, part, over, under in (
                (50.0, "H7", "g6", "hole", 0.025, 0),
                (50.0, "H7", "g6", "shaft", -0.009, -0.025),
                (240.0, "H1", "zc1", "shaft", 1.3545, 1.35),
                (18.0, "H7", "k6", "shaft", 0.012, 0.001)):
            with self.subTest(size=size, fit=hole + "/" + shaft, part=part):
                dimension = Dimension(size)
                result = freecad_fit_macro.apply_fit(dimension, hole, shaft, part)
                self.assertEqual(result, pasmir.fit(size, hole, shaft))
                self.assertEqual(dimension.tolerances(), (False, over, under))

    def test_a_fit_without_a_value_leaves_the_dimension_as_it_was(self):
        for size, hole, shaft, part in ((50.0, "H7", "j9", "hole"), (4000.0, "H7", "g6", "shaft"),
                                        (50.0, "H7", "g6", "both")):
            with self.subTest(size=size, fit=hole + "/" + shaft, part=part):
                dimension = Dimension(size)
                with self.assertRaises(ValueError):
                    freecad_fit_macro.apply_fit(dimension, hole, shaft, part)
                self.assertEqual(dimension.tolerances(), (True, 0.1, -0.1))


if __name__ == "__main__":
    unittest.main()
