"""Runs one unittest suite of tests/freecad inside FreeCAD (freecadcmd, or
the GUI when the suite says so) and exits with its status: freecadcmd itself
exits 0 after a script's uncaught exception, so the status is set here.
PASMIR_FREECAD_SUITE names the suite; PASMIR_TEST_HIDE_MODULE=1 hides the
module pasmir from this interpreter, so that the add-on must take its figures
from pasmir-calc."""
import importlib.abc
import os
import sys
import traceback
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


class HideModule(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path=None, target=None):
        if name == "pasmir":
            raise ImportError("pasmir is hidden from this test run")
        return None


def run():
    sys.path.insert(0, HERE)
    if os.environ.get("PASMIR_TEST_HIDE_MODULE") == "1":
        sys.meta_path.insert(0, HideModule())
    suite = unittest.defaultTestLoader.loadTestsFromName(os.environ["PASMIR_FREECAD_SUITE"])
    result = unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite)
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


def finish(status):
    sys.stdout.flush()
    sys.stderr.flush()
    os._exit(status)  # the GUI's event loop and freecadcmd's own handling alike


def main():
    try:
        status = run()
    except BaseException:  # noqa: B902 (any escape is a failure, SystemExit included)
        traceback.print_exc()
        status = 1
    finish(status)


if os.environ.get("PASMIR_FREECAD_GUI") == "1":
    # In the window: once its event loop runs and the add-on's InitGui is done.
    from PySide2 import QtCore
    QtCore.QTimer.singleShot(0, main)
else:
    main()
