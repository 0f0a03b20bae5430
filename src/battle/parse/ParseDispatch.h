#pragma once
// Which parse class plays an action record: text actions go to the text
// parse, every other record to the class of its action code. The parse
// object lives for that one record.
#include <cstdint>

class BattleActionInfo;

// Plays one record through its parse class. An action code without a class
// plays nothing; the result is then FALSE.
int DispatchBattleAction(BattleActionInfo* pAction);

// The runner of an action code: it builds the parse object, runs it on the
// record and any step that follows it, and destroys the object.
using ParseRunner = int (*)(BattleActionInfo& action);
// The runner of an action code, null when the code has no class.
ParseRunner FindParseRunner(std::uint32_t nAction);
// The runner of text actions, null while there is none.
ParseRunner FindTextParseRunner();

// The playback trace: told the parse class of every record played (the
// shell installs it; null, the default, traces nothing).
using ParseTraceFn = void (*)(const char* pszClass);
void SetParseTrace(ParseTraceFn pFn);
void TraceParseClass(const char* pszClass);

// The runner of a parse class that plays its record alone: the class is
// traced by name, then built, run once on the record and destroyed.
template <class TParse> int RunParseOnce(BattleActionInfo& action, const char* pszClass) {
    TraceParseClass(pszClass);
    TParse parse;
    parse.Run(action, nullptr);
    return 1;
}
