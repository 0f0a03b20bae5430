#pragma once
// The quests the hero tracks.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CTaskTrack {
public:
    CTaskTrack();
    ~CTaskTrack();
    CTaskTrack(const CTaskTrack&) = delete;
    CTaskTrack& operator=(const CTaskTrack&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
