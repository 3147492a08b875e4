# The add-on's TechDraw command, registered when FreeCAD's window starts.
import pasmir_freecad.gui

pasmir_freecad.gui.register()
