#pragma once
// The grazing Phantlings (role kind 201) that follow the hero.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CGrazing {
public:
    CGrazing();
    ~CGrazing();
    CGrazing(const CGrazing&) = delete;
    CGrazing& operator=(const CGrazing&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
