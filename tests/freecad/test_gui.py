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
import pasmir_freecad.gui as gui
from calc import calc_json, figures


def pump():
    for _ in range(5):
        QtWidgets.QApplication.processEvents()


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

    def test_the_toolbar_goes_with_the_workbench(self):
        Gui.activateWorkbench("PartWorkbench")
        pump()
        self.assertFalse(self.window.findChild(QtWidgets.QToolBar, gui.TOOLBAR).isVisible())
        Gui.activateWorkbench("TechDrawWorkbench")
        pump()
        self.assertTrue(self.window.findChild(QtWidgets.QToolBar, gui.TOOLBAR).isVisible())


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
