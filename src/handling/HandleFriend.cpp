// The friend records (types 1019 and 2033) and the teacher record (type
// 1131): the hero's friend list with its requests and detail, and the
// hero's teacher and students.
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/SynData.h"
#include "feature/TeacherData.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgName.h"
#include "role/Hero.h"

#include <string_view>

using namespace handlershared;

namespace {

constexpr std::uint32_t TEXT_FRIEND_ONLINE = 201044;
constexpr std::uint32_t TEXT_FRIEND_AWAY = 201045;
// The name record that asks whether a friend answers (the server answers
// with its friend answer).
constexpr std::uint8_t NAMEACT_FRIEND_ASK = 103;

enum : int {
    FRIENDACT_REQUEST = 10,
    FRIENDACT_ONLINE = 13,
    FRIENDACT_AWAY = 14,
    FRIENDACT_REMOVED = 15,
    FRIENDACT_ADD = 16,
    FRIENDACT_ADD_FRONT = 17,
    FRIENDACT_ASK_ANSWER = 21,
};

enum : int {
    TEACHERACT_TEACHER = 1,
    TEACHERACT_STUDENTS = 2,
    TEACHERACT_ADD_STUDENT = 3,
    TEACHERACT_DEL_STUDENT = 4,
    TEACHERACT_APPLY = 5,
    TEACHERACT_LEFT = 7,
    TEACHERACT_INVITE = 8,
    TEACHERACT_STUDENT_ONLINE = 10,
    TEACHERACT_STUDENT_AWAY = 11,
    TEACHERACT_TEACHER_ONLINE = 12,
    TEACHERACT_TEACHER_AWAY = 13,
};

// A friend's coming or going, named in the chat when the friend is listed.
void FriendLine(std::uint32_t id, std::uint32_t idText) {
    // A role that isn't in the friend list has no stored name and gets no line.
    if (const SFriendInfo* pFriend = g_objHero.GetFriendList().GetFriend(id))
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, CHero::DataSetText(idText),
                                 pFriend->szName);
}

// "%s %u %u %u": the teacher's name ("#" for none), value, online flag and
// a third value.
void Teacher(const CMsgTeacher& msg) {
    CTeacherData& data = g_objHero.GetTeacherData();
    // The teacher comes as exactly one line; any other count leaves the stored teacher as it is.
    if (msg.GetStringCount() != 1)
        return;
    char szLine[LINE_SIZE];
    msg.GetString(0, szLine, sizeof szLine);
    char szName[32];
    std::uint32_t dw[3] = {};
    // The name is bounded by its buffer; the numbers need no size and pass 0.
    const synline::SField fields[] = {
        {'s', szName, sizeof szName}, {'u', &dw[0], 0}, {'u', &dw[1], 0}, {'u', &dw[2], 0}};
    // All four fields must be read before anything is stored, so a short line can't leave a
    // half-changed teacher.
    if (synline::Scan(szLine, fields, 4) < 4)
        return;
    // The string_view makes this a comparison of characters and not of pointers. The line "# 0 0
    // 0" thus stores an empty name with zeros, the same call that TEACHERACT_LEFT makes.
    data.SetTeacher(std::string_view(szName) == "#" ? "" : szName, dw[0], dw[1]);
    data.SetTeacherExtra(dw[2]);
    Post(UICMD_RELATION_LIST);
}

void Students(const CMsgTeacher& msg) {
    CTeacherData& data = g_objHero.GetTeacherData();
    // The id tells whose students are listed: the hero's own, or those of one of his students,
    // which are kept apart as sub-students.
    const bool bHero = msg.GetId() == g_objHero.GetID();
    // Lists of anyone else are dropped before the stored ones are cleared. A sub-student list
    // therefore needs its student to be known already.
    if (!bHero && !data.IsStudent(msg.GetId()))
        return;
    if (bHero) {
        // Each list replaces the old one, so it is cleared before the lines are added. Only the
        // hero's own list takes the record's value.
        data.SetListValue(msg.GetValue());
        data.ClearStudents();
    } else {
        data.ClearSubStudents();
    }
    ForEachLine(msg, [&](const char* line) {
        if (bHero)
            data.AddStudent(line);
        else
            data.AddSubStudent(line);
    });
    data.SortStudents();
    // The hero's own list and the view of a student's list are told by different commands.
    Post(bHero ? UICMD_RELATION_LIST : UICMD_RELATION_LIST_VIEW);
}

} // namespace

void HandleFriend(const CMsgFriend& msg) {
    CFriendList& friends = g_objHero.GetFriendList();
    const SMsgFriend rec = msg.GetRecord();
    // A friend's state changed: the list and the friend's card reread.
    auto refreshFriend = [] {
        Post(UICMD_FRIENDS_REFRESH);
        Post(UICMD_FRIEND_INFO);
    };
    // In each case the friend list is changed before the commands are posted, so the windows
    // reread the new state.
    switch (rec.ucAction) {
    case FRIENDACT_REQUEST:
        friends.SetPendingRequest(rec.idRole, rec.szName, rec.ucKind);
        Post(UICMD_FRIEND_REQUEST);
        break;
    case FRIENDACT_ONLINE:
        friends.SetOnline(rec.idRole, rec.dwValue);
        refreshFriend();
        // The line needs the friend still listed, which holds for coming and going.
        FriendLine(rec.idRole, TEXT_FRIEND_ONLINE);
        break;
    case FRIENDACT_AWAY:
        friends.SetOffline(rec.idRole);
        refreshFriend();
        FriendLine(rec.idRole, TEXT_FRIEND_AWAY);
        break;
    case FRIENDACT_REMOVED:
        // No chat line here: once the friend is removed, FriendLine would find no name.
        friends.RemoveFriend(rec.idRole);
        refreshFriend();
        break;
    case FRIENDACT_ADD:
    case FRIENDACT_ADD_FRONT:
        // Both actions carry the same fields; the last argument is true only for
        // FRIENDACT_ADD_FRONT.
        friends.AddFriend(rec.idRole, rec.dwValue, rec.ucFlag, rec.szName, rec.szText,
                          rec.ucAction == FRIENDACT_ADD_FRONT);
        Post(UICMD_FRIENDS_REFRESH);
        break;
    case FRIENDACT_ASK_ANSWER: {
        CMsgName answer;
        // The answer names no role: it carries "#" and is sent only when Create succeeded.
        if (answer.Create(NAMEACT_FRIEND_ASK, "#", 0))
            answer.Send();
        break;
    }
    default:
        break;
    }
}

void HandleFriendInfo(const CMsgFriendInfo& msg) {
    const SMsgFriendInfo rec = msg.GetRecord();
    // Only kind 0 is taken; other kinds change neither the list nor the card.
    if (rec.ucKind != 0)
        return;
    g_objHero.GetFriendList().OnFriendInfo(rec.idRole, rec.ucType, rec.dwValue, rec.dwValue2,
                                           rec.szName, rec.szText);
    Post(UICMD_FRIEND_INFO);
}

void HandleTeacher(const CMsgTeacher& msg) {
    // The cases that change the teacher or the hero's students end with UICMD_RELATION_LIST, so
    // the window rereads the data. Apply and invite only hand the id to the teacher data and post
    // nothing here.
    CTeacherData& data = g_objHero.GetTeacherData();
    char szLine[LINE_SIZE];
    switch (msg.GetAction()) {
    case TEACHERACT_TEACHER:
        Teacher(msg);
        break;
    case TEACHERACT_STUDENTS:
        Students(msg);
        break;
    case TEACHERACT_ADD_STUDENT:
        if (msg.GetStringCount() != 1)
            break;
        msg.GetString(0, szLine, sizeof szLine);
        // The line goes in unparsed, just as Students does it for a whole list, so both must keep
        // the same format.
        data.AddStudent(szLine);
        // Adding, deleting and a change of the online state are each followed by a sort before the
        // window is told.
        data.SortStudents();
        Post(UICMD_RELATION_LIST);
        break;
    case TEACHERACT_DEL_STUDENT:
        data.DelStudent(msg.GetId());
        data.SortStudents();
        Post(UICMD_RELATION_LIST);
        break;
    case TEACHERACT_APPLY:
        data.OnStudentApply(msg.GetId());
        break;
    case TEACHERACT_LEFT:
        // An empty name with zeros means no teacher.
        data.SetTeacher("", 0, 0);
        Post(UICMD_RELATION_LIST);
        break;
    case TEACHERACT_INVITE:
        data.OnStudentInvite(msg.GetId());
        break;
    case TEACHERACT_STUDENT_ONLINE:
    case TEACHERACT_STUDENT_AWAY:
        // Two actions share this case, so that sorting and posting stand only once.
        if (msg.GetAction() == TEACHERACT_STUDENT_ONLINE)
            data.SetStudentOnline(msg.GetId());
        else
            data.SetStudentAway(msg.GetId());
        data.SortStudents();
        Post(UICMD_RELATION_LIST);
        break;
    case TEACHERACT_TEACHER_ONLINE:
    case TEACHERACT_TEACHER_AWAY:
        data.SetTeacherOnline(msg.GetAction() == TEACHERACT_TEACHER_ONLINE ? 1 : 0);
        Post(UICMD_RELATION_LIST);
        break;
    default:
        break;
    }
}
