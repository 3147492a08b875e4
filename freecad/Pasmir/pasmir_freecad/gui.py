"""The add-on's TechDraw command: a dialog that puts an ISO 286 class, or one
side of a fit found by the finder, on the selected dimension, in one undo
step. Texts in Polish, as the program's window."""
import os

import FreeCAD
import FreeCADGui
from PySide2 import QtCore, QtGui, QtWidgets

import pasmir_freecad
from . import dimensions, figures

COMMAND = "Pasmir_Tolerancja"
TOOLBAR = "Pasmir"
ICON = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "Resources", "icons",
                    "pasmir_tolerancja.svg")
CAPTION = "Pasmir"
TRANSACTION = "Pasmir: tolerancja wymiaru"

SIDE_NAMES = {"hole": "otwór", "shaft": "wałek"}
# The finder's systems, as the program's "Dobór pasowania" names them.
SYSTEMS = (("hole", "Stały otwór"), ("shaft", "Stały wałek"), ("both", "oba"))
# The program's own line for the values ISO 286 gives as provisional.
PROVISIONAL = "Uwaga: wartości tymczasowe (IT1–IT5 powyżej 500 mm)"
NO_DIMENSION = "Zaznacz jeden wymiar na rysunku TechDraw (długość lub średnicę)."


def selected_dimension():
    """The one selected dimension; ValueError with the refusal otherwise."""
    chosen = [obj for obj in FreeCADGui.Selection.getSelection() if dimensions.is_dimension(obj)]
    if len(chosen) != 1:
        raise ValueError(NO_DIMENSION)
    dimension = chosen[0]
    dimensions.size_of(dimension)  # a radius or an angle is refused here
    return dimension


def _figures_line(side, figures_of_side):
    upper, lower = ("ES", "EI") if side == "hole" else ("es", "ei")

    def signed(value):
        return "0" if value == 0 else ("+" if value > 0 else "") + repr(value)

    return "%s=%s %s=%s T=%r Nmax=%r Nmin=%r" % (upper, signed(figures_of_side["upper"]), lower,
                                                 signed(figures_of_side["lower"]), figures_of_side["tolerance"],
                                                 figures_of_side["max"], figures_of_side["min"])


class FitDialog(QtWidgets.QDialog):
    """Side, class (the classes with a value at the dimension's size), or a
    fit from the finder; the limits of the choice; "Zastosuj"."""

    def __init__(self, dimension, parent=None):
        super().__init__(parent)
        self.dimension = dimension
        self.size = dimensions.size_of(dimension)
        self.listing = figures.classes(self.size)  # ValueError for a size out of the tables
        self.setObjectName("PasmirFitDialog")
        self.setWindowTitle("Pasmir – tolerancja wymiaru")
        layout = QtWidgets.QVBoxLayout(self)
        layout.addWidget(QtWidgets.QLabel("Wymiar %s: %s mm" % (dimensions.label(dimension), self.size)))

        sides = QtWidgets.QHBoxLayout()
        self.hole = QtWidgets.QRadioButton("Otwór")
        self.shaft = QtWidgets.QRadioButton("Wałek")
        self.hole.setObjectName("HoleRadio")
        self.shaft.setObjectName("ShaftRadio")
        self.hole.setChecked(True)
        sides.addWidget(self.hole)
        sides.addWidget(self.shaft)
        layout.addLayout(sides)

        form = QtWidgets.QFormLayout()
        self.classes = QtWidgets.QComboBox()
        self.classes.setObjectName("ClassCombo")
        form.addRow("Klasa tolerancji:", self.classes)
        layout.addLayout(form)

        finder = QtWidgets.QGroupBox("Dobór pasowania")
        finder_layout = QtWidgets.QFormLayout(finder)
        self.clearance_min = QtWidgets.QLineEdit()
        self.clearance_max = QtWidgets.QLineEdit()
        self.clearance_min.setObjectName("MinEdit")
        self.clearance_max.setObjectName("MaxEdit")
        finder_layout.addRow("Luz min [mm]:", self.clearance_min)
        finder_layout.addRow("Luz max [mm]:", self.clearance_max)
        systems = QtWidgets.QHBoxLayout()
        self.systems = {}
        for system, text in SYSTEMS:
            radio = QtWidgets.QRadioButton(text)
            radio.setObjectName("System_" + system)
            systems.addWidget(radio)
            self.systems[system] = radio
        self.systems["hole"].setChecked(True)
        finder_layout.addRow("System:", systems)
        self.search = QtWidgets.QPushButton("Szukaj")
        self.search.setObjectName("SearchButton")
        finder_layout.addRow(self.search)
        self.fits = QtWidgets.QListWidget()
        self.fits.setObjectName("FitsList")
        finder_layout.addRow(self.fits)
        layout.addWidget(finder)

        self.limits = QtWidgets.QLabel()
        self.limits.setObjectName("LimitsLabel")
        self.limits.setTextInteractionFlags(QtCore.Qt.TextSelectableByMouse)
        layout.addWidget(self.limits)

        buttons = QtWidgets.QDialogButtonBox()
        self.apply = buttons.addButton("Zastosuj", QtWidgets.QDialogButtonBox.AcceptRole)
        self.apply.setObjectName("ApplyButton")
        buttons.addButton("Zamknij", QtWidgets.QDialogButtonBox.RejectRole)
        buttons.accepted.connect(self.apply_choice)
        buttons.rejected.connect(self.reject)
        layout.addWidget(buttons)

        self.hole.toggled.connect(self._fill_classes)
        self.classes.currentIndexChanged.connect(self._class_chosen)
        self.search.clicked.connect(self.find)
        self.fits.currentRowChanged.connect(self._show_limits)
        self._found = []
        self._fill_classes()

    def side(self):
        return "hole" if self.hole.isChecked() else "shaft"

    def _fill_classes(self):
        listed = self.listing["holes"] if self.side() == "hole" else self.listing["shafts"]
        self.classes.blockSignals(True)
        self.classes.clear()
        self.classes.addItems(listed)
        usual = "H7" if self.side() == "hole" else "h6"
        self.classes.setCurrentIndex(max(0, self.classes.findText(usual)))
        self.classes.blockSignals(False)
        self._class_chosen()

    def _class_chosen(self):
        self.fits.clearSelection()
        self.fits.setCurrentRow(-1)
        self._show_limits()

    def designation(self):
        """The class, or the fit chosen in the finder's list."""
        row = self.fits.currentRow()
        if 0 <= row < len(self._found):
            return self._found[row]["fit"]
        return self.classes.currentText()

    def _show_limits(self):
        try:
            text = self.designation()
            if "/" in text:
                hole, _, shaft = text.partition("/")
                result = figures.fit(self.size, hole, shaft)
            else:
                result = figures.tolerance(self.size, text)
            side = self.side() if self.side() in result else next(key for key in ("hole", "shaft") if key in result)
            lines = [result[side]["callout"], _figures_line(side, result[side])]
            if result[side].get("provisional"):
                lines.append(PROVISIONAL)
            if "fit" in result:
                lines.insert(0, "Pasowanie %s, %s: %s" % (text, SIDE_NAMES[side], " ".join(
                    "%s=%r" % item for item in result["fit"].items())))
            self.limits.setText("\n".join(lines))
        except (ValueError, OSError, StopIteration) as error:
            self.limits.setText(str(error))

    def find(self):
        """The finder's fits at the dimension's size for the clearances typed."""
        try:
            bounds = [float(edit.text().replace(",", ".")) for edit in (self.clearance_min, self.clearance_max)]
        except ValueError:
            self._refuse("Luz min i luz max muszą być liczbami (w milimetrach)")
            return
        try:
            system = next(name for name, radio in self.systems.items() if radio.isChecked())
            found = figures.find_fits(self.size, bounds[0], bounds[1], system=system, limit=0)
        except (ValueError, OSError) as error:
            self._refuse(str(error))
            return
        self._found = found["fits"]
        self.fits.clear()
        for fit in self._found:
            self.fits.addItem("%s  Lmin=%r Lmax=%r" % (fit["fit"], fit["clearance_min"], fit["clearance_max"]))
        if not self._found:
            self.fits.addItem("Żadne pasowanie nie spełnia warunku.")
        else:
            self.fits.setCurrentRow(0)

    def _refuse(self, message):
        QtWidgets.QMessageBox.warning(self, CAPTION, message)

    def apply_choice(self):
        """Puts the choice on the dimension in one transaction of its document."""
        designation = self.designation()
        side = self.side() if "/" in designation else None
        try:
            apply_in_transaction(self.dimension, designation, side)
        except (ValueError, TypeError, OSError) as error:
            self._refuse(str(error))
            return
        self.accept()


def apply_in_transaction(dimension, designation, side=None):
    """pasmir_freecad.apply_fit as one undo step ("Pasmir: tolerancja
    wymiaru"), undone whole when it fails."""
    document = dimension.Document
    document.openTransaction(TRANSACTION)
    try:
        result = pasmir_freecad.apply_fit(dimension, designation, side)
    except BaseException:
        document.abortTransaction()
        raise
    document.commitTransaction()
    document.recompute()
    return result


class FitCommand:
    """TechDraw → "Tolerancja ISO 286 (Pasmir)…"."""

    def GetResources(self):  # noqa: N802 (FreeCAD's names)
        return {"Pixmap": ICON, "MenuText": "Tolerancja ISO 286 (Pasmir)…",
                "ToolTip": "Tolerancja lub pasowanie ISO 286 na zaznaczonym wymiarze, z tablic programu Pasmir"}

    def IsActive(self):  # noqa: N802
        return FreeCAD.ActiveDocument is not None

    def Activated(self):  # noqa: N802
        try:
            dialog = FitDialog(selected_dimension(), FreeCADGui.getMainWindow())
        except (ValueError, TypeError, OSError) as error:
            QtWidgets.QMessageBox.warning(FreeCADGui.getMainWindow(), CAPTION, str(error))
            return
        dialog.exec_()


def _techdraw_menu(window):
    """TechDraw's menu on the menu bar (FreeCAD names each menu by its untranslated title)."""
    for menu in window.menuBar().findChildren(QtWidgets.QMenu):
        if menu.objectName().replace("&", "") == "TechDraw" and menu.menuAction() in window.menuBar().actions():
            return menu
    return None


def _command_action(window):
    """One action for the menu and the toolbar, kept by the main window,
    that runs the command through FreeCAD (FreeCAD 0.20 makes a Python
    command's own action only for its own menus and toolbars)."""
    action = window.findChild(QtWidgets.QAction, COMMAND)
    if action is None:
        action = QtWidgets.QAction(QtGui.QIcon(ICON), FitCommand().GetResources()["MenuText"], window)
        action.setObjectName(COMMAND)
        action.setToolTip(FitCommand().GetResources()["ToolTip"])
        action.triggered.connect(lambda: FreeCADGui.runCommand(COMMAND))
    return action


def add_to_techdraw():
    """The command at the end of TechDraw's menu and in a toolbar of its
    own, which FreeCAD hides again with the workbench."""
    window = FreeCADGui.getMainWindow()
    action = _command_action(window)
    menu = _techdraw_menu(window)
    if menu is not None and action not in menu.actions():
        menu.addSeparator()
        menu.addAction(action)
    toolbar = window.findChild(QtWidgets.QToolBar, TOOLBAR)
    if toolbar is None:
        toolbar = window.addToolBar(TOOLBAR)
        toolbar.setObjectName(TOOLBAR)
        toolbar.addAction(action)
    toolbar.show()
    toolbar.toggleViewAction().setVisible(True)


def _workbench_activated(name):
    # FreeCAD emits this while it still builds the workbench's menus: the
    # command joins them once that is done.
    if name == "TechDrawWorkbench":
        QtCore.QTimer.singleShot(0, add_to_techdraw)


def register():
    FreeCADGui.addCommand(COMMAND, FitCommand())
    FreeCADGui.getMainWindow().workbenchActivated.connect(_workbench_activated)
