"""The add-on in FreeCAD's window (under Xvfb): FreeCAD loads it from the
user Mod folder, its command is on TechDraw's menu and toolbar with its own
icon, its dialog lists the classes with a value at the dimension's size and
puts the choice on the dimension in one undo step, and what it cannot do it
refuses in a message box."""
import os
import unittest

import FreeCAD as App
import FreeCADGui as Gui
from PySide2 import QtCore, QtWidgets

import drawing
import pasmir_freecad
import pasmir_freecad.gui as gui
from calc import calc_json, figures


def pump():
    for _ in range(5):
        QtWidgets.QApplication.processEvents()


def drawn_texts(page):
    """The texts the page's view draws (its dimensions' numbers and tolerances)."""
    import shiboken2
    import time
    page.ViewObject.doubleClicked()
    texts = []
    # The page's view draws its items from the event loop: waited for, at most 10 s.
    for _ in range(100):
        pump()
        window = Gui.getMainWindow().findChild(QtWidgets.QMdiArea).activeSubWindow()
        texts = []
        for view in window.widget().findChildren(QtWidgets.QGraphicsView) if window else []:
            for item in view.scene().items():
                # TechDraw's own text items, which PySide knows only as graphics items.
                if item.type() == QtWidgets.QGraphicsItem.UserType + 130:
                    text = shiboken2.wrapInstance(shiboken2.getCppPointer(item)[0], QtWidgets.QGraphicsTextItem)
                    texts.append(text.toPlainText())
        if any(text.startswith("⌀") for text in texts):
            break
        time.sleep(0.1)
    return texts


def message_of(call):
    """The text of the message box that call shows (closed at once), or None."""
    seen = []

    def close_box():
        box = QtWidgets.QApplication.activeModalWidget()
        if isinstance(box, QtWidgets.QMessageBox):
            seen.append(box.text())
            box.close()
        else:
            QtCore.QTimer.singleShot(50, close_box)

    QtCore.QTimer.singleShot(50, close_box)
    call()
    return seen[0] if seen else None


class InTechDraw(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        Gui.activateWorkbench("TechDrawWorkbench")
        pump()
        cls.window = Gui.getMainWindow()

    def test_the_window_takes_the_figures_from_the_module(self):
        import pasmir
        from pasmir_freecad import figures as source
        self.assertEqual(source.source(), "module")
        self.assertTrue(os.path.samefile(os.path.dirname(pasmir.__file__), os.environ["PASMIR_TEST_MODULE_DIR"]))

    def test_the_command_is_on_techdraws_menu_and_toolbar(self):
        self.assertIn(gui.COMMAND, Gui.listCommands())
        menu = gui._techdraw_menu(self.window)
        self.assertIsNotNone(menu)
        self.assertIn(gui.COMMAND, [action.objectName() for action in menu.actions()])
        toolbar = self.window.findChild(QtWidgets.QToolBar, gui.TOOLBAR)
        self.assertTrue(toolbar.isVisible())
        action = toolbar.actions()[0]
        self.assertEqual((action.objectName(), action.text()), (gui.COMMAND, "Tolerancja ISO 286 (Pasmir)…"))
        self.assertFalse(action.icon().isNull())
        self.assertTrue(os.path.isfile(gui.ICON))
        # The entry runs the command: with nothing selected, its refusal.
        App.newDocument("Empty")
        try:
            Gui.Selection.clearSelection()
            self.assertEqual(message_of(action.trigger), gui.NO_DIMENSION)
        finally:
            App.closeDocument("Empty")

    def test_the_toolbar_goes_with_the_workbench(self):
        Gui.activateWorkbench("PartWorkbench")
        pump()
        self.assertFalse(self.window.findChild(QtWidgets.QToolBar, gui.TOOLBAR).isVisible())
        Gui.activateWorkbench("TechDrawWorkbench")
        pump()
        self.assertTrue(self.window.findChild(QtWidgets.QToolBar, gui.TOOLBAR).isVisible())


class OnThePage(unittest.TestCase):
    """What the page shows is the program's callout: the size and class, and
    its deviations as it writes them."""

    def test_the_page_shows_the_programs_figures(self):
        # size, designation, side, the size as TechDraw's "⌀%.2w" writes it
        for size, designation, side, drawn in ((50, "H7", None, "50"), (50, "g6", None, "50"),
                                               (50, "H1/zc1", "shaft", "50"), (18, "H7/k6", "shaft", "18"),
                                               (1234.5678, "F8", None, "1234.57")):
            with self.subTest(size=size, designation=designation):
                document, page, dim = drawing.diameter_drawing(size)
                try:
                    result = pasmir_freecad.apply_fit(dim, designation, side)
                    document.recompute()
                    chosen = result[side or ("hole" if designation[0].isupper() else "shaft")]
                    over, _, under = chosen["callout"].rstrip(")").partition(" (")[2].partition("/")
                    texts = drawn_texts(page)
                    self.assertIn(over, texts)
                    self.assertIn(under, texts)
                    # The number is TechDraw's own (its format's digits), the class the program's.
                    self.assertEqual([text for text in texts if text.startswith("⌀")],
                                     ["⌀%s %s" % (drawn, chosen["class"])])
                finally:
                    App.closeDocument(document.Name)

    def test_a_general_tolerance_shows_as_plus_minus(self):
        document, page, dim = drawing.diameter_drawing(50)
        try:
            pasmir_freecad.apply_general(page, "m")
            document.recompute()
            _, _, tolerance = figures(50, "m")["general"]["callout"].partition(" ")
            self.assertIn(tolerance.replace("±", "± "), [text.split("⌀50 ")[-1] for text in drawn_texts(page)])
        finally:
            App.closeDocument(document.Name)


class Dialog(unittest.TestCase):
    def setUp(self):
        self.document, self.page, self.dim = drawing.diameter_drawing(50)
        self.document.UndoMode = 1
        Gui.Selection.clearSelection()

    def tearDown(self):
        Gui.Selection.clearSelection()
        App.closeDocument(self.document.Name)

    def test_lists_the_classes_with_a_value_and_applies_in_one_undo_step(self):
        dialog = gui.FitDialog(self.dim)
        _, listing = calc_json("--list", "50")
        items = [dialog.classes.itemText(i) for i in range(dialog.classes.count())]
        self.assertEqual(items, listing["holes"])
        dialog.shaft.setChecked(True)
        items = [dialog.classes.itemText(i) for i in range(dialog.classes.count())]
        self.assertEqual(items, listing["shafts"])
        dialog.classes.setCurrentText("g6")
        expected = figures(50, "g6")["shaft"]
        self.assertIn(expected["callout"], dialog.limits.text())
        undo_before = self.document.UndoCount
        dialog.apply.click()
        self.assertEqual((self.dim.EqualTolerance, self.dim.OverTolerance.Value, self.dim.UnderTolerance.Value,
                          self.dim.FormatSpec), (False, expected["upper"], expected["lower"], "⌀%.2w g6"))
        self.assertEqual(self.document.UndoCount, undo_before + 1)
        self.assertEqual(self.document.UndoNames[0], gui.TRANSACTION)
        self.document.undo()
        self.assertEqual((self.dim.EqualTolerance, self.dim.OverTolerance.Value, self.dim.FormatSpec),
                         (True, 0, "⌀%.2w"))

    def test_a_fit_from_the_finder_puts_its_side_on_the_dimension(self):
        dialog = gui.FitDialog(self.dim)
        dialog.clearance_min.setText("0,009")
        dialog.clearance_max.setText("0.05")
        dialog.search.click()
        _, found = calc_json("--find", "50", "0.009", "0.05", "--system", "hole", "--limit", "0")
        self.assertEqual(dialog.fits.count(), len(found["fits"]))
        dialog.fits.setCurrentRow(1)
        fit = found["fits"][1]
        self.assertEqual(dialog.designation(), fit["fit"])
        dialog.apply.click()
        self.assertEqual((self.dim.OverTolerance.Value, self.dim.UnderTolerance.Value, self.dim.FormatSpec),
                         (fit["hole"]["upper"], fit["hole"]["lower"], "⌀%.2w " + fit["hole"]["class"]))

    def test_the_finder_searches_the_system_chosen_and_the_side_takes_its_class(self):
        dialog = gui.FitDialog(self.dim)
        dialog.shaft.setChecked(True)
        dialog.systems["both"].setChecked(True)
        dialog.clearance_min.setText("-0.06")
        dialog.clearance_max.setText("-0.03")
        dialog.search.click()
        _, found = calc_json("--find", "50", "-0.06", "-0.03", "--system", "both", "--limit", "0")
        self.assertEqual([dialog.fits.item(i).text().split()[0] for i in range(dialog.fits.count())],
                         [fit["fit"] for fit in found["fits"]])
        fit = found["fits"][-1]
        dialog.fits.setCurrentRow(len(found["fits"]) - 1)
        dialog.apply.click()
        self.assertEqual((self.dim.OverTolerance.Value, self.dim.UnderTolerance.Value, self.dim.FormatSpec),
                         (fit["shaft"]["upper"], fit["shaft"]["lower"], "⌀%.2w " + fit["shaft"]["class"]))

    def test_the_limits_say_when_the_values_are_provisional(self):
        import subprocess
        text = subprocess.run([os.environ["PASMIR_CALC"], "600", "H5"], capture_output=True, text=True, check=True,
                              env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
        self.assertIn(gui.PROVISIONAL, text.splitlines())  # the program's own line
        document, page, dim = drawing.diameter_drawing(600)
        try:
            dialog = gui.FitDialog(dim)
            for designation, provisional in (("H5", True), ("H7", False)):
                with self.subTest(designation=designation):
                    dialog.classes.setCurrentText(designation)
                    self.assertEqual(figures(600, designation)["hole"].get("provisional", False), provisional)
                    self.assertEqual(gui.PROVISIONAL in dialog.limits.text(), provisional)
        finally:
            App.closeDocument(document.Name)

    def test_refusals(self):
        command = gui.FitCommand()
        self.assertEqual(message_of(command.Activated), gui.NO_DIMENSION)      # nothing selected
        Gui.Selection.addSelection(self.page)
        self.assertEqual(message_of(command.Activated), gui.NO_DIMENSION)      # not a dimension
        Gui.Selection.clearSelection()
        self.dim.Type = "Radius"
        self.document.recompute()
        Gui.Selection.addSelection(self.dim)
        self.assertIn("nie jest wymiarem długości ani średnicy", message_of(command.Activated))
        self.dim.Type = "Diameter"
        self.dim.References2D[0][0].Source[0].Radius = 2000  # ⌀4000: beyond the tables
        self.document.recompute()
        self.assertEqual(message_of(command.Activated), calc_json("--list", "4000")[1]["error"]["message"])
        self.assertTrue(self.dim.EqualTolerance)
