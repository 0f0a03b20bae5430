#pragma once
// A warehouse of the hero (the hero holds two).
// One belongs to the hero for its whole life.

class CPackage {
public:
    CPackage();
    ~CPackage();
    CPackage(const CPackage&) = delete;
    CPackage& operator=(const CPackage&) = delete;
};
