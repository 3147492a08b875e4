"""ISO 286 fits and ISO 2768-1 general tolerances on TechDraw dimensions,
with the figures of pasmir (the module pasmir, or pasmir-calc --json where
that cannot be imported): usable from freecadcmd, macros and the add-on's
TechDraw command alike.

    import pasmir_freecad
    pasmir_freecad.apply_fit(dimension, "H7")             # a hole class
    pasmir_freecad.apply_fit(dimension, "H7/g6", "shaft")  # the shaft of a fit
    pasmir_freecad.apply_general(page, "m")                # ISO 2768-m on a page
    pasmir_freecad.find_fits(dimension, 0.009, 0.05, system="hole")

The functions change properties only: a script opens its own transaction
(document.openTransaction) when it wants one undo step, and recomputes.
"""
from . import dimensions, figures

SIDES = ("hole", "shaft")
GENERAL_CLASSES = ("f", "m", "c", "v")

__all__ = ["apply_fit", "apply_general", "find_fits", "SIDES", "GENERAL_CLASSES"]


def _side_of(designation, side):
    """The side a class or a fit's side belongs on, checked against the text."""
    if side is not None and side not in SIDES:
        raise ValueError("side must be 'hole', 'shaft' or None, not %r" % (side,))
    hole, slash, shaft = designation.partition("/")
    if slash:
        if side is None:
            raise ValueError("A fit (%s) needs side='hole' or side='shaft': which part the dimension measures"
                             % designation)
        return side, hole.strip(), shaft.strip()
    stated = "hole" if designation[:1].isupper() else "shaft"
    if side is not None and side != stated:
        raise ValueError("%r is a %s class, not a %s class" % (designation, stated, side))
    return stated, None, None


def apply_fit(dimension, designation, side=None):
    """Sets the dimension's tolerances to the limit deviations of a class
    ("H7", "g6") or of one side of a fit ("H7/g6" with side "hole" or
    "shaft") at the size the dimension measures, as TechDraw's own fit tool
    does: EqualTolerance off, OverTolerance and UnderTolerance the upper and
    lower deviation in mm, and the class written after the number of its
    FormatSpec ("⌀%.2w" becomes "⌀%.2w H7"; the class of the side for a fit).
    Returns the dict of pasmir.tolerance or pasmir.fit. A class or fit
    without a value at that size, a dimension that is not a length or a
    diameter, or a wrong side raises ValueError (TypeError for what is not a
    dimension) and leaves the dimension as it was."""
    if not isinstance(designation, str):
        raise TypeError("designation must be a text such as 'H7' or 'H7/g6', not %r" % (designation,))
    designation = designation.strip()
    size = dimensions.size_of(dimension)
    side, hole, shaft = _side_of(designation, side)
    if hole is not None:
        result = figures.fit(size, hole, shaft)
    else:
        result = figures.tolerance(size, designation)
    figures_of_side = result[side]
    dimensions.set_deviations(dimension, figures_of_side["upper"], figures_of_side["lower"],
                              dimensions.with_designation(dimension.FormatSpec, figures_of_side["class"]))
    return result


def _page_dimensions(page):
    """Every dimension shown on the page, in the page's order."""
    found, seen = [], set()

    def walk(views):
        for view in views:
            if view.Name in seen:
                continue
            seen.add(view.Name)
            if dimensions.is_dimension(view):
                found.append(view)
            elif hasattr(view, "Views"):  # a collection of views (a projection group)
                walk(view.Views)

    walk(page.Views)
    return found


def apply_general(page, general_class):
    """Gives every untoleranced length and diameter dimension of the page
    the ISO 2768-1 general tolerance of class f, m, c or v at its size (±t,
    TechDraw's equal tolerance); dimensions with tolerances of their own,
    theoretically exact ones, radii and angles are left alone. Every size is
    looked up before anything changes: a size the class gives no value for
    (below 0.5 mm, v up to 3 mm) raises ValueError naming the dimension, and
    the page stays as it was. Returns the dimensions it changed."""
    if not (hasattr(page, "isDerivedFrom") and page.isDerivedFrom("TechDraw::DrawPage")):
        raise TypeError("%r is not a TechDraw page" % (page,))
    if general_class not in GENERAL_CLASSES:
        raise ValueError("%r is not a general class (f, m, c, v)" % (general_class,))
    planned = []
    for dimension in _page_dimensions(page):
        if dimension.Type not in dimensions.SIZE_TYPES or dimensions.is_toleranced(dimension):
            continue
        size = dimensions.size_of(dimension)
        try:
            side = figures.general(size, general_class)["general"]
        except ValueError as error:
            raise ValueError("%s, %s mm: %s" % (dimensions.label(dimension), size, error)) from None
        planned.append((dimension, side))
    for dimension, side in planned:
        dimensions.set_symmetric(dimension, side["upper"], side["lower"])
    return [dimension for dimension, _ in planned]


def find_fits(dimension, clearance_min, clearance_max, system="both"):
    """The fits whose clearance (negative: interference) lies within
    clearance_min..clearance_max mm at the dimension's size: exactly what
    pasmir.find_fits(size, clearance_min, clearance_max, system) returns
    (system 'hole', 'shaft' or 'both')."""
    return figures.find_fits(dimensions.size_of(dimension), clearance_min, clearance_max, system=system)
