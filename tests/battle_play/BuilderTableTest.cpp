// Every builder that appends one command of its own shape: the code and the
// values each puts where, and that a missing fighter, second fighter or name
// appends nothing.
#include "BattleFixture.h"

#include "battle/BattleCommandSequence.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace playtest;

// The command's fields that differ from a new command's, in record order.
std::string Describe(const BattleCommandInfo& c) {
    // A freshly built command is the baseline, so Describe holds no defaults of its own. If a
    // default changes in BattleCommandInfo, fields equal to the new default drop out of the text
    // and the rows below change with them.
    const BattleCommandInfo d;
    // The code is printed even when it equals a new command's, so the text of a command is never
    // empty. DescribeAll relies on that.
    std::string s = "c" + std::to_string(c.nCommand);
    // A field that differs from a new command's, as its key and value.
    auto field = [&](const char* pszKey, auto BattleCommandInfo::*pField) {
        // pField is a pointer to member, which lets one generic lambda read the same field from
        // both commands whatever its integer type. A builder that writes the default value on
        // purpose looks the same here as one that leaves the field alone.
        if (c.*pField != d.*pField) {
            s += ' ';
            s += pszKey;
            // The cast brings fields of different integer types to one overload of to_string. A
            // signed field keeps its sign, so a life change of -30 prints as "life-30".
            s += std::to_string(static_cast<long long>(c.*pField));
        }
    };
    using I = BattleCommandInfo;
    // The order of these calls is the order of the keys in each row's expected text. Moving one
    // breaks every row that prints it together with a neighbour it has passed.
    field("d", &I::nDelay);
    // Id and type print as a pair when either differs, because together they name a fighter: id 41
    // of type 4 gives " F41:4". A builder that sets just one of the two therefore still shows up,
    // with the default in the other place.
    if (c.idFighter != d.idFighter || c.nFighterType != d.nFighterType)
        s += " F" + std::to_string(c.idFighter) + ":" + std::to_string(c.nFighterType);
    // The second fighter follows the same rule. AddStrike prints " T42:1" when it is given one and
    // nothing here when it is given null.
    if (c.idTarget != d.idTarget || c.nTargetType != d.nTargetType)
        s += " T" + std::to_string(c.idTarget) + ":" + std::to_string(c.nTargetType);
    // The three extra values have separate keys because a builder need not store them in argument
    // order. AddStrike takes 7, 8, 9 and gives "xa8 xb7 xc9", so the first two land crosswise.
    field("xa", &I::nExtraA);
    field("xb", &I::nExtraB);
    field("xc", &I::nExtraC);
    field("st", &I::nState);
    // No row expects this key, so a builder that begins to set bFlagEx fails its row. The 'fx' in
    // quotes that many rows print is the name passed in, not this flag.
    field("fx", &I::bFlagEx);
    // The position is compared as a whole and both coordinates are printed, so a change in x alone
    // still shows y. The table's point has a negative y to prove that the sign survives: "
    // @300,-40".
    if (c.posTarget != d.posTarget)
        s += " @" + std::to_string(c.posTarget.x) + "," + std::to_string(c.posTarget.y);
    // Direction 0 differs from a new command's direction, which is why AddCommandLock and
    // AddTransform print "dir0". A builder that stops writing 0 there loses the key and fails.
    field("dir", &I::nDir);
    field("f", &I::bFlag);
    // The equals sign belongs to the key because the key ends in a digit. Without it a value of 14
    // would read "p114".
    field("p1=", &I::nParam1);
    field("p2=", &I::nParam2);
    // The value is printed with %g, which drops trailing zeros. The rows pass 1.5f, a number that
    // binary floating point holds exactly, so the text is "v1.5" with no rounding noise.
    if (c.dValue != d.dValue) {
        char sz[32];
        // %g gives at most six significant digits here, so even a value with a sign and a
        // three-digit exponent fits well inside the 32 bytes.
        std::snprintf(sz, sizeof sz, " v%g", c.dValue);
        s += sz;
    }
    // AddHitPose and AddHurt put the life change here, but AddLifeState puts the same -30 into
    // nParam2, so its row reads "p2=-30" and has no "life" key.
    field("life", &I::nLifeChange);
    // Of all the rows only AddMove expects this key: its arguments 12, 13, 14 come out as p2=12,
    // view13 and p1=14.
    field("view", &I::nViewMode);
    field("num", &I::bShowNumber);
    // The quotes mark where the name begins and ends, so a stray space or an altered name shows in
    // the failure text.
    if (c.strName != d.strName)
        s += " '" + c.strName + "'";
    return s;
}

// Joins the commands of a sequence in the order they were appended. An empty sequence gives an
// empty string, and a builder that appends two commands gives "c... | c...", which matches no row,
// so the table also proves that each call appends exactly one.
std::string DescribeAll(const CBattleCommandSequence& seq) {
    std::string s;
    // An empty s means that this is the first command, since Describe returns at least "c" and a
    // number. The separator thus stands between commands and not in front of them.
    for (const BattleCommandInfo& c : seq.m_setBattleCommandInfo)
        s += (s.empty() ? "" : " | ") + Describe(c);
    return s;
}

using Build = std::function<void(CBattleCommandSequence&, CFighter*, CFighter*, const char*)>;

// One row is one builder call with its other arguments fixed. The call takes both fighters and the
// name even where it ignores them, so the loop can run any row again with one of them missing.
struct Row {
    // Used only as a label in failure messages. That is why two rows may cover one builder, such
    // as "AddStrike" and "AddStrike alone".
    const char* pszBuilder;
    Build build;
    // Must match the output of DescribeAll character for character, keys in the order that
    // Describe appends them.
    const char* pszExpected;
    // What the builder refuses: a null fighter, a null second fighter, a
    // null name, an empty name (each then appends nothing).
    bool bNeedsFighter;
    // False makes no claim; the loop just skips the check. AddStrike is false because it accepts a
    // null second fighter, as its "alone" row shows.
    bool bNeedsSecond;
    // Covers a null name only. AddSound and AddDelEffect leave it false, so what they do with null
    // is not tested here.
    bool bNeedsName;
    // Kept apart from bNeedsName because null and "" are different inputs. The camera path rows
    // claim a refusal for null and say nothing about the empty name.
    bool bNeedsText;
};

using S = CBattleCommandSequence;
using F = CFighter*;
using N = const char*;

// Adds nothing to the fixture; it gives this test a suite name of its own.
class BuilderTableTest : public BattleFixture {};

// The arguments within a row are mostly different numbers, so two swapped fields change the text.
// The delay is 11 wherever a builder takes one; rows without "d11", such as AddResetView, call a
// builder that is given no delay.
TEST_F(BuilderTableTest, EachBuilderPutsItsValuesInItsFields) {
    // Type 4, id 41, camp 2. Its position appears as "@50,60" in rows whose builder takes the
    // place from the fighter, such as AddMoveHome and AddHitPose.
    CFighter* f = Fighter(4, 41, 2, {50, 60});
    f->SetDir(3);
    // The home direction differs from the current one so that a row tells which of them a builder
    // reads. AddRunBack and AddHurt give dir3, the current one, while AddRevive gives dir5, the
    // home one.
    f->SetHomeDir(5);
    // Differs from f in id, type, camp and position, so a builder that mixes up its two fighters
    // cannot produce the expected text.
    CFighter* g = Fighter(1, 42, 1, {70, 80});
    const POINT at{300, -40};
    // The lambdas copy this pointer, not the point, so the point must live until the last row has
    // run.
    const POINT* pAt = &at;

    // clang-format off
    const Row rows[] = {
        {"AddEscape", [](S& s, F p, F, N) { s.AddEscape(p, 7, 11); },
         "c23 d11 F41:4 p2=7", true, false, false, false},
        {"AddMove", [pAt](S& s, F p, F, N) { s.AddMove(p, pAt, 6, 11, 12, 13, 14, TRUE); },
         "c1 d11 F41:4 @300,-40 dir6 f1 p1=14 p2=12 view13", true, false, false, false},
        {"AddStep", [pAt](S& s, F p, F, N) { s.AddStep(p, pAt, 11); },
         "c2 d11 F41:4 @300,-40", true, false, false, false},
        {"AddResetView", [](S& s, F p, F, N) { s.AddResetView(p); },
         "c3 F41:4", true, false, false, false},
        {"AddWalk", [pAt](S& s, F p, F, N) { s.AddWalk(p, pAt, 6, 11, 12, 14); },
         "c6 d11 F41:4 @300,-40 dir6 p1=14 p2=12", true, false, false, false},
        {"AddWalkSimple", [pAt](S& s, F p, F, N) { s.AddWalkSimple(p, pAt, 6, 11, 14); },
         "c6 d11 F41:4 @300,-40 dir6 p1=14 p2=1", true, false, false, false},
        {"AddSlide", [pAt](S& s, F p, F, N) { s.AddSlide(9, p, pAt, 6, 11, 12, 14); },
         "c92 d11 F41:4 xc9 @300,-40 dir6 p1=14 p2=12", true, false, false, false},
        {"AddRevive", [](S& s, F p, F, N) { s.AddRevive(p, TRUE, 11); },
         "c29 d11 F41:4 @50,60 dir5 f1 p1=128", true, false, false, false},
        {"AddShake", [](S& s, F p, F, N) { s.AddShake(p, 6, 7, 11); },
         "c9 d11 F41:4 dir6 p1=7", true, false, false, false},
        {"AddStopShake", [](S& s, F p, F, N) { s.AddStopShake(p); },
         "c10 F41:4", true, false, false, false},
        {"AddDim", [](S& s, F p, F, N) { s.AddDim(p); },
         "c11 F41:4", true, false, false, false},
        {"AddRunBack", [pAt](S& s, F p, F, N) { s.AddRunBack(p, pAt, 11); },
         "c5 d11 F41:4 @300,-40 dir3", true, false, false, false},
        {"AddActivity", [](S& s, F p, F, N) { s.AddActivity(p, 3, 11); },
         "c24 d11 F41:4 p2=3", true, false, false, false},
        {"AddMoveMotion", [pAt](S& s, F p, F, N) { s.AddMoveMotion(p, pAt, 12, 11); },
         "c75 d11 F41:4 @300,-40 p2=12", true, false, false, false},
        {"AddMoveMotionEx", [pAt](S& s, F p, F, N) { s.AddMoveMotionEx(p, pAt, 12, 750, 11); },
         "c75 d11 F41:4 @300,-40 p1=750 p2=12", true, false, false, false},
        {"AddMoveHome", [](S& s, F p, F, N) { s.AddMoveHome(p, 12, 11); },
         "c76 d11 F41:4 @50,60 p2=12", true, false, false, false},
        {"AddMoveHomeEx", [](S& s, F p, F, N) { s.AddMoveHomeEx(p, 12, 752, 11); },
         "c76 d11 F41:4 @50,60 p1=752 p2=12", true, false, false, false},
        {"AddStrike", [](S& s, F p, F q, N) { s.AddStrike(p, 6, q, 7, 8, 9, 11); },
         "c16 d11 F41:4 T42:1 xa8 xb7 xc9 dir6", true, false, false, false},
        {"AddStrike alone", [](S& s, F p, F, N) { s.AddStrike(p, 6, nullptr, 7, 8, 9, 11); },
         "c16 d11 F41:4 xa8 xb7 xc9 dir6", true, false, false, false},
        {"AddWaitPose", [](S& s, F p, F, N) { s.AddWaitPose(p, 11); },
         "c73 d11 F41:4", true, false, false, false},
        {"AddHitPose", [](S& s, F p, F, N n) { s.AddHitPose(p, -30, 11, 1, n); },
         "c83 d11 F41:4 @50,60 dir3 p1=4 life-30 num1 'fx'", true, false, false, false},
        {"AddLifeState", [](S& s, F p, F, N n) { s.AddLifeState(p, 1, -30, 9, 11, n, 1); },
         "c30 d11 F41:4 st9 dir3 p1=1 p2=-30 num1 'fx'", true, false, false, false},
        {"AddHurt knock-back", [](S& s, F p, F, N n) { s.AddHurt(p, -30, 11, n, 1, TRUE, 2, TRUE); },
         "c17 d11 F41:4 dir3 f1 p1=4 p2=2 life-30 num1 'fx'", true, false, false, false},
        {"AddHurt", [](S& s, F p, F, N n) { s.AddHurt(p, -30, 11, n, 1, FALSE, 2, FALSE); },
         "c18 d11 F41:4 dir3 p1=4 p2=2 life-30 num1 'fx'", true, false, false, false},
        {"AddStatusChange", [](S& s, F p, F, N) { s.AddStatusChange(p, 300027, 1); },
         "c28 F41:4 p1=300027 p2=1", true, false, false, false},
        {"AddLook", [](S& s, F p, F, N) { s.AddLook(p, 20000123, 11); },
         "c31 d11 F41:4 p1=20000123", true, false, false, false},
        {"AddWait", [](S& s, F p, F, N) { s.AddWait(p, 11); },
         "c32 d11 F41:4", true, false, false, false},
        {"AddPlace", [pAt](S& s, F p, F, N) { s.AddPlace(p, pAt, 6, 1.5f, 11); },
         "c33 d11 F41:4 @300,-40 dir6 v1.5", true, false, false, false},
        {"AddMarkValue", [](S& s, F p, F, N) { s.AddMarkValue(p, 7, 11); },
         "c77 d11 F41:4 p1=7", true, false, false, false},
        {"AddCameraPath", [](S& s, F, F, N n) { s.AddCameraPath(n, 11); },
         "c108 d11 'fx'", false, false, true, false},
        {"AddCameraPathOn", [](S& s, F p, F, N n) { s.AddCameraPathOn(n, p, 11); },
         "c109 d11 F41:4 'fx'", true, false, true, false},
        {"AddCameraPathAround", [](S& s, F p, F, N n) { s.AddCameraPathAround(n, p, 11); },
         "c111 d11 F41:4 'fx'", true, false, true, false},
        {"AddCameraPathAt", [pAt](S& s, F, F, N n) { s.AddCameraPathAt(n, pAt, 11); },
         "c110 d11 @300,-40 'fx'", false, false, true, false},
        {"AddDelEffect", [](S& s, F p, F, N n) { s.AddDelEffect(p, n, 11); },
         "c45 d11 F41:4 'fx'", true, false, false, false},
        {"AddSound", [](S& s, F p, F, N n) { s.AddSound(p, n, 11); },
         "c35 d11 F41:4 'fx'", true, false, false, false},
        {"AddMotion", [](S& s, F p, F, N) { s.AddMotion(p, 330, 7, 6, 11); },
         "c26 d11 F41:4 dir6 p1=7 p2=330", true, false, false, false},
        {"AddMagic", [](S& s, F p, F q, N n) { s.AddMagic(p, q, -30, 9, n, 1002, 11, 40, TRUE); },
         "c50 d11 F41:4 T42:1 st9 f1 p1=1002 p2=40 life-30 'fx'", true, true, false, false},
        {"AddViewEffect", [](S& s, F p, F, N n) { s.AddViewEffect(p, n, 11); },
         "c46 d11 F41:4 'fx'", true, false, true, true},
        {"AddDelViewEffect", [](S& s, F p, F, N n) { s.AddDelViewEffect(p, n, 11); },
         "c47 d11 F41:4 'fx'", true, false, false, false},
        {"AddMapEffect", [pAt](S& s, F, F, N n) { s.AddMapEffect(pAt, n, 1.5f, 11); },
         "c40 d11 @300,-40 v1.5 'fx'", false, false, true, true},
        {"AddTimedEffect", [pAt](S& s, F, F, N n) { s.AddTimedEffect(pAt, n, 1.5f, 11); },
         "c42 d11 @300,-40 v1.5 'fx'", false, false, true, true},
        {"AddDelTimedEffect", [pAt](S& s, F, F, N n) { s.AddDelTimedEffect(n, pAt, 11); },
         "c43 d11 @300,-40 f1 'fx'", false, false, true, true},
        {"AddDelTimedEffect anywhere", [](S& s, F, F, N n) { s.AddDelTimedEffect(n, nullptr, 11); },
         "c43 d11 'fx'", false, false, true, true},
        {"AddStand", [](S& s, F p, F, N) { s.AddStand(p, 11); },
         "c52 d11 F41:4", true, false, false, false},
        {"AddPosIndex", [](S& s, F p, F, N) { s.AddPosIndex(p, 103, 11); },
         "c64 d11 F41:4 p2=103", true, false, false, false},
        {"AddSetPos", [](S& s, F p, F, N) { s.AddSetPos(p, 300, -40, 11); },
         "c94 d11 F41:4 p1=-40 p2=300", true, false, false, false},
        {"AddPlaceBeside", [](S& s, F p, F q, N) { s.AddPlaceBeside(p, q, 1, 11); },
         "c95 d11 F41:4 T42:1 p2=1", true, true, false, false},
        {"AddSinkOffset", [](S& s, F p, F, N) { s.AddSinkOffset(p, 7, 11); },
         "c97 d11 F41:4 p2=7", true, false, false, false},
        {"AddResetDisplay", [](S& s, F p, F, N) { s.AddResetDisplay(p, 11); },
         "c86 d11 F41:4", true, false, false, false},
        {"AddSetActive", [](S& s, F p, F, N) { s.AddSetActive(p, 1, 11); },
         "c98 d11 F41:4 p2=1", true, false, false, false},
        {"AddTimedValue", [](S& s, F p, F, N) { s.AddTimedValue(p, 700, 11); },
         "c118 d11 F41:4 p2=700", true, false, false, false},
        {"AddReformCamp", [](S& s, F, F, N) { s.AddReformCamp(2, 5, 11); },
         "c72 d11 p1=5 p2=2", false, false, false, false},
        {"AddChatText system", [](S& s, F, F, N n) { s.AddChatText(n, 11, TRUE); },
         "c49 d11 'fx'", false, false, true, true},
        {"AddChatText", [](S& s, F, F, N n) { s.AddChatText(n, 11, FALSE); },
         "c67 d11 'fx'", false, false, true, true},
        {"AddFighterCommand", [](S& s, F p, F q, N) { s.AddFighterCommand(81, p, q, 7, 11); },
         "c81 d11 F41:4 T42:1 p1=7", true, false, false, false},
        {"AddBattleCommand", [](S& s, F, F, N) { s.AddBattleCommand(102, 7, 11); },
         "c102 d11 p1=7", false, false, false, false},
        {"AddUICommand", [](S& s, F, F, N) { s.AddUICommand(1765, 42, 11); },
         "c71 d11 p1=1765 p2=42", false, false, false, false},
        {"AddNamedBattleCommand", [](S& s, F, F, N n) { s.AddNamedBattleCommand(49, n, 11); },
         "c49 d11 'fx'", false, false, false, false},
        {"AddLifeCommand", [](S& s, F p, F, N) { s.AddLifeCommand(p, 120, 3, 11); },
         "c68 d11 F41:4 p1=3 p2=120", true, false, false, false},
        {"AddStatusRecord", [](S& s, F p, F, N) { s.AddStatusRecord(p, 1, 300027, 11); },
         "c69 d11 F41:4 p1=300027 p2=1", true, false, false, false},
        {"AddMoveMotionTo", [pAt](S& s, F p, F, N) { s.AddMoveMotionTo(p, 780, pAt, 6, 7, 11); },
         "c37 d11 F41:4 @300,-40 dir6 p1=7 p2=780", true, false, false, false},
        {"AddMoveMotionSpeed", [pAt](S& s, F p, F, N) { s.AddMoveMotionSpeed(p, 780, pAt, 6, 7, 11); },
         "c38 d11 F41:4 @300,-40 dir6 p1=7 p2=780", true, false, false, false},
        {"AddCommandLock", [](S& s, F p, F, N) { s.AddCommandLock(p, 1, 11); },
         "c85 d11 F41:4 dir0 p1=1", true, false, false, false},
        {"AddViewValues", [](S& s, F p, F, N) { s.AddViewValues(p, 7, 8, 6, 11); },
         "c80 d11 F41:4 dir6 p1=7 p2=8", true, false, false, false},
        {"AddTransform", [](S& s, F p, F, N) { s.AddTransform(p, 885, 11); },
         "c84 d11 F41:4 dir0 p1=885", true, false, false, false},
        {"AddHitPoseQuick", [](S& s, F p, F, N) { s.AddHitPoseQuick(p, -30, 11, 1); },
         "c87 d11 F41:4 @50,60 dir3 p1=4 life-30 num1", true, false, false, false},
        {"AddRemoveFighter", [](S& s, F p, F, N) { s.AddRemoveFighter(p, 11); },
         "c89 d11 F41:4", true, false, false, false},
        {"AddApplyStatus", [](S& s, F p, F, N) { s.AddApplyStatus(p, 11); },
         "c90 d11 F41:4", true, false, false, false},
        {"AddClearQueuedEffects", [](S& s, F p, F, N) { s.AddClearQueuedEffects(p, 11); },
         "c117 d11 F41:4", true, false, false, false},
        {"AddByteFlag", [](S& s, F p, F, N) { s.AddByteFlag(p, 1, 11); },
         "c100 d11 F41:4 f1", true, false, false, false},
        {"AddCard", [](S& s, F, F, N) { s.AddCard(30031); },
         "c96 p1=30031", false, false, false, false},
        {"AddCardFor", [](S& s, F p, F, N) { s.AddCardFor(p, 20014, 11); },
         "c96 d11 F41:4 p1=20014", false, false, false, false},
        {"AddCardEx", [](S& s, F p, F, N n) { s.AddCardEx(p, 42, 30003, n, TRUE, 11); },
         "c96 d11 F41:4 f1 p1=30003 p2=42 'fx'", false, false, false, false},
        {"AddLinkEffect", [](S& s, F p, F q, N n) { s.AddLinkEffect(p, q, n, 600, 2, 11); },
         "c99 d11 F41:4 T42:1 p1=2 p2=600 'fx'", true, true, true, true},
        {"AddMapEffectAtFighter", [](S& s, F p, F, N n) { s.AddMapEffectAtFighter(p, n, 1.5f, 11); },
         "c101 d11 F41:4 v1.5 'fx'", true, false, true, true},
        {"AddPairCommand", [](S& s, F p, F q, N) { s.AddPairCommand(p, q, 11); },
         "c112 d11 F41:4 T42:1", true, true, false, false},
        {"AddNamedCommand", [](S& s, F p, F, N n) { s.AddNamedCommand(p, n, TRUE, 11, 1.5f); },
         "c44 d11 F41:4 p2=1 v1.5 'fx'", true, false, true, true},
        {"AddOriginEffect", [](S& s, F, F, N n) { s.AddOriginEffect(n, 11); },
         "c114 d11 'fx'", false, false, true, true},
        {"AddDelEffectOfAll", [](S& s, F, F, N n) { s.AddDelEffectOfAll(n); },
         "c48 'fx'", false, false, true, true},
    };
    // clang-format on
    for (const Row& row : rows) {
        // A new sequence for each row keeps the commands of earlier rows out of the text. The
        // fighters are shared by all rows, so a builder that changed the direction or position of
        // f would upset the rows after it.
        CBattleCommandSequence s;
        row.build(s, f, g, "fx");
        // Comparing the whole text catches a field set by mistake as well as a missing one,
        // because an unexpected key makes the strings differ.
        EXPECT_EQ(DescribeAll(s), row.pszExpected) << row.pszBuilder;
        // Runs the row's builder again on a sequence of its own and tells whether it stayed empty.
        // The row's call drops the builder's return value, so only the commands are judged here.
        auto refused = [&](F p, F q, N n) {
            CBattleCommandSequence t;
            row.build(t, p, q, n);
            return t.m_setBattleCommandInfo.empty();
        };
        // Just one input is missing in each of these calls and the others stay valid, so an empty
        // sequence can be put down to that input. The card rows leave this flag false, and a null
        // fighter is not tried on them.
        if (row.bNeedsFighter) {
            EXPECT_TRUE(refused(nullptr, g, "fx")) << row.pszBuilder << " without its fighter";
        }
        if (row.bNeedsSecond) {
            EXPECT_TRUE(refused(f, nullptr, "fx")) << row.pszBuilder << " without its second";
        }
        if (row.bNeedsName) {
            EXPECT_TRUE(refused(f, g, nullptr)) << row.pszBuilder << " without a name";
        }
        // The pointer is valid here but the text has no characters, so a builder that tests only
        // for null would fail this check.
        if (row.bNeedsText) {
            EXPECT_TRUE(refused(f, g, "")) << row.pszBuilder << " with an empty name";
        }
    }
}

} // namespace
