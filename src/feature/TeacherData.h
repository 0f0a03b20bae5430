#pragma once
// The hero's teacher and student relations.
// One belongs to the hero for its whole life.

class CTeacherData {
public:
    CTeacherData();
    ~CTeacherData();
    CTeacherData(const CTeacherData&) = delete;
    CTeacherData& operator=(const CTeacherData&) = delete;
};
