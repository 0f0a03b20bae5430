// The builders of command sequences. Most append one command of one shape:
// a code, who it is for, which name it takes, and where each of its values
// goes. Those shapes are rows of the table below and go through one builder;
// the builders with steps of their own (a miss, a death, a hit result, the
// named lists) are written out after it.
#include "battle/Battle.h"
#include "battle/BattleCommandSequence.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"

#include <initializer_list>

using namespace playback;

namespace {

// Where a builder puts a value.
enum class To : std::uint8_t {
    // Stays first, with the value 0: slots that a row leaves out are default Puts, and the loop in
    // Fill stops at the first of them.
    None, // ends a shape's list
    Delay,
    Pos,
    Dir,
    Flag,     // 1 for any non-zero value
    FlagByte, // the byte as given
    // Cast to a byte without being reduced to 0 or 1.
    FlagEx,
    Param1,
    Param2,
    ExtraA,
    ExtraB,
    ExtraC,
    State,
    LifeChange,
    ViewMode,
    ShowNumber,
    // Read from the argument's real part, so the builder must pass a float. A whole number in this
    // place would leave the value at 0.
    Value,
};

// Where the value comes from: the builder's next argument, a constant, or
// the fighter the command is for.
enum class From : std::uint8_t {
    // The one source that uses up an argument of the builder; the others leave the argument cursor
    // where it is.
    Arg,
    Const,
    FighterDir,
    // A point and not a number, so Fill reads it in its Pos case.
    HomePos,
    HomeDir,
    FighterType,
    FighterCamp,
};

// What a builder needs to append: a fighter, a second fighter, a name.
// Given: not null; Text: not null and not empty; Maybe: taken when there.
enum class Need : std::uint8_t { No, Maybe, Yes, Given, Text };

// One value's route: where it goes, where it comes from, and the constant `n`, which counts for
// From::Const alone.
struct Put {
    To to = To::None;
    From from = From::Arg;
    std::int32_t n = 0;
};

// One table row. The order of the From::Arg items in aPut must equal the order in which the
// builder lists its arguments: nothing checks it, and two swapped whole numbers would compile and
// land in each other's fields.
struct Shape {
    std::int32_t nCommand;
    Need fighter;
    Need second;
    Need name;
    // The longest rows use seven of the eight slots. A row with more than eight values would not
    // compile until this size is raised.
    Put aPut[8];
};

// One argument of a builder: a whole number, a position or a real value.
struct Arg {
    // The constructors are implicit so that a builder can list ints, points and floats together in
    // one pair of braces. Each sets its own part and leaves the others zero, so a value must
    // arrive in the type its slot reads.
    Arg(int v) : n(v) {}
    // The point is copied, so the caller's POINT may end after the call. A null pointer becomes
    // (0, 0), which cannot be told from a real origin.
    Arg(const POINT* p) : pos(p != nullptr ? *p : POINT{0, 0}) {}
    Arg(float f) : d(f) {}
    int n = 0;
    POINT pos{0, 0};
    double d = 0.0;
};

// Keeps the rows short: P(To::Delay) takes the next argument, P(To::Param1, From::Const, 128) a
// fixed 128.
constexpr Put P(To to, From from = From::Arg, std::int32_t n = 0) {
    return Put{to, from, n};
}

// Short names for the commonest needs; Given and Text are written out in the rows that use them.
constexpr Need No = Need::No;
constexpr Need Yes = Need::Yes;
constexpr Need Maybe = Need::Maybe;

// clang-format off
// Moves, hits and deaths.
constexpr Shape kEscape{23, Yes, No, No, {P(To::Param2), P(To::Delay)}};
// Seven arguments in AddMove's order; its nSpeed goes to Param1, as in the walk and slide rows.
constexpr Shape kMove{1, Yes, No, No, {P(To::Pos), P(To::Dir), P(To::Delay), P(To::Param2),
    P(To::ViewMode), P(To::Param1), P(To::Flag)}};
constexpr Shape kStep{2, Yes, No, No, {P(To::Pos), P(To::Delay)}};
// No values at all: the command carries its code and its fighter, and the other fields keep their
// defaults.
constexpr Shape kResetView{3, Yes, No, No, {}};
constexpr Shape kRun{4, Yes, No, No, {P(To::Pos), P(To::Delay)}};
constexpr Shape kWalk{6, Yes, No, No, {P(To::Pos), P(To::Dir), P(To::Delay), P(To::Param2),
    P(To::Param1)}};
// The walk row's list with ExtraC in front, which is why AddSlide passes nExtraC before the
// position.
constexpr Shape kSlide{92, Yes, No, No, {P(To::ExtraC), P(To::Pos), P(To::Dir), P(To::Delay),
    P(To::Param2), P(To::Param1)}};
// Takes two arguments, the flag and the delay. Place and direction come from the fighter's home,
// and Param1, the speed slot of the move rows, is fixed at 128.
constexpr Shape kRevive{29, Yes, No, No, {P(To::Flag), P(To::Delay), P(To::Pos, From::HomePos),
    P(To::Dir, From::HomeDir), P(To::Param2, From::Const, 0), P(To::Param1, From::Const, 128)}};
constexpr Shape kShake{9, Yes, No, No, {P(To::Dir), P(To::Param1), P(To::Delay)}};
constexpr Shape kStopShake{10, Yes, No, No, {}};
constexpr Shape kDim{11, Yes, No, No, {}};
// The direction is read from the fighter while the sequence is being built, not when the command
// runs.
constexpr Shape kRunBack{5, Yes, No, No, {P(To::Pos), P(To::Delay), P(To::Dir, From::FighterDir)}};
constexpr Shape kActivity{24, Yes, No, No, {P(To::Param2), P(To::Delay)}};
constexpr Shape kMoveMotion{75, Yes, No, No, {P(To::Pos), P(To::Param2), P(To::Param1),
    P(To::Delay)}};
// Like the row above, but the target is the fighter's home position, read at build time and placed
// last because it takes no argument.
constexpr Shape kMoveHome{76, Yes, No, No, {P(To::Param2), P(To::Param1), P(To::Delay),
    P(To::Pos, From::HomePos)}};
// The second fighter may be missing. ExtraB comes before ExtraA here, matching AddStrike's
// parameters.
constexpr Shape kStrike{16, Yes, Maybe, No, {P(To::Dir), P(To::ExtraB), P(To::ExtraA),
    P(To::ExtraC), P(To::Delay)}};
constexpr Shape kWaitPose{73, Yes, No, No, {P(To::Delay)}};
// Three arguments; direction and home position come from the fighter, and Param1 is a fixed 0.
constexpr Shape kDie{22, Yes, No, Maybe, {P(To::LifeChange), P(To::Delay), P(To::ShowNumber),
    P(To::Dir, From::FighterDir), P(To::Pos, From::HomePos), P(To::Param1, From::Const, 0)}};
// The same list as the death row except for Param1, which carries the fighter's type.
constexpr Shape kHitPose{83, Yes, No, Maybe, {P(To::LifeChange), P(To::Delay), P(To::ShowNumber),
    P(To::Dir, From::FighterDir), P(To::Pos, From::HomePos), P(To::Param1, From::FighterType)}};
// Takes no name, sends no position, and puts the fighter's camp in Param2.
constexpr Shape kDieCasting{36, Yes, No, No, {P(To::LifeChange), P(To::Delay), P(To::ShowNumber),
    P(To::Dir, From::FighterDir), P(To::FlagEx, From::Const, 0),
    P(To::Param2, From::FighterCamp)}};
constexpr Shape kLifeState{30, Yes, No, Maybe, {P(To::Param1), P(To::Param2), P(To::State),
    P(To::Delay), P(To::ShowNumber), P(To::Dir, From::FighterDir)}};
// This row and the next differ in their code alone; AddHurt chooses between them, so a change to
// one list belongs in the other too.
constexpr Shape kHurtKnockBack{17, Yes, No, Maybe, {P(To::LifeChange), P(To::Delay),
    P(To::ShowNumber), P(To::Param2), P(To::Flag), P(To::Dir, From::FighterDir),
    P(To::Param1, From::FighterType)}};
constexpr Shape kHurt{18, Yes, No, Maybe, {P(To::LifeChange), P(To::Delay), P(To::ShowNumber),
    P(To::Param2), P(To::Flag), P(To::Dir, From::FighterDir), P(To::Param1, From::FighterType)}};
// Has no delay slot, so nDelay keeps the default of BattleCommandInfo.
constexpr Shape kStatusChange{28, Yes, No, No, {P(To::Param1), P(To::Param2)}};
constexpr Shape kLook{31, Yes, No, No, {P(To::Param1), P(To::Delay)}};
constexpr Shape kWait{32, Yes, No, No, {P(To::Delay)}};
// Value is third, so AddPlace passes its float between the direction and the delay.
constexpr Shape kPlace{33, Yes, No, No, {P(To::Pos), P(To::Dir), P(To::Value), P(To::Delay)}};

// Effects, texts, cards and battle commands.
constexpr Shape kNamed{44, Yes, No, Need::Text, {P(To::Param2), P(To::Delay), P(To::Value)}};
constexpr Shape kDelEffectOfAll{48, No, No, Need::Text, {}};
constexpr Shape kOriginEffect{114, No, No, Need::Text, {P(To::Delay)}};
constexpr Shape kMarkValue{77, Yes, No, No, {P(To::Param1), P(To::Delay)}};
// Need::Given lets an empty name through and refuses null; the effect rows with Need::Text refuse
// both.
constexpr Shape kCameraPath{108, No, No, Need::Given, {P(To::Delay)}};
constexpr Shape kCameraPathOn{109, Yes, No, Need::Given, {P(To::Delay)}};
constexpr Shape kCameraPathAround{111, Yes, No, Need::Given, {P(To::Delay)}};
constexpr Shape kCameraPathAt{110, No, No, Need::Given, {P(To::Pos), P(To::Delay)}};
// Need::Maybe: a null name does not stop the command, it leaves strName at its default.
constexpr Shape kDelEffect{45, Yes, No, Maybe, {P(To::Delay)}};
constexpr Shape kSound{35, Yes, No, Maybe, {P(To::Delay)}};
constexpr Shape kMotion{26, Yes, No, No, {P(To::Param2), P(To::Param1), P(To::Dir), P(To::Delay)}};
// Both fighters are required, unlike in the strike row. Param1 takes AddMagic's flight kind and
// Param2 its speed.
constexpr Shape kMagic{50, Yes, Yes, Maybe, {P(To::LifeChange), P(To::State), P(To::Param1),
    P(To::Delay), P(To::Param2), P(To::Flag)}};
constexpr Shape kViewEffect{46, Yes, No, Need::Text, {P(To::Delay)}};
constexpr Shape kDelViewEffect{47, Yes, No, Maybe, {P(To::Delay)}};
// Same needs and list as the next row; AddEffectAt picks one of the two by this row's code.
constexpr Shape kMapEffect{40, No, No, Need::Text, {P(To::Pos), P(To::Value), P(To::Delay)}};
constexpr Shape kTimedEffect{42, No, No, Need::Text, {P(To::Pos), P(To::Value), P(To::Delay)}};
constexpr Shape kDelTimedEffect{43, No, No, Need::Text, {P(To::Delay)}};
// Shares code 43 with the row above. It adds the position and a bFlag of 1, which is the mark that
// sets the two forms apart besides the position itself.
constexpr Shape kDelTimedEffectAt{43, No, No, Need::Text, {P(To::Pos), P(To::Delay),
    P(To::Flag, From::Const, 1)}};
constexpr Shape kStand{52, Yes, No, No, {P(To::Delay)}};
constexpr Shape kPosIndex{64, Yes, No, No, {P(To::Param2), P(To::Delay)}};
// The coordinates travel as two numbers, x in Param2 and y in Param1, and posTarget is not set.
constexpr Shape kSetPos{94, Yes, No, No, {P(To::Param2), P(To::Param1), P(To::Delay)}};
constexpr Shape kPlaceBeside{95, Yes, Yes, No, {P(To::Param2), P(To::Delay),
    P(To::Param1, From::Const, 0)}};
constexpr Shape kSinkOffset{97, Yes, No, No, {P(To::Param2), P(To::Delay)}};
constexpr Shape kResetDisplay{86, Yes, No, No, {P(To::Delay)}};
constexpr Shape kSetActive{98, Yes, No, No, {P(To::Param2), P(To::Delay)}};
constexpr Shape kTimedValue{118, Yes, No, No, {P(To::Param2), P(To::Delay)}};
// Belongs to no fighter: the camp goes in Param2 and the formation in Param1.
constexpr Shape kReformCamp{72, No, No, No, {P(To::Param2), P(To::Param1), P(To::Delay)}};
constexpr Shape kSystemText{49, No, No, Need::Text, {P(To::Delay)}};
constexpr Shape kChatText{67, No, No, Need::Text, {P(To::Delay)}};
// The generic three take their code from the caller.
constexpr Shape kFighterCommand{0, Yes, Maybe, No, {P(To::Param1), P(To::Delay)}};
// Needs nothing, so Fill cannot refuse it; AddBattleCommand relies on that when it ignores the
// result.
constexpr Shape kBattleCommand{0, No, No, No, {P(To::Param1), P(To::Delay)}};
// A missing name is accepted here, so Fill cannot refuse this row either.
constexpr Shape kNamedBattleCommand{0, No, No, Maybe, {P(To::Delay)}};
constexpr Shape kUICommand{71, No, No, No, {P(To::Param1), P(To::Param2), P(To::Delay)}};
// Param2 comes first: the amount goes there and the kind to Param1.
constexpr Shape kLifeCommand{68, Yes, No, No, {P(To::Param2), P(To::Param1), P(To::Delay)}};
constexpr Shape kStatusRecord{69, Yes, No, No, {P(To::Param2), P(To::Param1), P(To::Delay)}};
constexpr Shape kMoveMotionTo{37, Yes, No, No, {P(To::Param2), P(To::Pos), P(To::Dir),
    P(To::Param1), P(To::Delay)}};
// The same list as the row above under another code; here Param1 carries a speed.
constexpr Shape kMoveMotionSpeed{38, Yes, No, No, {P(To::Param2), P(To::Pos), P(To::Dir),
    P(To::Param1), P(To::Delay)}};
constexpr Shape kCommandLock{85, Yes, No, No, {P(To::Param1), P(To::Delay),
    P(To::Param2, From::Const, 0), P(To::Dir, From::Const, 0)}};
constexpr Shape kViewValues{80, Yes, No, No, {P(To::Param1), P(To::Param2), P(To::Dir),
    P(To::Delay)}};
constexpr Shape kTransform{84, Yes, No, No, {P(To::Param1), P(To::Delay),
    P(To::Param2, From::Const, 0), P(To::Dir, From::Const, 0)}};
// The list of the hit pose row under code 87, but without a name.
constexpr Shape kHitPoseQuick{87, Yes, No, No, {P(To::LifeChange), P(To::Delay),
    P(To::ShowNumber), P(To::Dir, From::FighterDir), P(To::Pos, From::HomePos),
    P(To::Param1, From::FighterType)}};
constexpr Shape kRemoveFighter{89, Yes, No, No, {P(To::Delay)}};
constexpr Shape kApplyStatus{90, Yes, No, No, {P(To::Delay)}};
constexpr Shape kClearQueuedEffects{117, Yes, No, No, {P(To::Delay)}};
// FlagByte keeps the number: a 2 stays 2, where the Flag slot would store 1.
constexpr Shape kByteFlag{100, Yes, No, No, {P(To::FlagByte), P(To::Delay)}};
// The fighter is optional, so AddCard can pass null and the fighter fields keep their defaults.
constexpr Shape kCard{96, Maybe, No, Maybe, {P(To::Param2), P(To::Param1), P(To::Flag),
    P(To::Delay)}};
constexpr Shape kLinkEffect{99, Yes, Yes, Need::Text, {P(To::Param2), P(To::Param1), P(To::Delay)}};
constexpr Shape kMapEffectAtFighter{101, Yes, No, Need::Text, {P(To::Value), P(To::Delay)}};
constexpr Shape kPairCommand{112, Yes, Yes, No, {P(To::Delay)}};
// clang-format on

int NumberFrom(const Put& put, const CFighter* p, const Arg& arg) {
    // The fighter sources pass `p` on without a test. They are used in rows whose fighter is Yes,
    // so Fill has already refused null; a new row with such a source needs the same.
    switch (put.from) {
    case From::Arg:
        return arg.n;
    case From::Const:
        return put.n;
    case From::FighterDir:
        return FighterDir(p);
    case From::HomeDir:
        return FighterHomeDir(p);
    case From::FighterType:
        return FighterType(p);
    case From::FighterCamp:
        return FighterCamp(p);
    // Leaves the switch for the 0 below, which the Pos case in Fill does not use.
    case From::HomePos:
        break;
    }
    return 0;
}

// The one builder: the shape's command (code nCommand) for the fighter and
// the second fighter, its values taken in the shape's order; false, with
// nothing filled, when the shape lacks a fighter, second or name it needs.
bool Fill(const Shape& shape, std::int32_t nCommand, const CFighter* p, const CFighter* q,
          const char* pszName, std::initializer_list<Arg> args, BattleCommandInfo& info) {
    // The tests all come before the first write, so a refusal leaves the caller's `info` as it
    // was.
    if ((shape.fighter == Yes && p == nullptr) || (shape.second == Yes && q == nullptr))
        return false;
    if ((shape.name == Need::Given || shape.name == Need::Text) && pszName == nullptr)
        return false;
    // Reads the first character, which the null test above has made possible.
    if (shape.name == Need::Text && pszName[0] == '\0')
        return false;
    // Starts from the defaults, so a slot that the row does not name cannot keep a value from
    // earlier use of `info`.
    info = BattleCommandInfo();
    // The code comes from the parameter and not from the row, because the generic rows hold 0
    // there.
    info.nCommand = nCommand;
    // For a Maybe fighter that is null the id and type stay at their defaults. A row with No
    // ignores a fighter even when one is passed.
    if (shape.fighter != No && p != nullptr) {
        info.idFighter = FighterId(p);
        info.nFighterType = FighterType(p);
    }
    if (shape.second != No && q != nullptr) {
        info.idTarget = FighterId(q);
        info.nTargetType = FighterType(q);
    }
    if (shape.name != No && pszName != nullptr)
        info.strName = pszName;
    // Stands in for sources that take no argument, and for arguments missing at the end of the
    // list; both read as 0.
    static const Arg s_none(0);
    const Arg* pArg = args.begin();
    for (const Put& put : shape.aPut) {
        if (put.to == To::None)
            break;
        // The cursor moves for From::Arg alone. With the revive row and {1, 300}, Flag takes 1 and
        // Delay takes 300; the home position, home direction and the two constants then follow
        // without touching the cursor.
        const Arg& arg = put.from == From::Arg && pArg != args.end() ? *pArg++ : s_none;
        const int n = NumberFrom(put, p, arg);
        switch (put.to) {
        case To::Delay:
            info.nDelay = n;
            break;
        case To::Pos:
            // The position bypasses `n`: it comes from the fighter's home or from the argument's
            // point, and `n` is 0 for either.
            info.posTarget = put.from == From::HomePos ? FighterHomePos(p) : arg.pos;
            break;
        case To::Dir:
            info.nDir = n;
            break;
        case To::Flag:
            // Any non-zero number becomes 1 before the cast. A plain cast would turn 256 into 0.
            info.bFlag = static_cast<std::uint8_t>(n != 0);
            break;
        case To::FlagByte:
            info.bFlag = static_cast<std::uint8_t>(n);
            break;
        case To::FlagEx:
            info.bFlagEx = static_cast<std::uint8_t>(n);
            break;
        case To::Param1:
            info.nParam1 = n;
            break;
        case To::Param2:
            info.nParam2 = n;
            break;
        case To::ExtraA:
            info.nExtraA = n;
            break;
        case To::ExtraB:
            info.nExtraB = n;
            break;
        case To::ExtraC:
            info.nExtraC = n;
            break;
        case To::State:
            info.nState = n;
            break;
        case To::LifeChange:
            info.nLifeChange = n;
            break;
        case To::ViewMode:
            info.nViewMode = n;
            break;
        case To::ShowNumber:
            info.bShowNumber = n;
            break;
        case To::Value:
            // Reads the real part directly; `n` is 0 here when the builder passed a float.
            info.dValue = arg.d;
            break;
        case To::None:
            break;
        }
    }
    return true;
}

// Fills a command from its row and appends it under the row's own code. Null means that a needed
// fighter or name was missing and nothing was added. The pointer leads into the sequence's
// storage, so it should be used before the next command is appended.
BattleCommandInfo* Add(CBattleCommandSequence& seq, const Shape& shape, CFighter* p, CFighter* q,
                       const char* pszName, std::initializer_list<Arg> args) {
    BattleCommandInfo info;
    if (!Fill(shape, shape.nCommand, p, q, pszName, args, info))
        return nullptr;
    return seq.Append(info);
}

// The same with the command's named list in its place when the role data
// has one; the sequence's last command, or null when nothing was added.
BattleCommandInfo* AddExpanded(CBattleCommandSequence& seq, const Shape& shape, CFighter* p,
                               const char* pszName, std::initializer_list<Arg> args) {
    BattleCommandInfo info;
    if (!Fill(shape, shape.nCommand, p, nullptr, pszName, args, info))
        return nullptr;
    // On true the named list has gone in and the filled command itself is not appended.
    if (!seq.ExpandNamedCommand(info))
        seq.Append(info);
    // After an expansion this is the last command of the list, which need not have the row's code,
    // fighter or delay. Callers should treat it as proof of success rather than as the command
    // they asked for.
    return seq.GetLast();
}

// Steps 1 to 4 of a death: the death skill, the special monsters and the
// battle's follow-ups. Returns true when the death command is to follow;
// otherwise *ppResult is what the builder returns.
bool PrepareDeath(CBattleCommandSequence& seq, CFighter* p, int nLifeChange, int nDelay,
                  BattleCommandInfo** ppResult) {
    *ppResult = nullptr;
    if (p == nullptr)
        return false;
    // Without a battle the skill and the follow-ups are passed over, and the special monster test
    // still applies.
    CBattle* pBattle = Battle();
    if (pBattle != nullptr) {
        if (CBattleCommandSequence* pSkill =
                pBattle->MakeDeathSkillSequence(FighterId(p), nLifeChange)) {
            // A death skill replaces the ordinary death: its sequence is linked in, and the false
            // below keeps the caller from adding a death command as well.
            seq.Link(pSkill, 2, 0, TRUE);
            *ppResult = seq.GetLast();
            return false;
        }
    }
    // This comes before the follow-ups, so a special monster gets activity 1 in place of the death
    // command and no follow-ups.
    if (FighterIsSpecialMonster(p)) {
        *ppResult = seq.AddActivity(p, 1, nDelay);
        return false;
    }
    if (pBattle != nullptr) {
        // Both calls run before the caller appends the death command, so whatever they append to
        // `seq` stands in front of it.
        pBattle->AddSoulFollowUps(&seq, p, nDelay);
        pBattle->AddGatherFollowUps(&seq, p, nDelay);
    }
    return true;
}

} // namespace

// ---- Moves, hits and deaths. ----

BattleCommandInfo* CBattleCommandSequence::AddEscape(CFighter* p, int nParam2, int nDelay) {
    return Add(*this, kEscape, p, nullptr, nullptr, {nParam2, nDelay});
}

// A null pPos does not stop the move: it becomes the point (0, 0). The same holds for the other
// builders that hand pPos straight to their row.
BattleCommandInfo* CBattleCommandSequence::AddMove(CFighter* p, const POINT* pPos, int nDir,
                                                   int nDelay, int nParam2, int nViewMode,
                                                   int nSpeed, BOOL bFlag) {
    return Add(*this, kMove, p, nullptr, nullptr,
               {pPos, nDir, nDelay, nParam2, nViewMode, nSpeed, bFlag});
}

BattleCommandInfo* CBattleCommandSequence::AddStep(CFighter* p, const POINT* pPos, int nDelay) {
    return Add(*this, kStep, p, nullptr, nullptr, {pPos, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddResetView(CFighter* p) {
    return Add(*this, kResetView, p, nullptr, nullptr, {});
}

BattleCommandInfo* CBattleCommandSequence::AddWalk(CFighter* p, const POINT* pPos, int nDir,
                                                   int nDelay, int nParam2, int nSpeed) {
    return Add(*this, kWalk, p, nullptr, nullptr, {pPos, nDir, nDelay, nParam2, nSpeed});
}

BattleCommandInfo* CBattleCommandSequence::AddWalkSimple(CFighter* p, const POINT* pPos, int nDir,
                                                         int nDelay, int nParam1) {
    // Param2 is fixed at 1, and nParam1 goes in through AddWalk's speed argument, which ends in
    // the command's nParam1.
    return AddWalk(p, pPos, nDir, nDelay, 1, nParam1);
}

BattleCommandInfo* CBattleCommandSequence::AddSlide(int nExtraC, CFighter* p, const POINT* pPos,
                                                    int nDir, int nDelay, int nParam2, int nSpeed) {
    return Add(*this, kSlide, p, nullptr, nullptr, {nExtraC, pPos, nDir, nDelay, nParam2, nSpeed});
}

BattleCommandInfo* CBattleCommandSequence::AddRevive(CFighter* p, BOOL bKeep, int nDelay) {
    // bKeep becomes the command's bFlag. The place to revive at is the fighter's home and cannot
    // be given here.
    return Add(*this, kRevive, p, nullptr, nullptr, {bKeep, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddShake(CFighter* p, int nDir, int nAmplitude,
                                                    int nDelay) {
    return Add(*this, kShake, p, nullptr, nullptr, {nDir, nAmplitude, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddStopShake(CFighter* p) {
    return Add(*this, kStopShake, p, nullptr, nullptr, {});
}

BattleCommandInfo* CBattleCommandSequence::AddDim(CFighter* p) {
    return Add(*this, kDim, p, nullptr, nullptr, {});
}

BattleCommandInfo* CBattleCommandSequence::AddRun(CFighter* p, const POINT* pPos, int nDelay) {
    // Tested here although Fill would refuse null too, because the type and mount are read first.
    if (p == nullptr)
        return nullptr;
    // Only a player on foot runs; the others walk there at once.
    if (FighterType(p) != 1 || FighterMount(p) != 0)
        return AddWalk(p, pPos, -1, 0, 0, 128);
    // This path alone uses nDelay; the walk above goes in with delay 0, direction -1, Param2 0 and
    // speed 128.
    return Add(*this, kRun, p, nullptr, nullptr, {pPos, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddRunBack(CFighter* p, const POINT* pPos, int nDelay) {
    return Add(*this, kRunBack, p, nullptr, nullptr, {pPos, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddActivity(CFighter* p, int nParam2, int nDelay) {
    return Add(*this, kActivity, p, nullptr, nullptr, {nParam2, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotion(CFighter* p, const POINT* pPos,
                                                         int nParam2, int nDelay) {
    // The form without a motion passes 0 for it.
    return AddMoveMotionEx(p, pPos, nParam2, 0, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotionEx(CFighter* p, const POINT* pPos,
                                                           int nParam2, int nMotion, int nDelay) {
    return Add(*this, kMoveMotion, p, nullptr, nullptr, {pPos, nParam2, nMotion, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMoveHome(CFighter* p, int nParam2, int nDelay) {
    return AddMoveHomeEx(p, nParam2, 0, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveHomeEx(CFighter* p, int nParam2, int nMotion,
                                                         int nDelay) {
    return Add(*this, kMoveHome, p, nullptr, nullptr, {nParam2, nMotion, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddStrike(CFighter* p, int nDir, CFighter* pSecond,
                                                     int nExtraB, int nExtraA, int nExtraC,
                                                     int nDelay) {
    // pSecond may be null; the strike is still added and its target fields keep their defaults.
    return Add(*this, kStrike, p, pSecond, nullptr, {nDir, nExtraB, nExtraA, nExtraC, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddWaitPose(CFighter* p, int nDelay) {
    return Add(*this, kWaitPose, p, nullptr, nullptr, {nDelay});
}

// Adds a step aside from home, then the miss effect, then the sound, and returns the step. The
// nDelay applies to the step; the other two go in with delay 0.
BattleCommandInfo* CBattleCommandSequence::AddMiss(CFighter* p, int nDelay) {
    if (p == nullptr)
        return nullptr;
    POINT pos = FighterHomePos(p);
    // The hero's camp and the other camp step in opposite directions. From a home at (500, 300)
    // the first goes to (560, 330), the other to (440, 270).
    if (FighterCamp(p) == HeroCamp()) {
        pos.x += 60;
        pos.y += 30;
    } else {
        pos.x -= 60;
        pos.y -= 30;
    }
    // The index below is taken right after this call, while the step is still the last command.
    BattleCommandInfo* pStep = AddStep(p, &pos, nDelay);
    // The step may move when the queue grows: keep its place, not its address.
    const std::size_t nAt = m_setBattleCommandInfo.size() - 1;
    // A named list may put in several commands here, so the step could not be found afterwards by
    // counting back from the end.
    AddNamedCommand(p, FighterType(p) == 1 ? "MISS5" : "MISS1", FALSE, 0, 0.0f);
    AddSound(p, "Avoid", 0);
    (void)pStep;
    // The address is looked up again by index, now that the later appends are done.
    return &m_setBattleCommandInfo[nAt];
}

// The result is the death command only when PrepareDeath lets it through. Otherwise it is the last
// command after a linked death skill, the activity of a special monster, or null without a
// fighter.
BattleCommandInfo* CBattleCommandSequence::AddDie(CFighter* p, int nLifeChange, int nDelay,
                                                  int bShowNumber, const char* pszName) {
    BattleCommandInfo* pResult = nullptr;
    if (!PrepareDeath(*this, p, nLifeChange, nDelay, &pResult))
        return pResult;
    return Add(*this, kDie, p, nullptr, pszName, {nLifeChange, nDelay, bShowNumber});
}

BattleCommandInfo* CBattleCommandSequence::AddHitPose(CFighter* p, int nLifeChange, int nDelay,
                                                      int bShowNumber, const char* pszName) {
    // Skips PrepareDeath, so a hit pose starts no death skill and no follow-ups.
    return Add(*this, kHitPose, p, nullptr, pszName, {nLifeChange, nDelay, bShowNumber});
}

BattleCommandInfo* CBattleCommandSequence::AddDieCasting(CFighter* p, int nLifeChange, int nDelay,
                                                         int bShowNumber) {
    BattleCommandInfo* pResult = nullptr;
    // The same preparation as in AddDie, so both kinds of death give way to a death skill and to
    // special monsters alike.
    if (!PrepareDeath(*this, p, nLifeChange, nDelay, &pResult))
        return pResult;
    return Add(*this, kDieCasting, p, nullptr, nullptr, {nLifeChange, nDelay, bShowNumber});
}

BattleCommandInfo* CBattleCommandSequence::AddLifeState(CFighter* p, int nParam1, int nParam2,
                                                        int nState, int nDelay, const char* pszName,
                                                        int bShowNumber) {
    return Add(*this, kLifeState, p, nullptr, pszName,
               {nParam1, nParam2, nState, nDelay, bShowNumber});
}

BattleCommandInfo* CBattleCommandSequence::AddHurt(CFighter* p, int nLifeChange, int nDelay,
                                                   const char* pszName, int bShowNumber,
                                                   BOOL bKnockBack, int nParam2, BOOL bFlag) {
    // The choice of row changes the command's code and nothing else. nParam2 and bFlag are passed
    // in both cases.
    return Add(*this, bKnockBack ? kHurtKnockBack : kHurt, p, nullptr, pszName,
               {nLifeChange, nDelay, bShowNumber, nParam2, bFlag});
}

BattleCommandInfo* CBattleCommandSequence::AddStatusChange(CFighter* p, int idStatus, int nParam2) {
    return Add(*this, kStatusChange, p, nullptr, nullptr, {idStatus, nParam2});
}

BattleCommandInfo* CBattleCommandSequence::AddLook(CFighter* p, int nParam1, int nDelay) {
    return Add(*this, kLook, p, nullptr, nullptr, {nParam1, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddWait(CFighter* p, int nDelay) {
    // A delay of 0 or less adds no command, so null is an ordinary answer here even for a valid
    // fighter.
    if (nDelay < 1)
        return nullptr;
    return Add(*this, kWait, p, nullptr, nullptr, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddPlace(CFighter* p, const POINT* pPos, int nDir,
                                                    float fValue, int nDelay) {
    // fValue must reach the list as a float: converted to int on the way, it would set the
    // argument's whole part and the command's value would be 0.
    return Add(*this, kPlace, p, nullptr, nullptr, {pPos, nDir, fValue, nDelay});
}

// ---- Effects, texts, cards and battle commands. ----

BOOL CBattleCommandSequence::AddNamedCommand(CFighter* p, const char* pszName, BOOL bKept,
                                             int nDelay, float fValue) {
    // A kept effect is marked by 1 in Param2. The answer is FALSE for a null fighter and for a
    // null or empty name.
    return AddExpanded(*this, kNamed, p, pszName, {bKept ? 1 : 0, nDelay, fValue}) != nullptr
               ? TRUE
               : FALSE;
}

void CBattleCommandSequence::AddDelEffectOfAll(const char* pszName) {
    // Returns nothing, so a null or empty name is dropped without the caller being told.
    Add(*this, kDelEffectOfAll, nullptr, nullptr, pszName, {});
}

BOOL CBattleCommandSequence::AddOriginEffect(const char* pszName, int nDelay) {
    // No fighter is passed, and the row asks for none; the name may still expand into a list of
    // its own.
    return AddExpanded(*this, kOriginEffect, nullptr, pszName, {nDelay}) != nullptr ? TRUE : FALSE;
}

BattleCommandInfo* CBattleCommandSequence::AddMarkValue(CFighter* p, int nParam1, int nDelay) {
    return Add(*this, kMarkValue, p, nullptr, nullptr, {nParam1, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPath(const char* pszName, int nDelay) {
    // The four camera path builders go through Add, so their names are not looked up as named
    // lists.
    return Add(*this, kCameraPath, nullptr, nullptr, pszName, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPathOn(const char* pszName, CFighter* p,
                                                           int nDelay) {
    return Add(*this, kCameraPathOn, p, nullptr, pszName, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPathAround(const char* pszName, CFighter* p,
                                                               int nDelay) {
    return Add(*this, kCameraPathAround, p, nullptr, pszName, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPathAt(const char* pszName, const POINT* pPos,
                                                           int nDelay) {
    return Add(*this, kCameraPathAt, nullptr, nullptr, pszName, {pPos, nDelay});
}

BOOL CBattleCommandSequence::AddDelEffect(CFighter* p, const char* pszName, int nDelay) {
    return Add(*this, kDelEffect, p, nullptr, pszName, {nDelay}) != nullptr ? TRUE : FALSE;
}

BattleCommandInfo* CBattleCommandSequence::AddSound(CFighter* p, const char* pszName, int nDelay) {
    // The name is optional in this row: a null one still appends a sound command, with strName at
    // its default.
    return Add(*this, kSound, p, nullptr, pszName, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMotion(CFighter* p, int nMotion, int nParam1,
                                                     int nDir, int nDelay) {
    return Add(*this, kMotion, p, nullptr, nullptr, {nMotion, nParam1, nDir, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMagicFrom(const MagicCommandParam* pParam) {
    if (pParam == nullptr)
        return nullptr;
    BattleCommandInfo info;
    // The six values follow the order of the magic row: life change, state, Param1, delay, Param2,
    // flag. A missing actor or target refuses the command.
    if (!Fill(kMagic, kMagic.nCommand, pParam->pActor, pParam->pTarget, pParam->pszName,
              {pParam->nLifeChange, pParam->nState, pParam->nParam1, pParam->nDelay,
               pParam->nParam2, pParam->bFlag},
              info))
        return nullptr;
    // The record's own flag bytes and point, as its caller filled them.
    info.bFlag = pParam->bFlag;
    // The row has no slot for this byte or for the point. They are set after Fill because Fill
    // resets the whole command.
    info.bFlagEx = pParam->bFlagEx;
    info.posTarget = pParam->posTarget;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMagic(CFighter* p, CFighter* pSecond, int nLifeChange,
                                                    int nState, const char* pszName,
                                                    int nFlightKind, int nDelay, int nSpeed,
                                                    BOOL bFlag) {
    // The list follows the row and not the parameter order: the flight kind goes to Param1, then
    // comes the delay, then the speed for Param2.
    return Add(*this, kMagic, p, pSecond, pszName,
               {nLifeChange, nState, nFlightKind, nDelay, nSpeed, bFlag});
}

BOOL CBattleCommandSequence::AddViewEffect(CFighter* p, const char* pszName, int nDelay) {
    Add(*this, kViewEffect, p, nullptr, pszName, {nDelay});
    return TRUE;
}

BOOL CBattleCommandSequence::AddDelViewEffect(CFighter* p, const char* pszName, int nDelay) {
    return Add(*this, kDelViewEffect, p, nullptr, pszName, {nDelay}) != nullptr ? TRUE : FALSE;
}

BattleCommandInfo* CBattleCommandSequence::AddEffectAt(int nCommand, const POINT* pPos,
                                                       const char* pszName, float fValue,
                                                       int nDelay) {
    // Code 40 selects the map effect; any other code gives the timed effect, code 42, so an
    // unknown nCommand is not passed through.
    return AddExpanded(*this, nCommand == kMapEffect.nCommand ? kMapEffect : kTimedEffect, nullptr,
                       pszName, {pPos, fValue, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMapEffect(const POINT* pPos, const char* pszName,
                                                        float fValue, int nDelay) {
    // The code is taken from the row itself, so it stays in step with the comparison in
    // AddEffectAt.
    return AddEffectAt(kMapEffect.nCommand, pPos, pszName, fValue, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddTimedEffect(const POINT* pPos, const char* pszName,
                                                          float fValue, int nDelay) {
    return AddEffectAt(kTimedEffect.nCommand, pPos, pszName, fValue, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddDelTimedEffect(const char* pszName, const POINT* pPos,
                                                             int nDelay) {
    // With a position the command also carries bFlag 1. Without one the name alone says which
    // effect is meant, and a null pPos is therefore not turned into the point (0, 0) here.
    if (pPos != nullptr)
        return AddExpanded(*this, kDelTimedEffectAt, nullptr, pszName, {pPos, nDelay});
    return AddExpanded(*this, kDelTimedEffect, nullptr, pszName, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddStand(CFighter* p, int nDelay) {
    return Add(*this, kStand, p, nullptr, nullptr, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddPosIndex(CFighter* p, int nParam2, int nDelay) {
    return Add(*this, kPosIndex, p, nullptr, nullptr, {nParam2, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddSetPos(CFighter* p, int x, int y, int nDelay) {
    // x goes to Param2 and y to Param1, in the order of the row.
    return Add(*this, kSetPos, p, nullptr, nullptr, {x, y, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddPlaceBeside(CFighter* p, CFighter* pSecond,
                                                          int nParam2, int nDelay) {
    // Both fighters are needed; with either one null nothing is added.
    return Add(*this, kPlaceBeside, p, pSecond, nullptr, {nParam2, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddSinkOffset(CFighter* p, int nParam2, int nDelay) {
    return Add(*this, kSinkOffset, p, nullptr, nullptr, {nParam2, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddResetDisplay(CFighter* p, int nDelay) {
    return Add(*this, kResetDisplay, p, nullptr, nullptr, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddSetActive(CFighter* p, std::uint8_t bActive,
                                                        int nDelay) {
    // The byte is widened to an int and stored in Param2 with its value unchanged.
    return Add(*this, kSetActive, p, nullptr, nullptr, {bActive, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddTimedValue(CFighter* p, int nParam2, int nDelay) {
    return Add(*this, kTimedValue, p, nullptr, nullptr, {nParam2, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddReformCamp(int nCamp, int nFormation, int nDelay) {
    return Add(*this, kReformCamp, nullptr, nullptr, nullptr, {nCamp, nFormation, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddChatText(const char* pszText, int nDelay,
                                                       BOOL bSystemLine) {
    // A system line goes in under code 49, other text under 67. Null or empty text adds nothing
    // and gives null.
    return Add(*this, bSystemLine ? kSystemText : kChatText, nullptr, nullptr, pszText, {nDelay});
}

// Adds a command whose code the caller chooses. The first fighter is required and the second is
// optional; the 0 in the row is not used.
BattleCommandInfo* CBattleCommandSequence::AddFighterCommand(int nCommand, CFighter* p,
                                                             CFighter* pSecond, int nParam1,
                                                             int nDelay) {
    BattleCommandInfo info;
    if (!Fill(kFighterCommand, nCommand, p, pSecond, nullptr, {nParam1, nDelay}, info))
        return nullptr;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddBattleCommand(int nCommand, int nParam1, int nDelay) {
    BattleCommandInfo info;
    // The result is not tested because this row needs no fighter and no name.
    Fill(kBattleCommand, nCommand, nullptr, nullptr, nullptr, {nParam1, nDelay}, info);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddUICommand(int nUICommand, int nArgument, int nDelay) {
    return Add(*this, kUICommand, nullptr, nullptr, nullptr, {nUICommand, nArgument, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddNamedBattleCommand(int nCommand, const char* pszName,
                                                                 int nDelay) {
    BattleCommandInfo info;
    // Not tested for the same reason: the name is optional, and a null one leaves strName at its
    // default.
    Fill(kNamedBattleCommand, nCommand, nullptr, nullptr, pszName, {nDelay}, info);
    return Append(info);
}

// Turns one life change into the commands that show it. A gain becomes a life command; a loss, or
// a change of 0, is shown as a death or a hurt, depending on the fighter's state word and on one
// status.
BattleCommandInfo* CBattleCommandSequence::AddHitResult(CFighter* p, int nLifeChange, int nDelay,
                                                        int bShowNumber, BOOL bDeathAllowed,
                                                        int nKnockBack, BOOL bRunHome) {
    if (p == nullptr) {
        LogPlaybackAssert("FALSE", 1810, "battle/BattleCommandSequence");
        return nullptr;
    }
    // A change of 0 does not pass this test, so it is handled as a hit that took nothing.
    if (nLifeChange >= 1) {
        AddLifeCommand(p, nLifeChange, 0, nDelay);
        return GetLast();
    }
    // The state is tested before the status, so a fighter in one of the four death states is not
    // given a hurt, whatever status it has.
    const int nState = FighterStateWord(p);
    if (nState == 10) {
        // With bDeathAllowed off, neither death branch adds anything. With it on, both pass TRUE
        // for the shown number, whatever bShowNumber says.
        if (bDeathAllowed)
            AddDieCasting(p, nLifeChange, nDelay, TRUE);
    } else if (nState == 2 || nState == 9 || nState == 100) {
        if (bDeathAllowed)
            AddDie(p, nLifeChange, nDelay, TRUE, nullptr);
    } else if (FighterHasStatus(p, 501224)) {
        // A fighter with this status is hurt without knock back: Param2 is 1, and neither
        // nKnockBack nor bRunHome is used.
        AddHurt(p, nLifeChange, nDelay, nullptr, bShowNumber, FALSE, 1, TRUE);
    } else {
        // The ordinary hit: nKnockBack goes to Param2 of the knock back form.
        AddHurt(p, nLifeChange, nDelay, nullptr, bShowNumber, TRUE, nKnockBack, TRUE);
        if (bRunHome) {
            const POINT home = FighterHomePos(p);
            // The way home starts 500 later than the hit, so a hit with delay 200 is followed by a
            // move with delay 700.
            AddMove(p, &home, -1, nDelay + 500, 0, 0, 128, FALSE);
        }
    }
    // This is the last command of the whole sequence. It may be the move home and not the hurt,
    // or, when no death was allowed, a command that was there before this call.
    return GetLast();
}

BattleCommandInfo* CBattleCommandSequence::AddLifeCommand(CFighter* p, int nAmount, int nKind,
                                                          int nDelay) {
    // The amount goes to Param2 and the kind to Param1; AddHitResult uses kind 0 for a gain.
    return Add(*this, kLifeCommand, p, nullptr, nullptr, {nAmount, nKind, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddStatusRecord(CFighter* p, int nParam2, int nParam1,
                                                           int nDelay) {
    // The parameters are already in the row's order, Param2 before Param1.
    return Add(*this, kStatusRecord, p, nullptr, nullptr, {nParam2, nParam1, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotionTo(CFighter* p, int nMotion,
                                                           const POINT* pPos, int nDir, int nParam1,
                                                           int nDelay) {
    // The motion goes to Param2, ahead of the position, unlike in AddMoveMotionEx, where the
    // position leads and the motion goes to Param1.
    return Add(*this, kMoveMotionTo, p, nullptr, nullptr, {nMotion, pPos, nDir, nParam1, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotionSpeed(CFighter* p, int nMotion,
                                                              const POINT* pPos, int nDir,
                                                              int nSpeed, int nDelay) {
    // Differs from AddMoveMotionTo in the command code and in what the caller puts in Param1, here
    // a speed.
    return Add(*this, kMoveMotionSpeed, p, nullptr, nullptr, {nMotion, pPos, nDir, nSpeed, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddCommandLock(CFighter* p, std::uint8_t bLock,
                                                          int nDelay) {
    // The lock byte goes to Param1 as a number; the row fixes Param2 and the direction at 0.
    return Add(*this, kCommandLock, p, nullptr, nullptr, {bLock, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddViewValues(CFighter* p, int nParam1, int nParam2,
                                                         int nDir, int nDelay) {
    // The direction is the caller's third value here and is not read from the fighter.
    return Add(*this, kViewValues, p, nullptr, nullptr, {nParam1, nParam2, nDir, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddTransform(CFighter* p, int nLook, int nDelay) {
    return Add(*this, kTransform, p, nullptr, nullptr, {nLook, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddHitPoseQuick(CFighter* p, int nLifeChange, int nDelay,
                                                           int bShowNumber) {
    // Like AddHitPose, this does no death preparation; direction, home position and type come from
    // the fighter at this moment.
    return Add(*this, kHitPoseQuick, p, nullptr, nullptr, {nLifeChange, nDelay, bShowNumber});
}

BattleCommandInfo* CBattleCommandSequence::AddRemoveFighter(CFighter* p, int nDelay) {
    return Add(*this, kRemoveFighter, p, nullptr, nullptr, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddApplyStatus(CFighter* p, int nDelay) {
    return Add(*this, kApplyStatus, p, nullptr, nullptr, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddClearQueuedEffects(CFighter* p, int nDelay) {
    return Add(*this, kClearQueuedEffects, p, nullptr, nullptr, {nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddByteFlag(CFighter* p, std::uint8_t bFlag,
                                                       int nDelay) {
    // The byte arrives in bFlag with its full value, so callers may use more than 0 and 1.
    return Add(*this, kByteFlag, p, nullptr, nullptr, {bFlag, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddCard(int nCardType) {
    // The three card builders form a chain: this one fills in no fighter and no delay, AddCardFor
    // fills in no name and no capture, and AddCardEx appends.
    return AddCardFor(nullptr, nCardType, 0);
}

BattleCommandInfo* CBattleCommandSequence::AddCardFor(CFighter* p, int nCardType, int nDelay) {
    return AddCardEx(p, 0, nCardType, nullptr, FALSE, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddCardEx(CFighter* p, int nCaptureTarget, int nCardType,
                                                     const char* pszName, BOOL bCapture,
                                                     int nDelay) {
    // A capture must name its target, so a 0 is refused here. Without bCapture a target of 0 is
    // accepted, which is what AddCardFor passes.
    if (bCapture && nCaptureTarget == 0)
        return nullptr;
    // The target goes to Param2, the card type to Param1, and bCapture to the flag as 0 or 1.
    return Add(*this, kCard, p, nullptr, pszName, {nCaptureTarget, nCardType, bCapture, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddLinkEffect(CFighter* p, CFighter* pSecond,
                                                         const char* pszName, int nParam2,
                                                         int nParam1, int nDelay) {
    // The strictest row of the table: both fighters and a name that is not empty are needed, or
    // the answer is null.
    return Add(*this, kLinkEffect, p, pSecond, pszName, {nParam2, nParam1, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddMapEffectAtFighter(CFighter* p, const char* pszName,
                                                                 float fValue, int nDelay) {
    // No position is sent with the command, just the fighter; the float fValue leads the list
    // because the row's first slot is Value.
    return Add(*this, kMapEffectAtFighter, p, nullptr, pszName, {fValue, nDelay});
}

BattleCommandInfo* CBattleCommandSequence::AddPairCommand(CFighter* p, CFighter* pSecond,
                                                          int nDelay) {
    // The order of the two matters: `p` fills the command's fighter fields and pSecond its target
    // fields, and neither may be null.
    return Add(*this, kPairCommand, p, pSecond, nullptr, {nDelay});
}
