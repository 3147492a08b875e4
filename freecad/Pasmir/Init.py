# Pasmir: ISO 286 fits and ISO 2768-1 general tolerances on TechDraw
# dimensions. FreeCAD puts this folder on the module path, so that
# `import pasmir_freecad` works in freecadcmd and macros; nothing else to set up.
