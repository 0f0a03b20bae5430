/*
 * Objects made here keep their started flag and running number in process-wide atomics, which the
 * free functions read without needing an object.
 */
#include "logic/VornLogic.h"

#include <atomic>

namespace plat::logic {
namespace {

std::atomic<int> g_nLive{0};
std::atomic<bool> g_bStarted{false};
std::atomic<int> g_nRunning{0};

class CVornLogic final : public IVornLogic {
public:
    CVornLogic() {
        ++g_nLive;
        // A new object resets the values shared with objects still alive.
        g_bStarted = false;
        g_nRunning = 0;
    }
    void Release() override { delete this; }
    void Start() override { g_bStarted = true; }
    void SetRunning(int nRunning) override { g_nRunning = nRunning; }

private:
    // Private, so an object cannot live on the stack; Release() deletes it.
    ~CVornLogic() override { --g_nLive; }
};

} // namespace

int LiveObjects() {
    return g_nLive.load();
}

bool IsStarted() {
    return g_bStarted.load();
}

int GetRunning() {
    return g_nRunning.load();
}

} // namespace plat::logic

IVornLogic* CreateNewVornLogic() {
    return new plat::logic::CVornLogic();
}
