"""Where every figure of the add-on comes from: the module pasmir (package
python3-pasmir) when the Python that FreeCAD runs can import it, and
otherwise pasmir-calc --json, which writes the same objects for the same
requests. Nothing here computes a tolerance: each function hands back the
program's own dict, and refuses what the program refuses."""
import json
import os
import shutil
import subprocess

try:
    import pasmir as _module
except ImportError:  # FreeCAD's Python without python3-pasmir: the program itself
    _module = None

# Where pasmir-calc is looked for when the module cannot be imported: on
# PATH, then where the package pasmir and an install into /usr/local put it.
_PROGRAM_PLACES = ("/usr/bin/pasmir-calc", "/usr/local/bin/pasmir-calc")


def source():
    """'module' or the path of the pasmir-calc that gives the figures."""
    if _module is not None:
        return "module"
    return _program()


def _program():
    found = shutil.which("pasmir-calc")
    if found:
        return found
    for place in _PROGRAM_PLACES:
        if os.access(place, os.X_OK):
            return place
    raise OSError("Neither the Python module pasmir nor the program pasmir-calc is installed "
                  "(Debian: python3-pasmir or pasmir)")


def _size_word(size):
    """The size as pasmir-calc is given it: the shortest text of the same double."""
    return repr(float(size))


def _run(*words):
    """pasmir-calc --json with the words: its object, or the error it reports raised."""
    # A C locale with UTF-8: a point as the decimal separator whatever the
    # user's settings, and the callouts' Ø intact.
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    run = subprocess.run([_program(), "--json", *words], capture_output=True, text=True,
                         env=environment, check=False)
    try:
        answer = json.loads(run.stdout)
    except ValueError:
        raise OSError("pasmir-calc gave no answer: %s" % (run.stderr.strip() or "exit status %d" % run.returncode))
    error = answer.get("error") if isinstance(answer, dict) else None
    if error is not None:
        if error.get("code") == "data-file":
            raise OSError(error.get("message"))
        raise ValueError(error.get("message"))
    return answer


def _kind(answer, keys, text, what):
    """pasmir-calc takes any designation; a caller of one kind gets that kind only."""
    if not all(key in answer for key in keys):
        raise ValueError("%r is not %s" % (text, what))
    return answer


def tolerance(size, tolerance_class):
    """pasmir.tolerance(size, tolerance_class): one hole or shaft class."""
    if _module is not None:
        return _module.tolerance(size, tolerance_class)
    answer = _run("--", _size_word(size), tolerance_class)
    if "hole" not in answer and "shaft" not in answer or "fit" in answer:
        raise ValueError("%r is not a hole class or a shaft class" % (tolerance_class,))
    return answer


def fit(size, hole, shaft):
    """pasmir.fit(size, hole, shaft): both sides and the clearances."""
    if _module is not None:
        return _module.fit(size, hole, shaft)
    text = "%s/%s" % (hole, shaft)
    return _kind(_run("--", _size_word(size), text), ("hole", "shaft", "fit"), text,
                 "a fit of a hole class and a shaft class")


def general(size, general_class):
    """pasmir.general(size, general_class): ISO 2768-1 class f, m, c or v."""
    if _module is not None:
        return _module.general(size, general_class)
    return _kind(_run("--", _size_word(size), general_class), ("general",), general_class,
                 "a general class (f, m, c, v)")


def classes(size):
    """pasmir.classes(size): the hole and shaft classes with a value at the size."""
    if _module is not None:
        return _module.classes(size)
    return _run("--list", _size_word(size))


def find_fits(size, clearance_min, clearance_max, system="both", limit=10):
    """pasmir.find_fits(...): the finder's fits (and misses) at the size."""
    if _module is not None:
        return _module.find_fits(size, clearance_min, clearance_max, system=system, limit=limit)
    return _run("--find", _size_word(size), _size_word(clearance_min), _size_word(clearance_max),
                "--system", str(system), "--limit", str(int(limit)))
