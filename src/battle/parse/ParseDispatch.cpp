#include "battle/parse/ParseDispatch.h"

#include "battle/BattleActionInfo.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseAttack.h"
#include "battle/parse/ParseCatch.h"
#include "battle/parse/ParseSkill.h"

namespace {

struct ParseRow {
    std::uint32_t nAction;
    ParseRunner pRunner;
};

// Action code -> parse class; each runner names its class to the trace. A
// row whose runner is null names a class that this program does not play
// yet: its records pass without a picture.
constexpr ParseRow kParseTable[] = {
    {1, &RunAttackParse},         // attack parse, singly or in batches
    {3, &RunCatchParse},          // capture parse family, chosen by the capture factory
    {4, &RunUseMedicineParse},    // item use, used or thrown
    {6, &RunEscapeParse},         // escape, companions follow
    {9, &RunEscapeParse},         // escape
    {11, &RunReplaceParse},       // replace
    {12, &RunReplaceParse},       // replace
    {13, &RunTranspositionParse}, // transposition
    {99, &RunSkillAction},        // skill, class by the skill factory, with a Phantling replay
    {100, &RunResultParse},       // results of one record
    {101, &RunResultBatch},       // result batch of the skill base
    {102, &RunResultBatch},       // result batch of the skill base
    {105, &RunJoinParse},         // Phantling join, then the join step
    {106, &RunJoinParse},         // Phantling join, then the recall step
};

constexpr ParseRunner kTextRunner = &RunTextParse;

ParseTraceFn g_pTrace = nullptr;

} // namespace

void SetParseTrace(ParseTraceFn pFn) {
    g_pTrace = pFn;
}

void TraceParseClass(const char* pszClass) {
    if (g_pTrace != nullptr && pszClass != nullptr)
        g_pTrace(pszClass);
}

ParseRunner FindParseRunner(std::uint32_t nAction) {
    for (const ParseRow& row : kParseTable) {
        if (row.nAction == nAction)
            return row.pRunner;
    }
    return nullptr;
}

ParseRunner FindTextParseRunner() {
    return kTextRunner;
}

int DispatchBattleAction(BattleActionInfo* pAction) {
    if (pAction == nullptr)
        return 0;
    const ParseRunner pRunner =
        pAction->bText != 0 ? FindTextParseRunner() : FindParseRunner(pAction->nAction);
    if (pRunner == nullptr)
        return 0;
    return pRunner(*pAction);
}
