"""Run in FreeCAD's window by tools/freecad-screenshot.sh: a drawing with a
diameter dimension that already carries H7, the add-on's dialog open on a
second one, and the screen saved to PASMIR_SCREENSHOT."""
import os
import sys

import FreeCAD as App
import FreeCADGui as Gui
from PySide2 import QtCore, QtWidgets

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drawing  # noqa: E402
import pasmir_freecad  # noqa: E402
import pasmir_freecad.gui as gui  # noqa: E402


def shoot():
    status = 1
    try:
        Gui.activateWorkbench("TechDrawWorkbench")
        document = App.newDocument("Pasmir")
        page = drawing.new_page(document)
        hole = drawing.cylinder(document, page, 50)
        shaft = drawing.cylinder(document, page, 50, x=300)
        document.recompute()
        hole.X, hole.Y, shaft.X, shaft.Y = 90, 150, 200, 150
        first = drawing.dimension(document, page, hole, "Diameter")
        second = drawing.dimension(document, page, shaft, "Diameter")
        document.recompute()
        pasmir_freecad.apply_fit(first, "H7")
        document.recompute()
        page.ViewObject.doubleClicked()
        Gui.SendMsgToActiveView("ViewFit")
        dialog = gui.FitDialog(second, Gui.getMainWindow())
        dialog.shaft.setChecked(True)
        dialog.clearance_min.setText("0,009")
        dialog.clearance_max.setText("0,05")
        dialog.search.click()
        dialog.show()
        dialog.move(Gui.getMainWindow().geometry().center() - dialog.rect().center() + QtCore.QPoint(300, 60))

        def grab():
            Gui.SendMsgToActiveView("ViewFit")
            QtWidgets.QApplication.processEvents()
            QtWidgets.QApplication.primaryScreen().grabWindow(0).save(os.environ["PASMIR_SCREENSHOT"])
            os._exit(0)

        QtCore.QTimer.singleShot(2500, lambda: (Gui.SendMsgToActiveView("ViewFit"), QtCore.QTimer.singleShot(1000, grab)))
        return
    except BaseException:
        import traceback
        traceback.print_exc()
    os._exit(status)


QtCore.QTimer.singleShot(1000, shoot)
