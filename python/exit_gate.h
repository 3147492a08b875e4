#pragma once
// The module's calls compute with the interpreter's lock released, and a
// daemon thread may be inside one when the interpreter exits. Once the
// interpreter has begun to finalise, a thread that takes its lock again is
// ended by the interpreter from within the call (its stack unwound through
// code that owns Python objects), and the process's static objects, the
// core's among them, are destroyed while the thread may still compute on
// them: either crashes the process. The gate closes at exit, while Python
// still runs: it waits for the calls under way to come back into Python, and
// a later call of another thread, or one that finds the gate closed on its
// way back, stops its thread for good, touching neither Python nor the core.
// Nothing here touches Python.

// Whether the calling thread may go into the core; false: the gate is closed
// to it, and the thread must stop (StopThisThread) without entering.
bool EnterCore();

// Back from the core, before the interpreter's lock is taken again; false:
// the gate closed meanwhile, and the thread must stop without taking it.
bool MayReturnToPython();

// Back in Python, with the interpreter's lock held again.
void ReturnedToPython();

// Closes the gate and waits until no thread is on its way through it. The
// closing thread itself still goes through (the interpreter's own exit
// handlers may compute). Called with the interpreter's lock released.
void CloseAtExit();

// Parks the calling thread until the process ends.
[[noreturn]] void StopThisThread();
