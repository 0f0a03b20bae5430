// The hero's training and crafting records: the training ground (type
// 2085), the herbal furnace (2086) and the pending list (2078).
#include "feature/SynData.h"
#include "feature/TrainingGround.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

#include <string>
#include <vector>

namespace {

// A member's name word is kept to 124 bytes.
constexpr std::size_t TRAINING_NAME_SIZE = 125;
// A furnace line is kept to 49 bytes.
constexpr std::size_t FURNACE_TEXT_SIZE = 50;

// Only the first string counts here: five numbers, handed to the ground with the record's second
// value. A line that yields fewer than five is dropped whole, so OnSettle never sees an array
// filled only in part.
void TrainingSettle(const CMsgTrainingGround& msg) {
    char szLine[LINE_SIZE];
    msg.GetString(0, szLine, sizeof szLine);
    std::uint32_t dw[5] = {};
    const synline::SField fields[] = {
        {'u', &dw[0], 0}, {'u', &dw[1], 0}, {'u', &dw[2], 0}, {'u', &dw[3], 0}, {'u', &dw[4], 0}};
    if (synline::Scan(szLine, fields, 5) < 5)
        return;
    g_objHero.GetTrainingGround().OnSettle(dw, msg.GetSecond());
}

void TrainingMembers(const CMsgTrainingGround& msg) {
    // An empty ground sends no lines: the list empties all the same.
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    ground.ClearMembers();
    ForEachLine(msg, [&](const char* szLine) {
        std::uint32_t id = 0;
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        char szName[TRAINING_NAME_SIZE];
        // The line's order is id, name, a, b, but AddMember takes b ahead of a. The words 7, Abc,
        // 3, 9 therefore become AddMember(7, "Abc", 9, 3).
        const synline::SField fields[] = {
            {'u', &id, 0}, {'s', szName, sizeof szName}, {'u', &a, 0}, {'u', &b, 0}};
        // A line short of its four words is skipped alone; the lines after it are still read.
        if (synline::Scan(szLine, fields, 4) == 4)
            ground.AddMember(id, szName, b, a);
    });
    // This is the total the record states, not a count of the members added, so skipped lines do
    // not lower it.
    ground.SetValue(static_cast<std::uint32_t>(msg.GetTotal()));
}

} // namespace

// Entering passes the record's fields straight on, while the other two actions parse its strings.
// An action not listed changes nothing.
void HandleTrainingGround(const CMsgTrainingGround& msg) {
    switch (msg.GetAction()) {
    case TRAININGGROUND_ENTER:
        g_objHero.GetTrainingGround().OnEnter(msg.GetGround(), msg.GetSecond(), msg.GetResult());
        break;
    case TRAININGGROUND_SETTLE:
        TrainingSettle(msg);
        break;
    case TRAININGGROUND_MEMBERS:
        TrainingMembers(msg);
        break;
    default:
        break;
    }
}

void HandleFurnace(const CMsgFurnace& msg) {
    char szLine[LINE_SIZE];
    switch (msg.GetAction()) {
    case FURNACE_LINES: {
        std::vector<std::string> lines;
        handlershared::ForEachLine(msg, [&](const char* line) {
            char szText[FURNACE_TEXT_SIZE];
            synline::CopyBounded(szText, sizeof szText, line);
            lines.emplace_back(szText);
        });
        // The texts are set before the command is posted, so a window that reads them on the
        // command finds the new ones. A record without strings hands over an empty list.
        g_objHero.SetFurnaceTexts(lines);
        PostCmdToMainWnd(UICMD_FURNACE_STATE, static_cast<int>(msg.GetValue()));
        break;
    }
    case FURNACE_ANSWER:
        PostCmdToMainWnd(UICMD_FURNACE_DONE, 0);
        break;
    case FURNACE_RESULT: {
        msg.GetString(0, szLine, sizeof szLine);
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        const synline::SField fields[] = {{'u', &a, 0}, {'u', &b, 0}};
        // What does not parse counts as 0.
        synline::Scan(szLine, fields, 2);
        // Both numbers travel in one argument: a = 3 and b = 2 give 23. They can be told apart
        // again only while a stays below 10.
        PostCmdToMainWnd(UICMD_FURNACE_REFRESH, static_cast<int>(a + 10 * b));
        break;
    }
    default:
        break;
    }
}

void HandlePendingList(const CMsgPendingList& msg) {
    // The sub-type is checked before the list is cleared, so a record of another sub-type leaves
    // the hero's list as it was.
    if (msg.GetSubType() != PENDINGLIST_FILL)
        return;
    g_objHero.ClearPendingList();
    const int nCount = msg.GetEntryCount();
    for (int i = 0; i < nCount; ++i) {
        CMsgPendingList::Entry entry;
        // The first entry that cannot be read ends the filling; those already added stay in the
        // list.
        if (!msg.GetEntry(i, entry))
            break;
        g_objHero.AddBattlePhantling(entry);
    }
}
