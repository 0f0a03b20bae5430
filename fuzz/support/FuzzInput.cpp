#include "FuzzInput.h"

#include "backend/RecordingBackend.h"
#include "model3d/ISimple3DObj.h"
#include "roleview/IRoleView.h"
#include "sound/Sound.h"

namespace fuzzsupport {

void ClearStandInJournals() {
    plat::backend::Recorder().ResetDrawing();
    plat::backend::Recorder().ResetWindowTraffic();
    plat::roleview::ClearJournal();
    plat::model3d::ClearJournal();
    plat::sound::Reset();
}

} // namespace fuzzsupport
