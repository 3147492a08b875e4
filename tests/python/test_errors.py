"""The module's errors: no value is a ValueError with the window's message (the
one pasmir-calc writes), a class text that is none is a ValueError, a wrong
type a TypeError, and a data file that fails an OSError naming the file. The
data files are found beside the installed module, never in the working
directory."""
import errno
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

import pasmir
from calc import CALC, run_calc, size_word

# (function, arguments, pasmir-calc's words): requests without a value.
NO_VALUE = [
    (pasmir.tolerance, (50, "j9"), ("50", "j9")),
    (pasmir.tolerance, (0, "H7"), ("0", "H7")),
    (pasmir.tolerance, (3150.5, "H7"), ("3150.5", "H7")),
    (pasmir.tolerance, (-50, "H7"), ("-50", "H7")),
    (pasmir.tolerance, (float("nan"), "H7"), ("nan", "H7")),
    (pasmir.tolerance, (float("inf"), "H7"), ("inf", "H7")),
    (pasmir.tolerance, (10 ** 400, "H7"), ("1e400", "H7")),
    (pasmir.fit, (50, "H7", "j9"), ("50", "H7/j9")),   # the hole has a value, the shaft none
    (pasmir.fit, (50, "J9", "g6"), ("50", "J9/g6")),
    (pasmir.fit, (5000, "H7", "g6"), ("5000", "H7/g6")),
    (pasmir.general, (0.3, "m"), ("0.3", "m")),
    (pasmir.general, (0, "m"), ("0", "m")),
    (pasmir.general, (0.5, "v"), ("0.5", "v")),
    (pasmir.general, (4000.5, "f"), ("4000.5", "f")),
    (pasmir.classes, (0,), None),
    (pasmir.classes, (3150.01,), None),
]

NOT_A_CLASS = [
    (pasmir.tolerance, (50, "Q7")), (pasmir.tolerance, (50, "H19")), (pasmir.tolerance, (50, "H07")),
    (pasmir.tolerance, (50, "H7/g6")), (pasmir.tolerance, (50, "m")), (pasmir.tolerance, (50, "")),
    (pasmir.tolerance, (50, " H7")), (pasmir.tolerance, (50, "H7\0")),
    (pasmir.fit, (50, "g6", "H7")), (pasmir.fit, (50, "H7", "g6/h6")), (pasmir.fit, (50, "H7", "")),
    (pasmir.general, (50, "H7")), (pasmir.general, (50, "M")), (pasmir.general, (50, "mm")),
]

WRONG_TYPES = [
    (pasmir.tolerance, ("50", "H7")), (pasmir.tolerance, (b"50", "H7")), (pasmir.tolerance, (True, "H7")),
    (pasmir.tolerance, (None, "H7")), (pasmir.tolerance, ([50], "H7")), (pasmir.tolerance, (50, b"H7")),
    (pasmir.tolerance, (50, 7)), (pasmir.tolerance, (50,)), (pasmir.fit, (50, "H7", None)),
    (pasmir.fit, (50, ("H7",), "g6")), (pasmir.general, (50, ["m"])), (pasmir.classes, ("50",)),
    (pasmir.classes, ()), (pasmir.tolerance, (1j, "H7")),
]


class Errors(unittest.TestCase):
    def test_no_value_is_a_value_error_with_pasmir_calcs_message(self):
        for function, arguments, words in NO_VALUE:
            with self.subTest(function=function.__name__, arguments=arguments):
                with self.assertRaises(ValueError) as raised:
                    function(*arguments)
                message = str(raised.exception)
                if words is not None:
                    status, _, err = run_calc(*words)
                    self.assertEqual(status, 1)
                    self.assertEqual(message, err.splitlines()[0])
                else:  # the size a single class refuses
                    self.assertEqual(message, str(self.no_value_of(pasmir.tolerance, arguments[0], "H7")))

    def no_value_of(self, function, *arguments):
        with self.assertRaises(ValueError) as raised:
            function(*arguments)
        return raised.exception

    def test_a_text_that_is_no_class_of_the_function_is_a_value_error_naming_it(self):
        for function, arguments in NOT_A_CLASS:
            with self.subTest(function=function.__name__, arguments=arguments):
                error = self.no_value_of(function, *arguments)
                self.assertIn(repr(arguments[1])[1:-1], str(error))
                self.assertIn("is not", str(error))

    def test_wrong_types_are_type_errors(self):
        for function, arguments in WRONG_TYPES:
            with self.subTest(function=function.__name__, arguments=arguments):
                with self.assertRaises(TypeError):
                    function(*arguments)


# The tests' own build of the module and of pasmir-calc, which read the small
# data files a test puts beside them (the shipped ones refuse every file but
# the build's).
FIXTURE_MODULE = os.environ["PASMIR_FIXTURE_MODULE"]
CALC_FOR_OWN_FILES = os.environ["PASMIR_CALC_FIXTURES"]


# Runs code with the module copied into a tree of the installed layout, whose
# data directory the test fills; prints what the code prints.
def installed_copy(root, data_files, module=None):
    module_dir = os.path.dirname(pasmir.__file__)
    relative = os.path.relpath(pasmir.data_directory(), module_dir)
    copied = os.path.join(root, "lib", "python3", "dist-packages")
    data_dir = os.path.normpath(os.path.join(copied, relative))
    os.makedirs(copied)
    os.makedirs(data_dir)
    shutil.copy(module or pasmir.__file__, copied)
    for name, content in data_files.items():
        path = os.path.join(data_dir, name)
        if content is None:
            os.mkdir(path)
        else:
            with open(path, "wb") as file:
                file.write(content)
    return copied, data_dir


def run_python(module_dir, code, cwd):
    environment = dict(os.environ, PYTHONPATH=module_dir, PYTHONDONTWRITEBYTECODE="1")
    run = subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                         env=environment, cwd=cwd, check=False)
    if run.returncode != 0:
        raise AssertionError(run.stderr)
    return run.stdout


REPORT = """
    import pasmir
    for call in ({calls}):
        try:
            call()
            print("result")
        except OSError as error:
            print(type(error).__name__, error.errno, repr(error.filename), str(error), sep="|")
"""


def real_file(name):
    with open(os.path.join(pasmir.data_directory(), name), "rb") as file:
        return file.read()


class DataFiles(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def report(self, data_files, calls, cwd=None, prefix="prefix", before=None, module=None):
        module_dir, data_dir = installed_copy(os.path.join(self.root, prefix), data_files, module)
        if before:
            before(data_dir)
        out = run_python(module_dir, REPORT.format(calls=calls), cwd or self.root)
        return data_dir, [line.split("|") for line in out.splitlines()]

    def test_missing_files_are_file_not_found_errors_naming_them_whatever_the_working_directory_holds(self):
        # The working directory holds sound data files: they are not the module's.
        cwd = os.path.join(self.root, "work")
        os.mkdir(cwd)
        for name in ("pasmir.dan", "t_ogolne.dan"):
            with open(os.path.join(cwd, name), "wb") as file:
                file.write(real_file(name))
        data_dir, lines = self.report({}, "lambda: pasmir.fit(50, 'H7', 'g6'), lambda: pasmir.general(50, 'm'),"
                                          "lambda: pasmir.classes(50)", cwd)
        for line, name in zip(lines, ("pasmir.dan", "t_ogolne.dan", "pasmir.dan")):
            path = os.path.join(data_dir, name)
            self.assertEqual(line, ["FileNotFoundError", str(errno.ENOENT), repr(path),
                                    "[Errno 2] File not found: " + repr(path)])

    def test_only_the_file_a_request_reads_is_needed(self):
        _, lines = self.report({"t_ogolne.dan": real_file("t_ogolne.dan")},
                               "lambda: pasmir.general(50, 'm'), lambda: pasmir.tolerance(50, 'H7')")
        self.assertEqual(lines[0], ["result"])
        self.assertEqual(lines[1][0], "FileNotFoundError")

    def test_a_damaged_file_is_an_os_error_with_pasmir_calcs_text_and_the_path(self):
        # Fixture files, which the check against the build's files would refuse
        # before any record is read: read by the tests' own builds.
        data_dir, lines = self.report({"pasmir.dan": with_invalid_h7_at_50(real_file("pasmir.dan")),
                                       "t_ogolne.dan": real_file("t_ogolne.dan")[:5]},
                                      "lambda: pasmir.tolerance(50, 'H7'), lambda: pasmir.general(50, 'm')",
                                      module=FIXTURE_MODULE)
        # pasmir-calc beside the same files says the same.
        shutil.copy(CALC_FOR_OWN_FILES, data_dir)
        calc = os.path.join(data_dir, os.path.basename(CALC_FOR_OWN_FILES))
        for line, words, name in zip(lines, (("50", "H7"), ("50", "m")), ("pasmir.dan", "t_ogolne.dan")):
            status, _, err = run_calc(*words, program=calc)
            self.assertEqual(status, 1)
            path = os.path.join(data_dir, name)
            self.assertEqual(line, ["OSError", "None", "None", err.strip().rstrip(".") + ": " + repr(path)])
        self.assertIn("Invalid record in pasmir.dan", lines[0][3])
        self.assertIn("Read beyond end of file", lines[1][3])

    def test_a_file_found_missing_is_looked_for_again_and_a_replaced_one_read_again_a_second_later(self):
        sound = os.path.join(self.root, "sound.dan")
        damaged = os.path.join(self.root, "damaged.dan")
        with open(sound, "wb") as file:
            file.write(real_file("pasmir.dan"))
        with open(damaged, "wb") as file:
            file.write(with_invalid_h7_at_50(real_file("pasmir.dan")))
        module_dir, data_dir = installed_copy(os.path.join(self.root, "prefix"), {})
        code = f"""
            import os, shutil, time, pasmir
            path = os.path.join({data_dir!r}, "pasmir.dan")
            def outcome():
                try:
                    pasmir.tolerance(50, "H7")
                    return "result"
                except OSError as error:
                    return type(error).__name__ + " " + str(error)
            print(outcome())
            shutil.copy({sound!r}, path + ".new")
            os.replace(path + ".new", path)
            print(outcome())
            shutil.copy({damaged!r}, path + ".new")
            os.replace(path + ".new", path)
            time.sleep(1.2)
            print(outcome())
        """
        lines = run_python(module_dir, code, self.root).splitlines()
        self.assertTrue(lines[0].startswith("FileNotFoundError"), lines[0])
        self.assertEqual(lines[1], "result")
        self.assertTrue(lines[2].startswith("OSError") and "Invalid data in pasmir.dan" in lines[2], lines[2])

    def test_no_file_beside_the_data_turns_the_shipped_modules_check_off(self):
        # What a test marker was once named changes nothing: the module refuses
        # a damaged file as it refuses it alone.
        for extra in ({}, {"fixture-data-files": b""}):
            with self.subTest(extra=sorted(extra)):
                files = {"pasmir.dan": with_invalid_h7_at_50(real_file("pasmir.dan")),
                         "t_ogolne.dan": real_file("t_ogolne.dan")}
                files.update(extra)
                _, lines = self.report(files, "lambda: pasmir.tolerance(50, 'H7'),",
                                       prefix="prefix-" + str(len(extra)))
                self.assertEqual(lines[0][0], "OSError")
                self.assertIn("Invalid data in pasmir.dan", lines[0][3])

    def test_a_directory_in_a_data_files_place_is_a_permission_error(self):
        data_dir, lines = self.report({"pasmir.dan": None}, "lambda: pasmir.tolerance(50, 'H7'),")
        path = os.path.join(data_dir, "pasmir.dan")
        self.assertEqual(lines, [["PermissionError", str(errno.EACCES), repr(path),
                                  "[Errno 13] File access denied: " + repr(path)]])

    def test_a_directory_whose_name_is_no_text_is_found_and_named(self):
        prefix = os.fsdecode(b"prefix-\xff\xfe")  # no UTF-8
        data_dir, lines = self.report({"pasmir.dan": real_file("pasmir.dan")},
                                      "lambda: pasmir.tolerance(50, 'H7'), lambda: pasmir.general(50, 'm')",
                                      prefix=prefix)
        self.assertEqual(lines[0], ["result"])
        self.assertEqual(lines[1][:3], ["FileNotFoundError", str(errno.ENOENT),
                                        repr(os.path.join(data_dir, "t_ogolne.dan"))])
        self.assertIn(prefix, data_dir)

    def test_a_symbolic_link_loop_is_an_os_error_with_pasmir_calcs_text_and_its_errno(self):
        def loop(data_dir):
            os.symlink(os.path.join(data_dir, "loop"), os.path.join(data_dir, "pasmir.dan"))
            os.symlink(os.path.join(data_dir, "pasmir.dan"), os.path.join(data_dir, "loop"))

        data_dir, lines = self.report({}, "lambda: pasmir.tolerance(50, 'H7'),", before=loop)
        shutil.copy(CALC, data_dir)
        status, _, err = run_calc("50", "H7", program=os.path.join(data_dir, os.path.basename(CALC)))
        self.assertEqual(status, 1)
        text = err.strip().rstrip(".")
        expected_errno = {"File not found": errno.ENOENT, "File access denied": errno.EACCES}.get(
            text, int(text.rpartition(" ")[2]) if text.startswith("I/O error ") else None)
        path = os.path.join(data_dir, "pasmir.dan")
        self.assertEqual(lines, [[type(OSError(expected_errno, text)).__name__, str(expected_errno), repr(path),
                                  "[Errno %d] %s: %r" % (expected_errno, text, path)]])

    def test_a_module_reached_through_a_symbolic_link_or_a_relative_path_reads_its_own_tree(self):
        module_dir, data_dir = installed_copy(os.path.join(self.root, "prefix"),
                                              {"pasmir.dan": real_file("pasmir.dan")})
        linked = os.path.join(self.root, "linked")
        os.mkdir(linked)
        name = os.path.basename(pasmir.__file__)
        os.symlink(os.path.join(module_dir, name), os.path.join(linked, name))
        code = """
            import os, pasmir
            os.chdir("/")
            print(pasmir.data_directory())
            print(pasmir.tolerance(50, "H7")["hole"]["upper"])
        """
        for path, cwd in ((linked, self.root), ("linked", self.root), (os.path.relpath(module_dir, linked), linked)):
            with self.subTest(path=path):
                self.assertEqual(run_python(path, code, cwd).split(), [data_dir + os.sep, "0.025"])


def with_invalid_h7_at_50(data):
    """The tolerance file with the record of H7 for 40-50 mm holding an upper
    deviation beyond any sound one."""
    for start in range(0, len(data), 16):
        hole, grade, length, letter, size_range = data[start], data[start + 1], data[start + 2], \
            data[start + 3:start + 5], data[start + 5]
        if (hole, grade, length, letter[:1], size_range) == (1, 7, 1, b"H", 9):
            return data[:start + 8] + (2_000_000).to_bytes(4, "little", signed=True) + data[start + 12:]
    raise AssertionError("no record of H7 for 40-50 mm")

if __name__ == "__main__":
    unittest.main()
