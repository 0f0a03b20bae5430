#pragma once
// The game logic object of the outside logic library: the main dialog makes
// it with itself, starts it at the end of its start-up and releases it when
// it goes. Nothing runs here: the object keeps what it was asked, and tests
// read it back (plat::logic below).
//
// User-interface thread only.

class IVornLogic {
public:
    // Operation 0: gives the object back.
    virtual void Release() = 0;
    // Operation 1: prepares the logic for the running game.
    virtual void Start() = 0;
    // Operation 3: switches the logic's work on (non-zero) or off.
    virtual void SetRunning(int nRunning) = 0;

protected:
    virtual ~IVornLogic() = default;
};

// A new logic object (released through its Release).
IVornLogic* CreateNewVornLogic();

namespace plat::logic {

// How many logic objects live, and whether the newest was started and runs.
int LiveObjects();
bool IsStarted();
int GetRunning();

} // namespace plat::logic
