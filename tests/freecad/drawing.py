"""Drawings for the add-on's tests, made in real FreeCAD: parts, a TechDraw
page with a template, a view of each part and dimensions on the views."""
import FreeCAD as App
import Part  # noqa: F401 (registers Part::Cylinder and Part::Box)
import TechDraw  # noqa: F401 (registers the TechDraw types)

TEMPLATE = "Mod/TechDraw/Templates/A4_LandscapeTD.svg"


def new_page(document, name="Page"):
    page = document.addObject("TechDraw::DrawPage", name)
    template = document.addObject("TechDraw::DrawSVGTemplate", name + "Template")
    template.Template = App.getResourceDir() + TEMPLATE
    page.Template = template
    return page


def view_of(document, page, part, direction):
    view = document.addObject("TechDraw::DrawViewPart", "View" + part.Name)
    page.addView(view)
    view.Source = [part]
    view.Direction = direction
    return view


def cylinder(document, page, diameter, x=0):
    """A cylinder seen along its axis: its view's one edge is the circle."""
    part = document.addObject("Part::Cylinder", "Cylinder")
    part.Radius = diameter / 2
    part.Height = 40
    part.Placement.Base = App.Vector(x, 0, 0)
    return view_of(document, page, part, App.Vector(0, 0, 1))


def box(document, page, length, width, x=0):
    """A box seen from above: four straight edges, lengths along X and Y."""
    part = document.addObject("Part::Box", "Box")
    part.Length = length
    part.Width = width
    part.Height = 10
    part.Placement.Base = App.Vector(x, 200, 0)
    return view_of(document, page, part, App.Vector(0, 0, 1))


def dimension(document, page, view, kind, edge="Edge0"):
    dim = document.addObject("TechDraw::DrawViewDimension", "Dimension")
    dim.Type = kind
    dim.References2D = [(view, edge)]
    page.addView(dim)
    return dim


def diameter_drawing(diameter=50):
    """A new document: a cylinder, a page, its view and a diameter dimension."""
    document = App.newDocument("PasmirTest")
    page = new_page(document)
    view = cylinder(document, page, diameter)
    document.recompute()
    dim = dimension(document, page, view, "Diameter")
    document.recompute()
    return document, page, dim


def length_edge(view, length):
    """The name of a view's edge of the given length."""
    for index in range(len(view.getVisibleEdges())):
        if abs(view.getEdgeByIndex(index).Length - length) < 1e-6:
            return "Edge%d" % index
    raise AssertionError("no edge of length %s in %s" % (length, view.Name))
