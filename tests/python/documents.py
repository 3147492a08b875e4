"""The dicts the module gives held against json.loads of pasmir-calc's text:
the same keys in the same order and the same values of the same types, all the
way down (50 == 50.0 and True == 1 in Python, but an int is no float here)."""


def differences(got, expected, where="$"):
    """Where got and expected differ, as a list of texts; empty when they are the same."""
    if type(got) is not type(expected):
        return ["%s: %s %r, expected %s %r" % (where, type(got).__name__, got, type(expected).__name__, expected)]
    if isinstance(expected, dict):
        if list(got) != list(expected):
            return ["%s: keys %r, expected %r" % (where, list(got), list(expected))]
        found = []
        for key in expected:
            found += differences(got[key], expected[key], "%s[%r]" % (where, key))
        return found
    if isinstance(expected, list):
        if len(got) != len(expected):
            return ["%s: %d elements, expected %d" % (where, len(got), len(expected))]
        found = []
        for index, (element, wanted) in enumerate(zip(got, expected)):
            found += differences(element, wanted, "%s[%d]" % (where, index))
        return found
    # A float is compared by its bits' text, so that -0.0 is not 0.0.
    if isinstance(expected, float):
        return [] if repr(got) == repr(expected) else ["%s: %r, expected %r" % (where, got, expected)]
    return [] if got == expected else ["%s: %r, expected %r" % (where, got, expected)]


def assert_same_document(case, got, expected):
    """Fails the unittest case where got and expected differ, naming the first few places."""
    found = differences(got, expected)
    if found:
        case.fail("\n".join(found[:5]))
