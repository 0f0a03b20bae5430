#pragma once
// What the booth business windows share: who owns the business the hero
// holds the record of, the legion word of their texts, amounts as the
// windows read them, and the business request.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"

#include <cstdint>
#include <optional>
#include <string>

namespace boothbusiness {

constexpr int KIND_PERSONAL = 1;
constexpr int KIND_LEGION = 2;
constexpr std::uint32_t LEGION_LEADER_RANK = 1000;

// The hero owns the business: a personal one by the hero's id, a legion's
// only as that legion's leader.
bool HeroOwns();
// The owner sides without the rank: the personal owner, the owning legion.
bool HeroIsPersonalOwner();
bool HeroIsLegionOwner();
bool HeroLeadsLegion();

// Text 10011 for a legion business, else empty (at most 63 bytes).
std::string LegionWord();
std::string Text(std::uint32_t idText);
// A long booth window's title: the business's name and whose it is.
std::string TitleText();

// A typed amount: separators dropped, read as a signed decimal; nothing
// readable is 0, a number too long for 64 bits the end on its side.
std::int64_t ParseTyped(const std::string& text);
// Rewrites a typed amount between 0 and the limit with separators, the
// caret as far from the end as before; returns the amount. A sign typed
// before the digits gives 0: no window asks a negative amount.
std::int64_t RewriteAmountEdit(CMyYvEdit& edit, std::int64_t i64Limit);

// The business's details in that text: its name, the legion word, its two
// amounts and its funds.
std::string DetailsText(std::uint32_t idText);

// An amount edit whose typed changes are rewritten between 0 and a limit
// (RewriteAmountEdit); the change notice of its own rewrite is no typing.
class CAmountEdit : public CMyYvEdit {
public:
    // A typed change with a balance as the limit: the amount; nothing for
    // the rewrite's own notice.
    std::optional<std::int64_t> OnTyped(std::uint64_t u64Limit);

private:
    bool m_bRewriting = false;
};

// A business window asking an amount in its amount edit, bound by
// BindAmount: each change typed there runs OnAmountChange.
template <unsigned Idd> class CAmountWindow : public CMainWindow<Idd, 130> {
public:
    virtual void OnAmountChange() = 0;
    CMyYvEdit& AmountEdit() { return m_edtAmount; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (IsTypedIn(msg, wParam, m_idAmount)) {
            OnAmountChange();
            return 0;
        }
        return CMainWindow<Idd, 130>::WindowProc(msg, wParam, lParam);
    }

protected:
    void BindAmount(unsigned idAmount) {
        this->DDX_Control(idAmount, m_edtAmount);
        m_idAmount = idAmount;
    }

    CAmountEdit m_edtAmount;

private:
    unsigned m_idAmount = 0;
};

// A red line in chat.
void RedLine(std::uint32_t idText, int nChannel);
// The business request for the held business.
bool Send(int nAction, int nFlag, std::uint64_t u64Amount);

} // namespace boothbusiness
