#pragma once
// The hero's training ground. While the hero is in training it does not walk.
#include <cstdint>

class CTrainingGround {
public:
    CTrainingGround();
    ~CTrainingGround();
    CTrainingGround(const CTrainingGround&) = delete;
    CTrainingGround& operator=(const CTrainingGround&) = delete;

    bool IsInTraining() const { return m_bInTraining != 0; }
    // Out of training: the state of a new connection.
    void Reset();

private:
    std::uint8_t m_bInTraining = 0;
};
