"""FreeCAD macro: the limits of an ISO 286 fit on a TechDraw dimension.

Select one dimension on a drawing page, run the macro (Macro > Macros...),
type the fit (H7/g6) and say whether the dimension measures the hole or the
shaft: the dimension's over and under tolerance become that part's upper and
lower deviation at the dimension's own size, as pasmir.fit gives them.

It needs the module pasmir (Debian package python3-pasmir) in the Python that
FreeCAD runs; Debian's FreeCAD runs the system's Python 3.
"""
import pasmir

PARTS = ("hole", "shaft")


def apply_fit(dimension, hole, shaft, part="hole"):
    """Sets the dimension's tolerances to the deviations of `part` of the fit
    hole/shaft at the dimension's measured size (mm); returns pasmir.fit's
    dict. A fit without a value there raises ValueError (the message of
    pasmir) and leaves the dimension as it was."""
    if part not in PARTS:
        raise ValueError("part must be 'hole' or 'shaft', not %r" % (part,))
    result = pasmir.fit(dimension.getRawValue(), hole, shaft)
    side = result[part]
    dimension.EqualTolerance = False
    dimension.OverTolerance = side["upper"]
    dimension.UnderTolerance = side["lower"]
    return result


def main():
    import FreeCAD
    import FreeCADGui
    from PySide import QtGui

    dimensions = [o for o in FreeCADGui.Selection.getSelection() if o.isDerivedFrom("TechDraw::DrawViewDimension")]
    if len(dimensions) != 1:
        QtGui.QMessageBox.warning(None, "pasmir", "Select one dimension of a drawing.")
        return
    fit, chosen = QtGui.QInputDialog.getText(None, "pasmir", "Fit (hole/shaft):", text="H7/g6")
    if not chosen:
        return
    part, chosen = QtGui.QInputDialog.getItem(None, "pasmir", "The dimension measures the", PARTS, 0, False)
    if not chosen:
        return
    hole, _, shaft = fit.strip().partition("/")
    try:
        apply_fit(dimensions[0], hole, shaft, part)
    except ValueError as error:
        QtGui.QMessageBox.warning(None, "pasmir", str(error))
        return
    FreeCAD.ActiveDocument.recompute()


if __name__ == "__main__":
    main()
