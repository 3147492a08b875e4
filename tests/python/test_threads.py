"""Two threads computing at once each see only their own request's figures:
the core keeps one state for the process, and the module must not let one
thread's lookup write into another's result."""
import threading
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


if __name__ == "__main__":
    unittest.main()
