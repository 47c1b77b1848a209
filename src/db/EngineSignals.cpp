#include "db/EngineSignals.h"

#include "db/FbApi.h"

#include <ibase.h>

#include <atomic>

namespace {

std::atomic<void (*)()> g_handler{nullptr};

int ShutdownRequested(const int reason, const int mask, void*)
{
    if (mask != fb_shut_confirmation || reason != fb_shutrsn_signal)
        return 0;
    if (void (*handler)() = g_handler.load())
        handler();
    return 1; // the engine stays up; the program ends itself
}

} // namespace

void OnTerminationSignal(void (*handler)())
{
    FbMaster(); // the engine's settings (lock folder) are in place first
    const bool first = g_handler.exchange(handler) == nullptr;
    if (first) {
        ISC_STATUS status[20];
        fb_shutdown_callback(status, ShutdownRequested, fb_shut_confirmation, nullptr);
    }
}
