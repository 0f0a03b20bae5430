// The hero's smaller feature records: tracked tasks (type 1134), the reserve
// refill answers (1314), brewing (1315) and away training (2036, 2060,
// 2061).
#include "feature/BrewData.h"
#include "feature/ChatMsgList.h"
#include "feature/TaskTrack.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

#include <cstdlib>

using namespace handlershared;

namespace {

// AWAY_LIST, AWAY_ANSWER and AWAY_GAIN are parameters of UICMD_AFK_SETTLE and tell the window
// which of the three records came in. AWAYACT_VALUE is an action of a received record and does not
// belong to that set.
constexpr int AWAY_LIST = 1;
constexpr int AWAY_ANSWER = 0;
constexpr int AWAY_GAIN = 3;
constexpr int AWAYACT_VALUE = 6;
// The owner's own record of the list, under a key no group uses.
constexpr std::uint32_t AWAY_OWN_KEY = 999;

constexpr std::uint32_t TEXT_BREW_DONE = 201010;
constexpr std::uint32_t TEXT_BREW_FAILED = 201009;

enum : int {
    TASKACT_UPDATE = 1,
    TASKACT_DELETE = 2,
    TASKACT_LIST = 3,
    TASKACT_STATES = 4,
};
enum : int {
    REFILLACT_LIFE = 4,
    REFILLACT_MANA = 5,
};
enum : int {
    BREWACT_LIST = 1,
    BREWACT_RECIPE = 2,
    BREWACT_SKILL_VALUE = 3,
    BREWACT_DONE = 5,
    BREWACT_FAILED = 6,
};

// Taken from CBrewData so that the array handed to SetRecipe has the length the brew data
// declares.
constexpr int RECIPE_NUMBERS = CBrewData::RECIPE_MASKS;
// A recipe mask is read from at most this many characters.
constexpr std::size_t RECIPE_NUMBER_CHARS = 99;

std::uint32_t ReadNumber(const CMsgBrew& msg, int nIndex, std::size_t nChars) {
    char szLine[LINE_SIZE];
    // The size includes the closing zero, hence nChars + 1, and is capped at the buffer: 99
    // characters ask for 100 bytes, or for LINE_SIZE if that is smaller.
    msg.GetString(nIndex, szLine, nChars + 1 < sizeof szLine ? nChars + 1 : sizeof szLine);
    // Reads decimal digits; a string that doesn't begin with a number yields 0.
    return static_cast<std::uint32_t>(std::strtoul(szLine, nullptr, 10));
}

void BrewList(const CMsgBrew& msg) {
    const int nMaterials = msg.GetMaterialCount();
    const int nProducts = msg.GetProductCount();
    // Checked before the lists are cleared, so a record whose counts don't fit its strings leaves
    // the old lists standing.
    if (nMaterials + nProducts != msg.GetStringCount())
        return;
    CBrewData& brew = g_objHero.GetBrewData();
    brew.ClearLists();
    // A zero string names nothing: AddMaterial and AddProduct leave it out.
    for (int i = 0; i < nMaterials + nProducts; ++i) {
        // Materials come first and products follow in the same run of strings: with 2 materials
        // and 3 products, strings 0 and 1 are materials, 2 to 4 products.
        const std::uint32_t id = ReadNumber(msg, i, LINE_SIZE - 1);
        if (i < nMaterials)
            brew.AddMaterial(id);
        else
            brew.AddProduct(id);
    }
    brew.SetStorePhantling(msg.GetId());
    PostCmdToMainWnd(UICMD_BREW_REFRESH, 0);
}

void BrewRecipe(const CMsgBrew& msg) {
    // A recipe needs exactly its full set of masks; with more or fewer strings the stored one is
    // kept.
    if (msg.GetStringCount() != RECIPE_NUMBERS)
        return;
    std::uint32_t masks[RECIPE_NUMBERS] = {};
    for (int i = 0; i < RECIPE_NUMBERS; ++i)
        masks[i] = ReadNumber(msg, i, RECIPE_NUMBER_CHARS);
    g_objHero.GetBrewData().SetRecipe(msg.GetId(), masks);
    PostCmdToMainWnd(UICMD_BREW_LIST, 0);
}

} // namespace

void HandleTaskTrack(const CMsgTaskTrack& msg) {
    CTaskTrack& track = g_objHero.GetTaskTrack();
    const int nAction = msg.GetAction();
    switch (nAction) {
    case TASKACT_UPDATE:
    case TASKACT_LIST:
    // All three actions carry the same task records. A list is merged like an update: nothing is
    // cleared first, so tasks missing from it stay tracked.
    case TASKACT_DELETE: {
        CMsgTaskTrack::TaskRecord record{};
        // GetRecord ends the loop by returning false; the record is filled anew on each round.
        for (int i = 0; msg.GetRecord(i, record); ++i) {
            if (nAction == TASKACT_DELETE)
                track.DelTask(CTaskTrack::TaskId(record));
            else
                track.UpdateTask(record);
        }
        // Asked once after the whole batch, so that the query sees all changes, and also when the
        // record held no task.
        track.QueryTaskStates();
        PostCmdToMainWnd(UICMD_TASK_PANEL_REFRESH, 0);
        break;
    }
    case TASKACT_STATES: {
        SMsgTaskTrackFlag entry{};
        // Entries without a task id or with a zero flag are skipped. This only adds done tasks; a
        // zero flag doesn't take one back.
        for (int i = 0; msg.GetFlag(i, entry); ++i)
            if (entry.idTask != 0 && entry.ucFlag != 0)
                track.AddDoneTask(entry.idTask);
        PostCmdToMainWnd(UICMD_TASK_PANEL_REFRESH, 0);
        break;
    }
    default:
        break;
    }
}

void HandleReserveRefill(const CMsgReserveRefill& msg) {
    const std::uint32_t dwAmount = msg.GetAmount();
    // A refill of nothing is not reported to the window.
    if (dwAmount == 0)
        return;
    if (msg.GetAction() == REFILLACT_LIFE)
        PostCmdToMainWnd(UICMD_RESERVE_REFILL_HP, static_cast<int>(dwAmount));
    else if (msg.GetAction() == REFILLACT_MANA)
        PostCmdToMainWnd(UICMD_RESERVE_REFILL_MP, static_cast<int>(dwAmount));
}

void HandleBrew(const CMsgBrew& msg) {
    switch (msg.GetAction()) {
    // List and recipe check their string counts themselves and post only when the record fits.
    case BREWACT_LIST:
        BrewList(msg);
        break;
    case BREWACT_RECIPE:
        BrewRecipe(msg);
        break;
    case BREWACT_SKILL_VALUE:
        g_objHero.GetBrewData().SetSkillValue(msg.GetValue());
        PostCmdToMainWnd(UICMD_BREW_MISSING, 0);
        break;
    case BREWACT_DONE:
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_BREW_DONE), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        break;
    case BREWACT_FAILED:
        g_objChatMsgList.AddMsg(CHero::DataSetText(TEXT_BREW_FAILED), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        // After a failure the list is asked for again under the record's id, while a success only
        // writes its line.
        g_objHero.GetBrewData().QueryList(msg.GetId());
        break;
    default:
        break;
    }
}

void HandleAwayTrainingList(const CMsgAwayTrainingList& msg) {
    // Records with another tag are dropped before any value is read or stored.
    if (msg.GetTag() != AWAYLIST_TAG)
        return;
    const std::uint32_t idOwner = msg.GetOwner();
    const int nCount = msg.GetValueCount();
    g_objHero.SetAwayTrainingValue(idOwner);
    // The owner's own entry takes values 2 and 0 and skips value 1. AWAY_OWN_KEY stands where the
    // groups below pass their first value.
    g_objHero.AddTrainingListEntry(idOwner, msg.GetValue(2), msg.GetValue(0), AWAY_OWN_KEY);
    // Groups of three from the fourth value: first, second, third.
    for (int k = 1; 3 * k + 1 < nCount; ++k)
        g_objHero.AddTrainingListEntry(idOwner, msg.GetValue(3 * k + 2), msg.GetValue(3 * k + 1),
                                       msg.GetValue(3 * k));
    PostCmdToMainWnd(UICMD_AFK_SETTLE, AWAY_LIST);
}

void HandleAwayTraining(const CMsgAwayTraining& msg) {
    if (msg.GetAction() != AWAYACT_VALUE)
        return;
    // Stores through the same setter as the list does with its owner, so the later record of the
    // two wins.
    g_objHero.SetAwayTrainingValue(msg.GetValue());
    PostCmdToMainWnd(UICMD_AFK_SETTLE, AWAY_ANSWER);
}

void HandleAwayTrainingGain(const CMsgAwayTrainingGain& msg) {
    // The value at 6 is both the settled and the blessed time; the one at 8
    // is the second time the settlement's text tells.
    const auto dwSettled = static_cast<std::uint32_t>(msg.GetValue6());
    g_objHero.SetAwayTrainingTimes(dwSettled, dwSettled);
    g_objHero.SetAwayTrainingSecond(static_cast<std::uint32_t>(msg.GetValue8()));
    // Id 0 stands for the hero himself; the Phantlings follow under their own ids.
    g_objHero.AddTrainingGain(0, msg.GetHeroExp());
    std::uint32_t idPhantling = 0;
    std::uint64_t u64Exp = 0;
    for (int i = 0; msg.GetEntry(i, idPhantling, u64Exp); ++i)
        g_objHero.AddTrainingGain(idPhantling, u64Exp);
    PostCmdToMainWnd(UICMD_AFK_SETTLE, AWAY_GAIN);
}
