"""The module's examples in the README and in pasmir-calc(1) print what they
say they print."""
import doctest
import os
import re
import unittest

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run_examples(test_case, text, name):
    test = doctest.DocTestParser().get_doctest(text, {}, name, name, 0)
    test_case.assertTrue(test.examples, "no example in " + name)
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    runner.run(test)
    test_case.assertEqual(runner.summarize(verbose=False).failed, 0, name)


class DocumentedExamples(unittest.TestCase):
    def test_readme(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
            run_examples(self, readme.read(), "README.md")

    def test_manual_page(self):
        with open(os.path.join(SOURCE, "packaging", "pasmir-calc.1"), encoding="utf-8") as page:
            roff = page.read()
        # The unfilled blocks that hold Python, the page's minus signs undone.
        blocks = re.findall(r"^\.nf\n(.*?)^\.fi$", roff, re.MULTILINE | re.DOTALL)
        text = "\n".join(block for block in blocks if ">>>" in block).replace("\\-", "-")
        run_examples(self, text, "pasmir-calc.1")


if __name__ == "__main__":
    unittest.main()
