#pragma once
// The Phantling refining and fusion state.
// One belongs to the hero for its whole life.

class CPhantlingRefine {
public:
    CPhantlingRefine();
    ~CPhantlingRefine();
    CPhantlingRefine(const CPhantlingRefine&) = delete;
    CPhantlingRefine& operator=(const CPhantlingRefine&) = delete;
};
