#include "feature/TaskTrack.h"

CTaskTrack::CTaskTrack() = default;

CTaskTrack::~CTaskTrack() = default;

void CTaskTrack::Reset() {
    // Nothing is kept between connections yet.
}
