"""pasmir-calc run as a process, for the tests to compare the module with."""
import os
import subprocess

CALC = os.environ["PASMIR_CALC"]


def run_calc(*words, cwd=None, program=CALC):
    """pasmir-calc --json with the words; (exit status, standard output, standard error)."""
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    # A sanitizer run-time preloaded into the interpreter is not pasmir-calc's.
    environment.pop("LD_PRELOAD", None)
    run = subprocess.run([program, "--json", "--", *words], capture_output=True, text=True,
                         env=environment, cwd=cwd, check=False)
    return run.returncode, run.stdout, run.stderr


def size_word(size):
    """The size as pasmir-calc is given it: the shortest text of the same double."""
    return repr(float(size)) if isinstance(size, float) else str(size)
