/*
 * Decides from the hero's record who owns a booth business, and supplies the texts, amount
 * handling and request its windows use. Ownership combines the business kind, the owner id and,
 * for a legion, the hero's rank. A typed amount goes from CAmountEdit through RewriteAmountEdit to
 * ParseTyped, and comes back limited and regrouped in the edit.
 */
#include "ui/trade/BoothBusiness.h"

#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgBoothRent.h"
#include "role/Hero.h"
#include "role/HeroBusiness.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MyYvControls.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace boothbusiness {

namespace {
constexpr std::uint32_t BUSINESS_TEXT_LEGION_WORD = 10011;
constexpr std::size_t BUSINESS_LEGION_WORD_SIZE = 64;
constexpr std::uint32_t BUSINESS_TEXT_PERSONAL = 250148;
constexpr std::uint32_t BUSINESS_TEXT_LEGION = 250149;
} // namespace

bool HeroIsPersonalOwner() {
    return g_objHero.GetBusinessKind() == KIND_PERSONAL &&
           g_objHero.GetBusinessOwnerId() == g_objHero.GetID();
}

bool HeroIsLegionOwner() {
    return g_objHero.GetBusinessKind() == KIND_LEGION &&
           g_objHero.GetBusinessOwnerId() == g_objHero.GetSyndicateId();
}

bool HeroLeadsLegion() {
    return g_objHero.GetSyndicateRank() == LEGION_LEADER_RANK;
}

bool HeroOwns() {
    return HeroIsPersonalOwner() || (HeroIsLegionOwner() && HeroLeadsLegion());
}

// A std::string must not be built from a null pointer, so a missing text becomes an empty one here
// and callers need no check.
std::string Text(std::uint32_t idText) {
    const char* psz = CHero::DataSetText(idText);
    return psz != nullptr ? psz : "";
}

std::string TitleText() {
    return g_objHero.GetBusinessName() + Text(g_objHero.GetBusinessKind() == KIND_LEGION
                                                  ? BUSINESS_TEXT_LEGION
                                                  : BUSINESS_TEXT_PERSONAL);
}

std::string LegionWord() {
    if (g_objHero.GetBusinessKind() != KIND_LEGION)
        return {};
    std::string word = Text(BUSINESS_TEXT_LEGION_WORD);
    // A word of 64 bytes or more is cut to at most 63, at the length DbcsFitLength gives.
    if (word.size() >= BUSINESS_LEGION_WORD_SIZE)
        word.resize(DbcsFitLength(word.c_str(), word.size(), BUSINESS_LEGION_WORD_SIZE - 1));
    return word;
}

// Reading stops at the first character that is no digit, so "1,2a3" becomes "12a3" and gives 12.
std::int64_t ParseTyped(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != ',')
            digits += c;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(digits.c_str(), &end, 10);
    if (end == digits.c_str())
        return 0;
    return static_cast<std::int64_t>(n);
}

std::int64_t RewriteAmountEdit(CMyYvEdit& edit, std::int64_t i64Limit) {
    const std::string text = edit.GetWindowText();
    int nSelStart = 0;
    int nSelEnd = 0;
    edit.GetSel(nSelStart, nSelEnd);
    // The caret is measured from the end because regrouping changes the text before it. With
    // "1,2345" and the caret after the 2, three characters follow; in "12,345" the caret lands at
    // 6 - 3 = 3, again just before 345.
    const int nFromEnd = std::max(0, static_cast<int>(text.size()) - nSelEnd);
    // std::clamp needs its lower bound not above its upper one, so a negative limit is raised to 0
    // first.
    const std::int64_t n =
        std::clamp<std::int64_t>(ParseTyped(text), 0, std::max<std::int64_t>(0, i64Limit));
    const std::string shown = GroupedSignedNumber(n);
    edit.SetWindowTextA(shown.c_str());
    const int nCaret = std::max(0, static_cast<int>(shown.size()) - nFromEnd);
    edit.SetSel(nCaret, nCaret);
    return n;
}

std::optional<std::int64_t> CAmountEdit::OnTyped(std::uint64_t u64Limit) {
    // Setting the text inside RewriteAmountEdit raises another change notice. The flag makes that
    // inner call return nothing instead of rewriting again.
    if (m_bRewriting)
        return std::nullopt;
    m_bRewriting = true;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A limit above the signed maximum would turn negative in the cast and force every amount to
    // 0, so it is held at that maximum.
    const std::int64_t n =
        RewriteAmountEdit(*this, static_cast<std::int64_t>(u64Limit < kMax ? u64Limit : kMax));
    m_bRewriting = false;
    return n;
}

std::string DetailsText(std::uint32_t idText) {
    const CHeroBusiness& business = HeroBusiness();
    char sz[1024];
    // The arguments follow the order of the text's placeholders: name, legion word, first amount,
    // second amount, funds. The legion word is passed even when empty, which keeps the later ones
    // in place.
    SafeFormat(sz, Text(idText).c_str(), business.GetBusinessName(), LegionWord(),
               GroupedNumber(static_cast<std::uint64_t>(business.GetBusinessAmount())),
               GroupedNumber(static_cast<std::uint64_t>(business.GetBusinessAmount2())),
               GroupedNumber(static_cast<std::uint64_t>(business.GetBusinessFunds())));
    return sz;
}

void RedLine(std::uint32_t idText, int nChannel) {
    g_objChatMsgList.AddMsg(Text(idText).c_str(), nChannel, CHAT_COLOUR_RED);
}

bool Send(int nAction, int nFlag, std::uint64_t u64Amount) {
    CMsgBoothRent msg;
    // Sends only a message that could be built; false means that either building or sending
    // failed.
    return msg.Create(g_objHero.GetBusinessId(), nAction, nFlag, u64Amount) && msg.Send();
}

} // namespace boothbusiness
