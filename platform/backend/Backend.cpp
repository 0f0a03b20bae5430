/*
 * Looks up and swaps the current backend through one atomic pointer, without a lock.
 */
#include "backend/Backend.h"

#include "backend/RecordingBackend.h"

#include <atomic>

namespace plat::backend {

namespace {

// Null while the recording backend is in place.
std::atomic<IBackend*> g_installed{nullptr};

} // namespace

IBackend& Current() {
    IBackend* installed = g_installed.load(std::memory_order_acquire);
    return installed ? *installed : Recorder();
}

IBackend* Install(IBackend* backend) {
    // The recorder is stored as null too, so installing a returned previous one restores the
    // default state.
    IBackend* next = backend == &Recorder() ? nullptr : backend;
    IBackend* previous = g_installed.exchange(next, std::memory_order_acq_rel);
    return previous ? previous : &Recorder();
}

} // namespace plat::backend
