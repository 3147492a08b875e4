"""pasmir-calc --json run as a process: what the drawing must carry."""
import json
import os
import subprocess

CALC = os.environ["PASMIR_CALC"]


def calc_json(*words):
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    run = subprocess.run([CALC, "--json", *words], capture_output=True, text=True, env=environment, check=False)
    return run.returncode, json.loads(run.stdout)


def figures(size, designation):
    status, answer = calc_json("--", repr(float(size)), designation)
    if status != 0:
        raise AssertionError("pasmir-calc %s %s: %s" % (size, designation, answer))
    return answer
