"""The add-on's API in real FreeCAD (freecadcmd): the tolerances a class, a
fit's side and a general class put on TechDraw dimensions are what
pasmir-calc --json gives at the dimension's own size, survive saving and
opening the document again, and what it refuses leaves the drawing as it was."""
import os
import shutil
import subprocess
import tempfile
import unittest

import FreeCAD as App

import drawing
import pasmir_freecad
from calc import calc_json, figures
from pasmir_freecad import figures as source

HIDDEN = os.environ.get("PASMIR_TEST_HIDE_MODULE") == "1"


def tolerances(dim):
    return (dim.EqualTolerance, dim.OverTolerance.Value, dim.UnderTolerance.Value, dim.FormatSpec,
            dim.FormatSpecOverTolerance, dim.FormatSpecUnderTolerance)


class Drawing(unittest.TestCase):
    def setUp(self):
        self.document = App.newDocument("PasmirTest")
        self.page = drawing.new_page(self.document)
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        if self.document.Name in App.listDocuments():
            App.closeDocument(self.document.Name)
        shutil.rmtree(self.folder)

    def diameter(self, size, x=0):
        view = drawing.cylinder(self.document, self.page, size, x)
        self.document.recompute()
        dim = drawing.dimension(self.document, self.page, view, "Diameter")
        self.document.recompute()
        return dim

    def length(self, length, width, x=0, kind="DistanceX"):
        """A dimension of a box's edge: its length along X, its width along Y."""
        view = drawing.box(self.document, self.page, length, width, x)
        self.document.recompute()
        edge = drawing.length_edge(view, width if kind == "DistanceY" else length)
        dim = drawing.dimension(self.document, self.page, view, kind, edge)
        self.document.recompute()
        return dim

    def reopened(self):
        """The document saved, closed and opened again."""
        path = os.path.join(self.folder, "drawing.FCStd")
        self.document.saveAs(path)
        App.closeDocument(self.document.Name)
        self.document = App.openDocument(path)
        self.document.recompute()
        return self.document


class FiguresSource(unittest.TestCase):
    def test_the_module_or_pasmir_calc(self):
        self.assertEqual(source.source() == "module", not HIDDEN)
        if not HIDDEN:
            import pasmir
            self.assertTrue(os.path.samefile(os.path.dirname(pasmir.__file__), os.environ["PASMIR_TEST_MODULE_DIR"]))


class ApplyFit(Drawing):
    # size, designation, side, the side whose deviations go on the dimension
    CASES = [(50, "H7", None, "hole"), (50, "g6", None, "shaft"), (50, "H7/g6", "shaft", "shaft"),
             (50, "H7/g6", "hole", "hole"), (18, "H7/k6", "shaft", "shaft"),   # both deviations above zero
             (240, "H1/zc1", "shaft", "shaft"), (1234.5678, "F8", None, "hole"), (12.5, "h9", "shaft", "shaft")]

    def test_tolerances_and_format_survive_saving_equal_to_pasmir_calc(self):
        dims = []
        for index, (size, designation, side, _) in enumerate(self.CASES):
            dim = self.diameter(size, x=index * 3000)
            self.assertEqual(dim.getRawValue(), size)
            result = pasmir_freecad.apply_fit(dim, designation, side)
            self.assertEqual(result, figures(size, designation))
            dims.append(dim.Name)
        self.document.recompute()
        document = self.reopened()
        for name, (size, designation, side, part) in zip(dims, self.CASES):
            with self.subTest(size=size, designation=designation, side=side):
                expected = figures(size, designation)[part]
                self.assertEqual(tolerances(document.getObject(name)),
                                 (False, expected["upper"], expected["lower"], "⌀%.2w " + expected["class"],
                                  "%+.4w", "%+.4w"))

    def test_the_class_follows_the_number_of_the_dimensions_own_format(self):
        for before, designation, after in (("⌀%.2f", "H7", "⌀%.2f H7"), ("⌀%.2w g6", "H7", "⌀%.2w H7"),
                                           ("%.3w", "h6", "%.3w h6"), ("M%.1f mm", "H11", "M%.1f H11")):
            with self.subTest(before=before):
                dim = self.diameter(50)
                dim.FormatSpec = before
                pasmir_freecad.apply_fit(dim, designation)
                self.assertEqual(dim.FormatSpec, after)

    def test_the_size_is_the_dimensions_own_value(self):
        dim = self.diameter(50)
        dim.References2D[0][0].Source[0].Radius = 40  # the part grows to 80
        self.document.recompute()
        pasmir_freecad.apply_fit(dim, "H7")
        self.assertEqual(dim.OverTolerance.Value, figures(80, "H7")["hole"]["upper"])

    def test_a_length_dimension_takes_a_fit(self):
        dim = self.length(30, 20)
        pasmir_freecad.apply_fit(dim, "H7/g6", "hole")
        expected = figures(30, "H7")["hole"]
        self.assertEqual(tolerances(dim)[:4], (False, expected["upper"], expected["lower"], "%.2w H7"))

    def test_what_it_refuses_leaves_the_dimension_as_it_was(self):
        radius = self.diameter(50)
        radius.Type = "Radius"
        out_of_tables = self.diameter(4000, x=5000)
        dim = self.diameter(50, x=10000)
        for target, designation, side, error, says in (
                (radius, "H7", None, ValueError, "nie jest wymiarem długości ani średnicy"),
                (dim, "H7/g6", None, ValueError, "side"),
                (dim, "H7", "shaft", ValueError, "hole class"),
                (dim, "H7/g6", "both", ValueError, "side"),
                (dim, "Q7", None, ValueError, "Q7"),
                (dim, "H7/j9", "hole", ValueError, "Brak wartosci"),          # a side without a value
                (dim, "m", None, ValueError, "'m'"),
                (out_of_tables, "H7", None, ValueError, "Brak wartosci"),
                (dim, 7, None, TypeError, "designation"),
                (self.page, "H7", None, TypeError, "not a TechDraw dimension")):
            with self.subTest(designation=designation, side=side, target=target.Name):
                before = tolerances(target) if hasattr(target, "FormatSpec") else None
                with self.assertRaises(error) as raised:
                    pasmir_freecad.apply_fit(target, designation, side)
                self.assertIn(says, str(raised.exception))
                if before is not None:
                    self.assertEqual(tolerances(target), before)


class ApplyGeneral(Drawing):
    def test_every_untoleranced_length_and_diameter_and_nothing_else(self):
        diameter = self.diameter(50)
        width = self.length(30, 20, x=200)
        height = self.length(120, 400, x=600, kind="DistanceY")
        oblique = self.length(7, 300, x=1000, kind="Distance")
        toleranced = self.diameter(18, x=1200)
        pasmir_freecad.apply_fit(toleranced, "h6")
        exact = self.diameter(25, x=1400)
        exact.TheoreticalExact = True
        radius = self.diameter(40, x=1600)
        radius.Type = "Radius"
        left_alone = {dim.Name: tolerances(dim) for dim in (toleranced, exact, radius)}

        changed = pasmir_freecad.apply_general(self.page, "m")
        self.assertEqual([dim.Name for dim in changed], [diameter.Name, width.Name, height.Name, oblique.Name])
        sizes = ((diameter.Name, 50), (width.Name, 30), (height.Name, 400), (oblique.Name, 7))
        document = self.reopened()
        for name, size in sizes:
            with self.subTest(size=size):
                expected = figures(size, "m")["general"]
                dim = document.getObject(name)
                self.assertEqual((dim.EqualTolerance, dim.OverTolerance.Value, dim.UnderTolerance.Value),
                                 (True, expected["upper"], expected["lower"]))
        for name, before in left_alone.items():
            self.assertEqual(tolerances(document.getObject(name)), before)

    def test_a_size_without_a_value_changes_nothing(self):
        big = self.diameter(50)
        small = self.length(2, 20, x=300)  # class v gives no value up to 3 mm
        before = [tolerances(big), tolerances(small)]
        status, answer = calc_json("--", "2", "v")
        self.assertEqual(status, 1, answer)
        with self.assertRaises(ValueError) as raised:
            pasmir_freecad.apply_general(self.page, "v")
        self.assertIn(small.Name, str(raised.exception))
        self.assertIn(answer["error"]["message"], str(raised.exception))
        self.assertEqual([tolerances(big), tolerances(small)], before)

    def test_what_it_refuses(self):
        dim = self.diameter(50)
        for target, general_class, error in ((self.page, "x", ValueError), (self.page, "M", ValueError),
                                             (dim, "m", TypeError), (None, "m", TypeError)):
            with self.subTest(general_class=general_class):
                with self.assertRaises(error):
                    pasmir_freecad.apply_general(target, general_class)


class FindFits(Drawing):
    def test_the_finders_answer_at_the_dimensions_size(self):
        dim = self.diameter(50)
        for bounds, system in (((0.009, 0.05), "hole"), ((-0.06, -0.03), "shaft"), ((0.009, 0.05), "both"),
                               ((5, 6), "both")):
            with self.subTest(bounds=bounds, system=system):
                status, expected = calc_json("--find", "50", repr(bounds[0]), repr(bounds[1]), "--system", system)
                found = pasmir_freecad.find_fits(dim, bounds[0], bounds[1], system=system)
                self.assertEqual(found, expected)
                self.assertEqual(bool(found["fits"]), status == 0)
                if not HIDDEN:
                    import pasmir
                    self.assertEqual(found, pasmir.find_fits(50, bounds[0], bounds[1], system))

    def test_what_the_finder_refuses(self):
        dim = self.diameter(4000)
        with self.assertRaises(ValueError):
            pasmir_freecad.find_fits(dim, 0, 1)
        with self.assertRaises(ValueError):
            pasmir_freecad.find_fits(self.diameter(50, x=5000), 0.05, 0.01)


class Installed(unittest.TestCase):
    def test_freecad_reads_the_add_ons_metadata(self):
        mod = os.path.join(App.getUserAppDataDir(), "Mod", "Pasmir")
        metadata = App.Metadata(os.path.join(mod, "package.xml"))
        self.assertEqual((metadata.Name, metadata.Icon), ("Pasmir", "Resources/icons/pasmir_tolerancja.svg"))
        self.assertTrue(os.path.isfile(os.path.join(mod, metadata.Icon)))
        self.assertTrue(metadata.supportsCurrentFreeCAD())
        # FreeCAD 0.20 runs Init.py and InitGui.py of a package's workbench items only.
        self.assertEqual([item.Subdirectory for item in metadata.Content["workbench"]], ["./"])
        # The add-on's version is the program's (semantic, as the add-on manager wants it).
        program = subprocess.run([os.environ["PASMIR_CALC"], "--version"], capture_output=True, text=True,
                                 check=True).stdout.split()[-1]
        self.assertEqual(metadata.Version, program + ".0")

    def test_freecad_loads_the_add_on_from_the_user_mod_folder(self):
        mod = os.path.join(App.getUserAppDataDir(), "Mod", "Pasmir")
        self.assertTrue(os.path.samefile(os.path.dirname(os.path.dirname(pasmir_freecad.__file__)), mod))
