#pragma once
// The chat extension: the outside chatter-information manager that keeps
// its own chat windows and player cards beside the game's chat. Nothing is
// shown here: while the chat-extension journal records (trace/Journal.h,
// JournalKind::ChatExt) every call is written to it, and tests read it back
// (plat::chatext below). It holds only the operations the game calls so far.
//
// User-interface thread only.
#include <cstdint>
#include <string>
#include <vector>

// A player's card as the server describes it: the player's name, then the
// card's fields in the order the server gives them, with the hero's nobility
// rank placed before the last.
struct SChatPlayerCard {
    std::string strName;
    std::uint32_t dwValue1 = 0;
    int nValue2 = 0;
    int nValue3 = 0;
    std::string strText[3];
    int nHeroNobility = 0;
    std::uint32_t dwValue7 = 0;
};

class IChatMgr {
public:
    // Shows a player's card (the manager's operation 26).
    virtual void ShowPlayerCard(const SChatPlayerCard& card) = 0;
    // Starts the team's chat over (the manager's operation 27): a text and a
    // flag.
    virtual void ResetTeamChat(const char* pszText, int nFlag) = 0;
    // The chatter and kind (0 private, 1 team) of the newest message the
    // manager holds; false when it holds none.
    virtual bool GetNewestChatter(std::string& strName, int& nKind) = 0;
    // The face picture of a chatter of that kind (0: none known).
    virtual std::uint32_t GetChatterFace(const std::string& strName, int nKind) = 0;

protected:
    virtual ~IChatMgr() = default;
};

// The process's one chat extension.
IChatMgr* ChaterInfoMgrQuery();

namespace plat::chatext {

struct ChatExtCall {
    std::string op; // "card", "team"
    SChatPlayerCard card;
    std::string text; // "team": the text
    int nFlag = 0;    // "team": the flag
};

// The calls since the last Reset, in order.
std::vector<ChatExtCall> Calls();
// The newest message the manager reports, with its chatter's face; an empty
// name: none. Reset forgets it.
void SetNewestChatter(const std::string& strName, int nKind, std::uint32_t dwFace);
void Reset();

} // namespace plat::chatext
