/*
 * Holds the hero's teacher, students and a second student list, and sends the teacher requests.
 * The requests share one sending helper and change nothing stored here; the lists and teacher
 * fields change through the Set, Add, Del and Clear methods. Lines for both lists go through one
 * parser, while lookups by id or name search the first list only.
 */
#include "feature/TeacherData.h"

#include "feature/SynData.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgTeacher.h"

#include <algorithm>
#include <cstring>

namespace {

enum : int {
    TEACHERACT_QUERY = 1,
    TEACHERACT_STUDENTS = 2,
    TEACHERACT_EXPEL = 4,
    TEACHERACT_APPLY = 5,
    TEACHERACT_ANSWER_APPLY = 6,
    TEACHERACT_LEAVE = 7,
    TEACHERACT_INVITE = 8,
    TEACHERACT_ANSWER_INVITE = 9,
};

// A record that Create refuses is dropped silently, so callers cannot tell whether a request left.
// dwValue carries the yes or no of the two answers.
void SendTeacher(int nAction, std::uint32_t id, std::uint32_t dwValue = 0) {
    CMsgTeacher msg;
    if (msg.Create(nAction, id, dwValue))
        msg.Send();
}

// All four fields must be read; the last is parsed only to prove the line complete. On false the
// caller must not use out.
bool ReadStudent(const char* pszLine, SStudent& out) {
    std::uint32_t dwUnused = 0;
    const synline::SField fields[] = {{'s', out.szName, sizeof out.szName},
                                      {'u', &out.id, 0},
                                      {'u', &out.dwOnline, 0},
                                      {'u', &dwUnused, 0}};
    return pszLine != nullptr && synline::Scan(pszLine, fields, 4) == 4;
}

} // namespace

CTeacherData::CTeacherData() = default;

CTeacherData::~CTeacherData() = default;

void CTeacherData::Reset() {
    m_idRequester = 0;
    m_dwListValue = 0;
    m_dwTeacherExtra = 0;
    m_vecStudent.clear();
    m_vecSubStudent.clear();
    m_szTeacher[0] = '\0';
    m_dwTeacherValue = 0;
    m_dwTeacherOnline = 0;
}

void CTeacherData::QueryTeacher() {
    SendTeacher(TEACHERACT_QUERY, 0);
}

void CTeacherData::QueryStudents(std::uint32_t idHero) {
    SendTeacher(TEACHERACT_STUDENTS, idHero);
}

void CTeacherData::QueryStudentsByName(const char* pszName) {
    if (const SStudent* pStudent = FindStudentByName(pszName))
        SendTeacher(TEACHERACT_STUDENTS, pStudent->id);
}

void CTeacherData::ExpelStudent(std::uint32_t id) {
    SendTeacher(TEACHERACT_EXPEL, id);
}

void CTeacherData::ApplyAsStudent(std::uint32_t id) {
    SendTeacher(TEACHERACT_APPLY, id);
}

void CTeacherData::AnswerStudentApply(std::uint32_t id, bool bAccept) {
    SendTeacher(TEACHERACT_ANSWER_APPLY, id, bAccept ? 1 : 0);
}

void CTeacherData::LeaveTeacher() {
    SendTeacher(TEACHERACT_LEAVE, 0);
}

void CTeacherData::InviteStudent(std::uint32_t id) {
    SendTeacher(TEACHERACT_INVITE, id);
}

void CTeacherData::AnswerStudentInvite(std::uint32_t id, bool bAccept) {
    SendTeacher(TEACHERACT_ANSWER_INVITE, id, bAccept ? 1 : 0);
}

void CTeacherData::SetTeacher(const char* pszName, std::uint32_t dwValue, std::uint32_t dwOnline) {
    synline::CopyBounded(m_szTeacher, sizeof m_szTeacher, pszName);
    m_dwTeacherValue = dwValue;
    m_dwTeacherOnline = dwOnline;
}

bool CTeacherData::AddStudent(const char* pszLine) {
    SStudent student;
    // The parse comes first, so a bad line never reaches the room check. Nothing looks for an id
    // already listed: the same line twice gives two records.
    if (!ReadStudent(pszLine, student) || !ListHasRoom(m_vecStudent.size(), "student list"))
        return false;
    m_vecStudent.push_back(student);
    return true;
}

bool CTeacherData::AddSubStudent(const char* pszLine) {
    SStudent student;
    if (!ReadStudent(pszLine, student) ||
        !ListHasRoom(m_vecSubStudent.size(), "second student list"))
        return false;
    m_vecSubStudent.push_back(student);
    return true;
}

void CTeacherData::DelStudent(std::uint32_t id) {
    auto it = std::find_if(m_vecStudent.begin(), m_vecStudent.end(),
                           [id](const SStudent& s) { return s.id == id; });
    if (it != m_vecStudent.end())
        m_vecStudent.erase(it);
}

// Stops at the first record with that id and leaves the order alone; SortStudents must run
// afterwards to bring the student forward.
void CTeacherData::SetStudentOnline(std::uint32_t id) {
    for (SStudent& s : m_vecStudent) {
        if (s.id == id) {
            s.dwOnline = 1;
            return;
        }
    }
}

void CTeacherData::SetStudentAway(std::uint32_t id) {
    for (SStudent& s : m_vecStudent) {
        if (s.id == id) {
            s.dwOnline = 0;
            return;
        }
    }
}

void CTeacherData::SortStudents() {
    // Flags 0, 1, 0, 1 for four students put the second and fourth first, then the first and
    // third. A pointer from FindStudentByName may then show another student.
    std::stable_partition(m_vecStudent.begin(), m_vecStudent.end(),
                          [](const SStudent& s) { return s.dwOnline != 0; });
}

bool CTeacherData::IsStudent(std::uint32_t id) const {
    return std::any_of(m_vecStudent.begin(), m_vecStudent.end(),
                       [id](const SStudent& s) { return s.id == id; });
}

// Compares bytes exactly. The pointer leads into the vector, so use it before the list is next
// added to, erased from, cleared or sorted.
const SStudent* CTeacherData::FindStudentByName(const char* pszName) const {
    if (pszName == nullptr || pszName[0] == '\0')
        return nullptr;
    for (const SStudent& s : m_vecStudent)
        if (std::strcmp(s.szName, pszName) == 0)
            return &s;
    return nullptr;
}

int CTeacherData::GetStudentLimit() const {
    constexpr int kPerTier = 5;
    constexpr std::uint32_t kLastTier = 2;
    // The range test runs on the unsigned value before the cast, so a huge value never reaches the
    // product: 2 gives 5 * 3 = 15, 3 gives -1.
    return m_dwTeacherExtra <= kLastTier ? kPerTier * static_cast<int>(m_dwTeacherExtra + 1) : -1;
}

void CTeacherData::OnStudentApply(std::uint32_t id) {
    if (id == 0)
        return;
    // Stored before the command is posted, so its handler can read GetRequester. Invitations use
    // the same field, and the later request replaces the earlier.
    m_idRequester = id;
    PostCmdToMainWnd(UICMD_TEACHER_ASK, static_cast<int>(id));
}

void CTeacherData::OnStudentInvite(std::uint32_t id) {
    if (id == 0)
        return;
    m_idRequester = id;
    PostCmdToMainWnd(UICMD_STUDENT_ASK, static_cast<int>(id));
}
