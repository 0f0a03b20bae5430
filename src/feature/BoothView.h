#pragma once
// A booth the hero looks at (another player's, or the long-term booth list).
// One belongs to the hero for its whole life.

class CBoothView {
public:
    CBoothView();
    ~CBoothView();
    CBoothView(const CBoothView&) = delete;
    CBoothView& operator=(const CBoothView&) = delete;
};
