#include "battle/parse/ParseDispatch.h"

#include "battle/BattleActionInfo.h"
#include "battle/parse/ParseAttack.h"
#include "battle/parse/ParseSkill.h"

namespace {

struct ParseRow {
    std::uint32_t nAction;
    ParseRunner pRunner;
};

// Action code -> parse class. A row whose runner is null names a class that
// this program does not play yet: its records pass without a picture.
constexpr ParseRow kParseTable[] = {
    {1, &RunAttackParse},  // attack parse, singly or in batches
    {3, nullptr},          // capture parse family, chosen by the capture factory
    {4, nullptr},          // item use
    {6, nullptr},          // escape (extended)
    {9, nullptr},          // escape
    {11, nullptr},         // replace
    {12, nullptr},         // replace
    {13, nullptr},         // transposition
    {99, &RunSkillAction}, // skill, class by the skill factory, with a Phantling replay
    {100, nullptr},        // result batch
    {101, nullptr},        // result batch of the skill base
    {102, nullptr},        // result batch of the skill base
    {105, nullptr},        // Phantling join, then the join step
    {106, nullptr},        // Phantling join, then the recall step
};

constexpr ParseRunner kTextRunner = nullptr;

} // namespace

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
