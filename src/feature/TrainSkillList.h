#pragma once
// The hero's training skill lists.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CTrainSkillList {
public:
    CTrainSkillList();
    ~CTrainSkillList();
    CTrainSkillList(const CTrainSkillList&) = delete;
    CTrainSkillList& operator=(const CTrainSkillList&) = delete;

    // Back to the state of a new connection.
    void Clear();
};
