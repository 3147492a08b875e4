"""The module's dicts are built by a writer of Python objects instead of being
read back from JSON text: for the same writer events, it gives what json.loads
gives for the programs' JSON text, value for value and type for type: texts
with bytes that are no UTF-8 (written "\\xe9"), control characters, quotes;
numbers that are ints and floats, at a double's edges and with more digits
than a double holds."""
import decimal
import json
import math
import random
import unittest

import dict_writer_probe as probe
from documents import assert_same_document

TEXTS = [
    b"", b"H7", b"\xc3\x9850 H7 (+0.025/0)", b"pasowanie \xc5\x82\xc4\x85cz\xc4\x85ce",
    b"caf\xe9",                    # Latin-1, no UTF-8
    b"\xe9", b"a\xffb\xfe",
    b"\xc3",                       # a sequence cut at the end
    b"\xe2\x82x",                  # cut before another character
    b"\x80\xbf",                   # stray continuation bytes
    b"\xc0\xaf", b"\xe0\x80\xaf",  # overlong forms
    b"\xed\xa0\x80",               # a surrogate
    b"\xf4\x90\x80\x80",           # beyond U+10FFFF
    b"\xf0\x9f\x94\xa9 \xe2\x80\x94",  # four bytes, three bytes
    b"\x00\x01\x1f\x7f", b"tab\there\nline", b'quote " and \\ backslash', b"\\xe9 typed as four characters",
]

NUMBERS = [
    "0", "-0", "2", "50", "-50", "3150", "9223372036854775807", "-9223372036854775808",
    "9223372036854775808", "123456789012345678901234567890", "-123456789012345678901234567890",
    "0.025", "-0.047", "50.025", "12.3511789", "0.0000001", "0.1", "0.30000000000000004",
    "1e+300", "1E-5", "2e0", "-0.0", "0.0", "1e400", "-1e400", "1e-400", "5e-324", "2.4703282292062327e-324",
    "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623158e308",
    "50.00000001", "0.50000000000000000000000000000001", "9007199254740993", "9007199254740993.0",
    "1" + "0" * 400, "0." + "0" * 300 + "1", "1" + "0" * 30 + ".5",
]


def events_of_value(value):
    if isinstance(value, dict):
        events = [("{",)]
        for key, member in value.items():
            events += [("key", key)] + events_of_value(member)
        return events + [("}",)]
    if isinstance(value, list):
        return [("[",)] + [event for member in value for event in events_of_value(member)] + [("]",)]
    return [value]


def same_as_json(case, events):
    """The writer's object against json.loads of the JSON text of the same events."""
    text = probe.json_text(events).decode("utf-8")  # every JSON text written is UTF-8
    assert_same_document(case, probe.document(events), json.loads(text))


class SameAsJsonLoads(unittest.TestCase):
    def test_texts_as_values_and_as_keys(self):
        for text in TEXTS:
            with self.subTest(text=text):
                same_as_json(self, [("[",), ("text", text), ("]",)])
                same_as_json(self, [("{",), ("key", text), ("text", text), ("}",)])

    def test_a_byte_that_is_no_utf8_is_its_four_characters(self):
        self.assertEqual(probe.document([("text", b"caf\xe9 \xc3\x98")]), "caf\\xe9 Ø")
        self.assertEqual(probe.document([("text", b"\xed\xa0\x80")]), "\\xed\\xa0\\x80")

    def test_numbers(self):
        for number in NUMBERS:
            with self.subTest(number=number[:40]):
                same_as_json(self, [("[",), ("number", number), ("]",)])

    def test_numbers_read_correctly_rounded(self):
        # Doubles in their shortest text and decimals of many more digits than
        # a double holds, halfway cases among them, read as float() reads them.
        draw = random.Random(286)
        numbers = []
        for _ in range(3000):
            numbers.append(repr(draw.uniform(-1e4, 1e4)))
            numbers.append(repr(draw.random() * 10 ** draw.randint(-320, 308)))
            digits = "".join(draw.choice("0123456789") for _ in range(draw.randint(1, 40)))
            numbers.append("%s%s.%se%d" % (draw.choice(["", "-"]), draw.randint(0, 999), digits,
                                           draw.randint(-330, 310)))
            # Exactly halfway between two doubles: rounded to the even one.
            below = draw.random() * 10 ** draw.randint(-310, 300)
            above = math.nextafter(below, math.inf)
            with decimal.localcontext() as exact:
                exact.prec = 1100
                numbers.append(str((decimal.Decimal(below) + decimal.Decimal(above)) / 2))
        events = [("[",)] + [("number", number) for number in numbers] + [("]",)]
        same_as_json(self, events)

    def test_nested_objects_keep_their_order_and_every_kind_of_value(self):
        document = {b"schema": ("number", "2"), b"size": ("number", "50"),
                    b"hole": {b"class": ("text", b"H7"), b"upper": ("number", "0.025"),
                              b"provisional": ("bool", True)},
                    b"fits": [{b"fit": ("text", b"H7/g6"), b"misses": []}, [], ("null",), ("bool", False)],
                    b"a": ("number", "1.0"), b"Lmax": ("number", "0.05")}
        events = events_of_value(document)
        same_as_json(self, events)
        built = probe.document(events)
        self.assertEqual(list(built), ["schema", "size", "hole", "fits", "a", "Lmax"])

    def test_a_key_given_twice_keeps_its_place_and_takes_the_last_value(self):
        events = [("{",), ("key", b"a"), ("number", "1"), ("key", b"b"), ("number", "2"),
                  ("key", b"a"), ("text", b"x"), ("}",)]
        same_as_json(self, events)

    def test_a_number_text_that_is_no_json_number_is_refused_as_json_loads_refuses_it(self):
        for text in ["", "-", "01", "1.", ".5", "1e", "+1", "0x10", "1_000", "1-2", "inf", "nan", "1.5x", "1e5.5"]:
            with self.subTest(text=text):
                with self.assertRaises(ValueError):
                    json.loads("[%s]" % text if text else "[,]")
                with self.assertRaises(ValueError):
                    probe.document([("number", text)])


if __name__ == "__main__":
    unittest.main()
