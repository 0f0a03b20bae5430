#pragma once
// The player-to-player trade in progress.
// One belongs to the hero for its whole life.

class CTrade {
public:
    CTrade();
    ~CTrade();
    CTrade(const CTrade&) = delete;
    CTrade& operator=(const CTrade&) = delete;
};
