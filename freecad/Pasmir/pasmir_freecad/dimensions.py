"""What the add-on reads from and writes to a TechDraw dimension."""
import re

# The dimension types a tolerance class or a general tolerance belongs on:
# the sizes of features (a distance between two faces or edges, a diameter).
# A radius is half a size and an angle no size at all.
LENGTH_TYPES = ("Distance", "DistanceX", "DistanceY", "DistanceZ")
SIZE_TYPES = LENGTH_TYPES + ("Diameter",)

# The number in a dimension's FormatSpec, as TechDraw reads it (%.2w, %.3f, %g...).
_NUMBER = re.compile(r"%[-+ 0#]*[0-9]*(?:\.[0-9]+)?[aefgwAEFGW]")

# The deviations as the program writes them: a sign and up to four decimals
# (whole tenths of a micrometre), trailing zeros dropped ("w"); TechDraw writes
# a zero deviation as "0" by itself.
TOLERANCE_FORMAT = "%+.4w"

# Projected geometry carries rounding noise (49.99999999999999 for a 50 mm
# cylinder), which would put a size on the wrong side of a range's bound; the
# measured value is taken to a micrometre's thousandth, far below any drawn
# size's digits and far above that noise.
SIZE_DECIMALS = 6


def is_dimension(obj):
    return hasattr(obj, "isDerivedFrom") and obj.isDerivedFrom("TechDraw::DrawViewDimension")


def label(dimension):
    return "%s (%s)" % (dimension.Label, dimension.Name) if dimension.Label != dimension.Name else dimension.Name


def size_of(dimension):
    """The nominal size the dimension states, in mm; ValueError for a
    dimension that is not a length or a diameter."""
    if not is_dimension(dimension):
        raise TypeError("%r is not a TechDraw dimension" % (dimension,))
    if dimension.Type not in SIZE_TYPES:
        raise ValueError("Wymiar %s nie jest wymiarem długości ani średnicy (%s)" % (label(dimension), dimension.Type))
    size = round(float(dimension.getRawValue()), SIZE_DECIMALS)
    return int(size) if size == int(size) else size


def is_toleranced(dimension):
    """True when the dimension carries tolerances of its own (or is
    theoretically exact), which a general tolerance must leave alone."""
    return (not dimension.EqualTolerance or dimension.ArbitraryTolerances or dimension.TheoreticalExact
            or float(dimension.OverTolerance.Value) != 0 or float(dimension.UnderTolerance.Value) != 0)


def with_designation(format_spec, designation):
    """The format with the designation after its number, in place of whatever
    followed it ("⌀%.2w" -> "⌀%.2w H7", "⌀%.2w g6" -> "⌀%.2w H7")."""
    number = _NUMBER.search(format_spec)
    if number is None:
        raise ValueError("Format wymiaru %r nie zawiera liczby" % (format_spec,))
    return format_spec[:number.end()] + " " + designation


def set_deviations(dimension, upper, lower, format_spec=None):
    """The limit deviations (mm) as the dimension's over and under tolerance."""
    dimension.EqualTolerance = False  # first: while it is on, TechDraw mirrors Over into Under
    dimension.ArbitraryTolerances = False
    dimension.FormatSpecOverTolerance = TOLERANCE_FORMAT
    dimension.FormatSpecUnderTolerance = TOLERANCE_FORMAT
    dimension.OverTolerance = upper
    dimension.UnderTolerance = lower
    if format_spec is not None:
        dimension.FormatSpec = format_spec


def set_symmetric(dimension, upper, lower):
    """A general tolerance ±t: TechDraw's equal tolerance, written "±t"."""
    dimension.ArbitraryTolerances = False
    dimension.FormatSpecOverTolerance = TOLERANCE_FORMAT
    dimension.FormatSpecUnderTolerance = TOLERANCE_FORMAT
    dimension.EqualTolerance = True
    dimension.OverTolerance = upper
    dimension.UnderTolerance = lower
