#pragma once
// What one login keeps between the account server's answers: whether the
// current connection has sent its key seed (no login request leaves before
// it), whether the game server has answered the login, the account id of
// the last answer (character creation sends it), and the small "res.dat"
// file whose word and number the requests carry.
#include <cstddef>
#include <cstdint>

// A new connection: no seed yet.
void ResetLoginSeed();
// The connection's key seed arrived and the login key is made from it.
void MarkLoginSeed();
bool HasLoginSeed();

// The game server's "ANSWER_OK" entered the game: only from then until the
// way back to the login screen is a map entry (action 74) the answer to the
// client's own request. The shell sets and clears it.
void SetLoginAnswered(bool bAnswered);
bool IsLoginAnswered();

void SetLoginAccountId(std::uint32_t idAccount);
std::uint32_t GetLoginAccountId();

// The first whitespace-delimited word of "res.dat" (found beside the program
// or in the working folder), "ERROR" when the file is missing or holds none.
void ReadResWord(char* out, std::size_t size);
// The number on the first line of "res.dat", 0 when missing or unreadable.
int ReadResNumber();
