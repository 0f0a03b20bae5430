#pragma once
// The hero's point-reset requests.
// One belongs to the hero for its whole life.

class CPointReset {
public:
    CPointReset();
    ~CPointReset();
    CPointReset(const CPointReset&) = delete;
    CPointReset& operator=(const CPointReset&) = delete;
};
