"""Every bad argument raises what the docstrings say, of that very type: a
ValueError for a value that is no class, system, size or limit (a text with a
lone surrogate, an int too large for a double or for a count), a TypeError for
a wrong type; never a RuntimeError of the binding or an OverflowError. A large
limit that pasmir-calc --limit takes is taken."""
import os
import subprocess
import unittest

import pasmir
from calc import CALC

LONE = "\ud800"
SIZE_MAX = 2 ** 64 - 1

# (function, arguments, exception type, a part of the message).
BAD_ARGUMENTS = [
    (pasmir.tolerance, (50, LONE), ValueError, "'\\ud800' is not a hole class or a shaft class"),
    (pasmir.tolerance, (50, "H" + LONE), ValueError, "'H\\ud800' is not a hole class or a shaft class"),
    (pasmir.fit, (50, "H7", LONE), ValueError, "'H7/\\ud800' is not a fit of a hole class and a shaft class"),
    (pasmir.fit, (50, LONE, "g6"), ValueError, "'\\ud800/g6' is not a fit of a hole class and a shaft class"),
    (pasmir.general, (50, LONE), ValueError, "'\\ud800' is not a general class (f, m, c, v)"),
    (pasmir.find_fits, (50, 0, 0.1, LONE), ValueError, "system must be 'hole', 'shaft' or 'both'"),
    (pasmir.find_fits, (50, 0, 0.1, "both", SIZE_MAX + 1), ValueError, "limit must be at most 18446744073709551615"),
    (pasmir.find_fits, (50, 0, 0.1, "both", 10 ** 400), ValueError, "limit must be at most"),
    (pasmir.find_fits, (50, 0, 0.1, "both", -1), ValueError, "limit must be 0 (every fit) or more"),
    (pasmir.find_fits, (50, 0, 0.1, "both", -2 ** 63 - 1), ValueError, "limit must be 0 (every fit) or more"),
    (pasmir.find_fits, (50, 0, 0.1, "both", -10 ** 400), ValueError, "limit must be 0 (every fit) or more"),
    (pasmir.find_fits, (10 ** 400, 0, 0.1), ValueError, "size must be finite"),
    (pasmir.find_fits, (-10 ** 400, 0, 0.1), ValueError, "size must be finite"),
    (pasmir.find_fits, (50, 10 ** 400, 0.1), ValueError, "min must be finite"),
    (pasmir.find_fits, (50, 0, -10 ** 400), ValueError, "max must be finite"),
    (pasmir.find_fits, (50, 0, 0.1, "both", 1.5), TypeError, "limit must be int, not float"),
    (pasmir.find_fits, (50, 0, 0.1, "both", True), TypeError, "limit must be int, not bool"),
    (pasmir.find_fits, (50, 0, 0.1, b"both"), TypeError, "system must be str, not bytes"),
    (pasmir.find_fits, (50, 0, 0.1, "both", 10, 1), TypeError, "all_grades must be bool, not int"),
    (pasmir.find_fits, (50, 0, 0.1, "both", 10, None), TypeError, "all_grades must be bool, not NoneType"),
    (pasmir.tolerance, (10 ** 400, "H7"), ValueError, ""),  # no value, as the window says
]


class ArgumentTypes(unittest.TestCase):
    def test_each_bad_argument_raises_the_documented_type(self):
        for function, arguments, expected, words in BAD_ARGUMENTS:
            with self.subTest(function=function.__name__, arguments=arguments):
                with self.assertRaises(Exception) as raised:
                    function(*arguments)
                self.assertIs(type(raised.exception), expected, repr(raised.exception))
                self.assertIn(words, str(raised.exception))

    def test_a_limit_pasmir_calc_takes_is_taken(self):
        every = pasmir.find_fits(50, -0.1, 0.1, "both", 0)
        for limit in (2 ** 63 - 1, 2 ** 63, SIZE_MAX):
            with self.subTest(limit=limit):
                self.assertEqual(pasmir.find_fits(50, -0.1, 0.1, "both", limit)["fits"], every["fits"])
                self.assertEqual(self.calc_status(limit), 0)
        self.assertEqual(self.calc_status(SIZE_MAX + 1), 2)

    @staticmethod
    def calc_status(limit):
        # A sanitizer run-time preloaded into the interpreter is not pasmir-calc's.
        environment = {name: value for name, value in os.environ.items() if name != "LD_PRELOAD"}
        run = subprocess.run([CALC, "--find", "50", "-0.1", "0.1", "--limit", str(limit)],
                             capture_output=True, env=environment, check=False)
        return run.returncode


if __name__ == "__main__":
    unittest.main()
