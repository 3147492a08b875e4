"""The add-on's two helpers that need no FreeCAD, under the plain
interpreter: where the figures come from when the module pasmir cannot be
imported (pasmir-calc --json, whose errors become the module's exceptions),
and how a class joins a dimension's format."""
import os
import stat
import sys
import tempfile
import unittest

sys.modules["pasmir"] = None  # the module cannot be imported: pasmir-calc answers
from pasmir_freecad import dimensions, figures  # noqa: E402


class FromPasmirCalc(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.environ["PATH"]
        self.places = figures._PROGRAM_PLACES

    def tearDown(self):
        os.environ["PATH"] = self.path
        figures._PROGRAM_PLACES = self.places
        self.folder.cleanup()

    def only_program(self, script):
        """A stand-in pasmir-calc, the only one the add-on can find."""
        program = os.path.join(self.folder.name, "pasmir-calc")
        with open(program, "w") as out:
            out.write("#!/bin/sh\n" + script + "\n")
        os.chmod(program, stat.S_IRWXU)
        os.environ["PATH"] = self.folder.name
        figures._PROGRAM_PLACES = ()
        return program

    def test_the_real_program_gives_what_it_writes(self):
        os.environ["PATH"] = os.path.dirname(os.environ["PASMIR_CALC"]) + os.pathsep + self.path
        self.assertEqual(figures.source(), os.environ["PASMIR_CALC"])
        self.assertEqual(figures.fit(50, "H7", "g6")["shaft"]["callout"], "Ø50 g6 (-0.009/-0.025)")
        self.assertEqual(figures.general(50.0, "m")["general"]["upper"], 0.3)
        self.assertEqual(figures.classes(50)["holes"][:2], ["A1", "A2"])
        for call, arguments, says in ((figures.tolerance, (50, "m"), "not a hole class or a shaft class"),
                                      (figures.tolerance, (50, "H7/g6"), "not a hole class or a shaft class"),
                                      (figures.general, (50, "H7"), "not a general class"),
                                      (figures.fit, (50, "H7", "j9"), "Brak wartosci"),
                                      (figures.tolerance, (4000, "H7"), "Brak wartosci"),
                                      (figures.find_fits, (50, 0.05, 0.01), "greater than the largest")):
            with self.subTest(call=call.__name__, arguments=arguments):
                with self.assertRaises(ValueError) as raised:
                    call(*arguments)
                self.assertIn(says, str(raised.exception))

    def test_the_words_it_is_given(self):
        log = os.path.join(self.folder.name, "words")
        self.only_program('printf "%%s|" "$@" >%s; echo \'{"error": {"code": "usage", "message": "x"}}\'; exit 2'
                          % log)
        for call, arguments, words in (
                (figures.tolerance, (12.5, "H7"), "--json|--|12.5|H7|"),
                (figures.classes, (50,), "--json|--list|50.0|"),
                (figures.find_fits, (40, -0.06, 0.03, "shaft", 0),
                 "--json|--find|40.0|-0.06|0.03|--system|shaft|--limit|0|")):
            with self.subTest(call=call.__name__):
                with self.assertRaises(ValueError):
                    call(*arguments)
                with open(log) as written:
                    self.assertEqual(written.read(), words)

    def test_a_data_file_error_or_no_answer_is_an_os_error(self):
        for script, says in (("echo '{\"error\": {\"code\": \"data-file\", \"message\": \"File not found.\"}}'; exit 1",
                              "File not found."),
                             ("echo 'Segmentation fault' >&2; exit 139", "Segmentation fault"),
                             ("exit 3", "exit status 3")):
            with self.subTest(script=script):
                self.only_program(script)
                with self.assertRaises(OSError) as raised:
                    figures.tolerance(50, "H7")
                self.assertIn(says, str(raised.exception))

    def test_neither_module_nor_program(self):
        os.environ["PATH"] = self.folder.name
        figures._PROGRAM_PLACES = ()
        with self.assertRaises(OSError) as raised:
            figures.tolerance(50, "H7")
        self.assertIn("python3-pasmir", str(raised.exception))


class Designation(unittest.TestCase):
    def test_the_class_follows_the_number(self):
        for before, after in (("⌀%.2w", "⌀%.2w H7"), ("%.2f", "%.2f H7"), ("⌀%.2w g6", "⌀%.2w H7"),
                              ("R%+.3e", "R%+.3e H7"), ("%g mm", "%g H7"), ("⌀ %5.1f", "⌀ %5.1f H7")):
            with self.subTest(before=before):
                self.assertEqual(dimensions.with_designation(before, "H7"), after)
        with self.assertRaises(ValueError):
            dimensions.with_designation("⌀", "H7")


if __name__ == "__main__":
    unittest.main()
