#pragma once

// The termination signals (SIGTERM, SIGINT, SIGHUP: logout, shutdown, Ctrl+C)
// end the program like closing it. The embedded database engine installs
// handlers of its own for them that shut the engine down, after which the
// program could neither use its databases nor end, and that now and then
// drop a signal altogether. So the signals are blocked in every thread and
// one thread of their own waits for them and calls the handler (from that
// thread). Call this first in main, before any other thread exists:
// threads inherit the blocked signals only when they start afterwards.
void CatchTerminationSignals(void (*handler)());
