#include "base/TerminationSignals.h"

#include <csignal>
#include <pthread.h>
#include <thread>

void CatchTerminationSignals(void (*handler)())
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, handler] {
        for (;;) {
            int received = 0;
            if (sigwait(&signals, &received) == 0)
                handler();
        }
    }).detach();
}
