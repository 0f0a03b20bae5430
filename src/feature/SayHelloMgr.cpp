#include "feature/SayHelloMgr.h"

CSayHelloMgr::CSayHelloMgr() = default;

CSayHelloMgr::~CSayHelloMgr() = default;

void CSayHelloMgr::Reset() {
    // Nothing is kept between connections yet.
}
