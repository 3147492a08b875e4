"""The comparison the suites hold the module's dicts to tells what == does not."""
import unittest

from documents import differences


class Differences(unittest.TestCase):
    def test_what_equality_lets_through_is_a_difference(self):
        for got, expected in [({"size": 50.0}, {"size": 50}), ({"size": 50}, {"size": 50.0}),
                              ({"provisional": 1}, {"provisional": True}),
                              ({"a": 1, "b": 2}, {"b": 2, "a": 1}),
                              ([{"upper": 0}], [{"upper": 0.0}]), ({"x": -0.0}, {"x": 0.0}),
                              ({"texts": ("a",)}, {"texts": ["a"]})]:
            with self.subTest(got=got, expected=expected):
                self.assertNotEqual(differences(got, expected), [])

    def test_the_same_document_has_none(self):
        document = {"schema": 2, "size": 50, "hole": {"upper": 0.025, "provisional": True, "callout": "Ø50"},
                    "warnings": ["x", None], "misses": []}
        self.assertEqual(differences(document, {**document}), [])

    def test_the_place_is_named(self):
        self.assertEqual(differences({"hole": {"min": 50.0}}, {"hole": {"min": 50}}),
                         ["$['hole']['min']: float 50.0, expected int 50"])


if __name__ == "__main__":
    unittest.main()
