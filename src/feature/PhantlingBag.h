#pragma once
// The hero's Phantling backpack.
// One belongs to the hero for its whole life.

class CPhantlingBag {
public:
    CPhantlingBag();
    ~CPhantlingBag();
    CPhantlingBag(const CPhantlingBag&) = delete;
    CPhantlingBag& operator=(const CPhantlingBag&) = delete;
};
