"""Threads computing at once each see only their own request's figures: each
thread computes on data files of its own, with no lock between them, so one
thread's lookup cannot write into another's result, and a process forked while
other threads are inside the module's calls finds nothing held in its child."""
import multiprocessing
import os
import signal
import threading
import time
import unittest

import pasmir

ROUNDS = 300
LISTING_ROUNDS = 10  # a listing asks for every class


class TwoThreads(unittest.TestCase):
    def run_together(self, calls, rounds=None):
        rounds = rounds or [ROUNDS] * len(calls)
        expected = [call() for call in calls]
        start = threading.Barrier(len(calls))
        wrong = [[] for _ in calls]

        def work(index):
            start.wait()
            for _ in range(rounds[index]):
                try:
                    got = calls[index]()
                except Exception as error:  # another thread's file failure, say
                    got = error
                if got != expected[index]:
                    wrong[index].append(got)

        threads = [threading.Thread(target=work, args=(i,)) for i in range(len(calls))]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        for index, results in enumerate(wrong):
            self.assertEqual(results[:3], [], "thread %d saw other figures" % index)

    def test_a_class_and_a_fit_of_other_sizes(self):
        self.run_together([lambda: pasmir.tolerance(50, "H7"), lambda: pasmir.fit(240, "H1", "zc1")])

    def test_a_general_class_and_a_listing(self):
        self.run_together([lambda: pasmir.general(100, "c"), lambda: pasmir.tolerance(3, "zc11"),
                           lambda: pasmir.classes(18)], [ROUNDS, ROUNDS, LISTING_ROUNDS])

    def test_errors_stay_with_their_thread(self):
        def no_value():
            try:
                pasmir.fit(50, "H7", "j9")
            except ValueError as error:
                return str(error)
            return "a result"

        self.run_together([no_value, lambda: pasmir.fit(50, "H7", "g6")])


    def test_eight_threads_with_every_kind_of_call(self):
        calls = [lambda: pasmir.tolerance(50, "H7"), lambda: pasmir.tolerance(3150, "h18"),
                 lambda: pasmir.fit(240, "H1", "zc1"), lambda: pasmir.fit(12.5, "JS6", "h5"),
                 lambda: pasmir.general(100, "c"), lambda: pasmir.general(0.5, "f"),
                 lambda: pasmir.find_fits(50, 0.01, 0.05, limit=3), lambda: pasmir.classes(3)]
        self.run_together(calls, [ROUNDS] * 6 + [ROUNDS // 3, LISTING_ROUNDS])


# A child that hangs is killed after this long; a sound child ends at once.
CHILD_GRACE_SECONDS = 60
FORKS = 40


def child_figures():
    return pasmir.fit(50, "H7", "g6"), pasmir.general(100, "m")


# With the sanitizer's run-time preloaded into the interpreter (Debian 12's
# clang 14), a child forked while other threads compute still waits for ever
# in some forks, on a lock in the interpreter's heap that the module does not
# hold; a child of the plain build never does (hundreds of forks). One such
# wait was an import lock, taken by the module's calls until it imported its
# JSON reader once; the rest are not explained, so the sanitizer build leaves
# the fork tests out rather than pass on luck.
@unittest.skipIf(os.environ.get("PASMIR_SANITIZER_PRELOADED") == "1",
                 "children forked under the preloaded sanitizer run-time can hang on a lock the module does not hold")
class ForkWhileOthersCompute(unittest.TestCase):
    """The child of a fork made while other threads are inside pasmir calls
    computes at once: no lock of the module is left held in it."""

    def setUp(self):
        self.expected = child_figures()
        self.stop = threading.Event()
        self.busy = [threading.Thread(target=self.compute_until_stopped, args=(i,)) for i in range(4)]
        for thread in self.busy:
            thread.start()

    def tearDown(self):
        self.stop.set()
        for thread in self.busy:
            thread.join()

    def compute_until_stopped(self, index):
        calls = [lambda: pasmir.fit(240, "H1", "zc1"), lambda: pasmir.classes(18),
                 lambda: pasmir.find_fits(50, 0.01, 0.05), lambda: pasmir.general(10, "v")]
        while not self.stop.is_set():
            calls[index % len(calls)]()

    def wait_for(self, pid):
        deadline = time.monotonic() + CHILD_GRACE_SECONDS
        while time.monotonic() < deadline:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done == pid:
                return os.waitstatus_to_exitcode(status)
            time.sleep(0.01)
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        return None

    def test_forked_children_compute(self):
        for fork in range(FORKS):
            pid = os.fork()
            if pid == 0:
                try:
                    os._exit(0 if child_figures() == self.expected else 3)
                except BaseException:
                    os._exit(4)
            self.assertEqual(self.wait_for(pid), 0, "child %d hung or computed other figures" % fork)

    def test_multiprocessing_with_its_default_start_method(self):
        with multiprocessing.Pool(2) as pool:
            result = pool.apply_async(child_figures)
            self.assertEqual(result.get(CHILD_GRACE_SECONDS), self.expected)


if __name__ == "__main__":
    unittest.main()
