"""The interpreter's exit while daemon threads are inside the module's calls
(their computation under way with the interpreter's lock released) ends the
process as an exit does, status 0 and nothing said, every time: 100 child
interpreters exit so. An exit handler of the exiting thread itself still
computes after the module's own has run."""
import os
import subprocess
import sys
import textwrap
import unittest
from concurrent.futures import ThreadPoolExecutor

EXITS = 100
AT_ONCE = 6

CHILD = textwrap.dedent("""
    import atexit
    # Registered before the module's own handler, so it runs after it.
    atexit.register(lambda: print(pasmir.tolerance(50, "H7")["hole"]["upper"]))
    import threading
    import pasmir

    computing = threading.Barrier(5)

    def compute(call):
        computing.wait()
        while True:
            call()

    calls = [lambda: pasmir.find_fits(50, -0.1, 0.1, "both", 0), lambda: pasmir.classes(50),
             lambda: pasmir.fit(50, "H7", "g6"), lambda: pasmir.general(100, "m")]
    for call in calls:
        threading.Thread(target=compute, args=(call,), daemon=True).start()
    computing.wait()
    pasmir.fit(50, "H7", "g6")  # the daemons are in their loops by now
""")


def exit_once(_):
    run = subprocess.run([sys.executable, "-c", CHILD], capture_output=True, text=True,
                         env=os.environ, check=False)
    return run.returncode, run.stdout, run.stderr


class InterpreterExit(unittest.TestCase):
    def test_exit_with_daemon_threads_inside_calls_never_crashes(self):
        with ThreadPoolExecutor(AT_ONCE) as pool:
            outcomes = list(pool.map(exit_once, range(EXITS)))
        failed = [outcome for outcome in outcomes if outcome != (0, "0.025\n", "")]
        self.assertEqual(len(failed), 0, "%d of %d exits failed, the first: %r" % (len(failed), EXITS, failed[:1]))


if __name__ == "__main__":
    unittest.main()
