#pragma once
// The hero's teacher and student relations: the teacher, the students (online
// ones first), the students of the student last asked for, and the role
// that last asked to be a student or invited the hero to be one.
// One belongs to the hero for its whole life.
#include <cstdint>
#include <vector>

struct SStudent {
    char szName[32] = {};
    std::uint32_t id = 0;
    std::uint32_t dwOnline = 0;
};

class CTeacherData {
public:
    CTeacherData();
    ~CTeacherData();
    CTeacherData(const CTeacherData&) = delete;
    CTeacherData& operator=(const CTeacherData&) = delete;

    // Everything emptied: the state of a new connection.
    void Reset();

    // Requests (teacher records).
    void QueryTeacher();
    void QueryStudents(std::uint32_t idHero);
    // Nothing for an empty name or one that is not a student.
    void QueryStudentsByName(const char* pszName);
    void ExpelStudent(std::uint32_t id);
    void ApplyAsStudent(std::uint32_t id);
    void AnswerStudentApply(std::uint32_t id, bool bAccept);
    void LeaveTeacher();
    void InviteStudent(std::uint32_t id);
    void AnswerStudentInvite(std::uint32_t id, bool bAccept);

    // The name is cut at a whole character to 31 bytes.
    void SetTeacher(const char* pszName, std::uint32_t dwValue, std::uint32_t dwOnline);
    const char* GetTeacherName() const { return m_szTeacher; }
    std::uint32_t GetTeacherValue() const { return m_dwTeacherValue; }
    std::uint32_t GetTeacherOnline() const { return m_dwTeacherOnline; }
    void SetTeacherOnline(std::uint32_t dw) { m_dwTeacherOnline = dw; }
    void SetTeacherExtra(std::uint32_t dw) { m_dwTeacherExtra = dw; }
    std::uint32_t GetTeacherExtra() const { return m_dwTeacherExtra; }
    // The blessing value the hero's own student list carries.
    void SetListValue(std::uint32_t dw) { m_dwListValue = dw; }
    std::uint32_t GetListValue() const { return m_dwListValue; }

    // A line "%s %u %u %u" (name, id, online, a number not kept); a line
    // without all four adds nothing. False when nothing was added.
    bool AddStudent(const char* pszLine);
    bool AddSubStudent(const char* pszLine);
    void ClearStudents() { m_vecStudent.clear(); }
    void ClearSubStudents() { m_vecSubStudent.clear(); }
    void DelStudent(std::uint32_t id);
    void SetStudentOnline(std::uint32_t id);
    void SetStudentAway(std::uint32_t id);
    // The students (not the sub-students), online ones first, each group in
    // its previous order.
    void SortStudents();
    bool IsStudent(std::uint32_t id) const;
    const SStudent* FindStudentByName(const char* pszName) const;
    // By a student's whole name; false, 0 and 0 for an empty name or one
    // that is no student.
    bool IsStudentName(const char* pszName) const { return FindStudentByName(pszName) != nullptr; }
    std::uint32_t GetStudentFlagByName(const char* pszName) const {
        const SStudent* p = FindStudentByName(pszName);
        return p != nullptr ? p->dwOnline : 0;
    }
    std::uint32_t GetStudentIdByName(const char* pszName) const {
        const SStudent* p = FindStudentByName(pszName);
        return p != nullptr ? p->id : 0;
    }
    // How many students the hero may teach comes from the master line's
    // third number (its extra value): tier 0 five, 1 ten, 2 fifteen, any
    // other no limit (-1).
    int GetStudentLimit() const;
    const std::vector<SStudent>& GetStudents() const { return m_vecStudent; }
    const std::vector<SStudent>& GetSubStudents() const { return m_vecSubStudent; }

    // A role asked to be the hero's student (UI 1319) or invited the hero
    // to be its student (UI 1320); id 0 does nothing.
    void OnStudentApply(std::uint32_t id);
    void OnStudentInvite(std::uint32_t id);
    std::uint32_t GetRequester() const { return m_idRequester; }

private:
    std::uint32_t m_idRequester = 0;
    std::uint32_t m_dwListValue = 0;
    std::uint32_t m_dwTeacherExtra = 0;
    std::vector<SStudent> m_vecStudent;
    std::vector<SStudent> m_vecSubStudent;
    char m_szTeacher[32] = {};
    std::uint32_t m_dwTeacherValue = 0;
    std::uint32_t m_dwTeacherOnline = 0;
};
