// The amount input's controls in the running main dialog: its limit lines,
// the step and MAX buttons and OK pressed as a player presses them, and its
// maximum worked out anew when the second currency changes (UI 4057).
#include "CommandRowFixtures.h"

#include "support/PlaceholderTexts.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/items/DlgAmountInput.h"

#include "gfx/GfxRecorder.h"

#include <gtest/gtest.h>

namespace amountinput {

using namespace testshell;

constexpr std::uint32_t kGoods = 1000030;

class AmountInput : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    AmountInput() {
        CRoleRecord r(80);
        r.PutText(ItemTypeLayout::NAME, "Herb", ItemTypeLayout::NAME_SIZE);
        r.PutU32(ItemTypeLayout::PRICE2, 10);
        r.PutU8(ItemTypeLayout::POSITION, 10);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kGoods, r);
        testsupport::PlaceholderTexts({250177u, 250179u});
        for (std::uint32_t id = 9000; id < 9037; ++id)
            g_objHero.AddBagItem(std::make_unique<CItem>(id, kGoods));
        Sent();
    }
    ~AmountInput() override { Input().ShowDialog(0); }
    CDlgAmountInput& Input() { return Gi().m_CDlgAmountInput; }
    void Press(unsigned nCtrl) { testshell::PressCornerOf(Input(), nCtrl); }
    const std::string& Text(unsigned nCtrl) { return Input().GetCtrl(nCtrl)->GetWindowText(); }
};

TEST_F(AmountInput, TheButtonsStepTheAmountAndOkRefusesPastTheMaximum) {
    g_objHero.SetEmoney(100); // currency for 10, room for 3
    Input().Open(kGoods);
    ASSERT_TRUE(Input().IsWindowVisible());
    EXPECT_EQ(Input().GetMaxAmount(), 3u);
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_LIMIT), "text 250177");
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_NAME), "Herb");
    // The goods have no picture: the box draws their tile, named for them
    // inside it, and writes no word of its own over the name beside it.
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_PICTURE), "");
    plat::gfx::Reset();
    Input().Show();
    RECT box{};
    Input().GetCtrl(AMOUNTINPUT_IDC_PICTURE)->GetWindowRect(box);
    bool bTile = false;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        bTile |=
            c.text.rfind("ani/ItemMinIcon.Ani:Item", 0) == 0 && c.x1 == box.left && c.y1 == box.top;
    EXPECT_TRUE(bTile);
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_EDIT), "1");
    Press(AMOUNTINPUT_IDC_ADD10);
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_EDIT), "11");
    Press(AMOUNTINPUT_IDC_OK);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_EDIT), "1");
    // A notice the refusal raised stands over the window until it is closed.
    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    Press(AMOUNTINPUT_IDC_MAX);
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_EDIT), "3");
    Press(AMOUNTINPUT_IDC_OK);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 53);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 3u);
    EXPECT_FALSE(Input().IsWindowVisible());
}

// The amount typed as a person types it: a click on the field, Backspace
// and a digit through the window queue (the keyboard hook first). The field
// has the keys, the chat input none of them, and OK buys what was typed.
TEST_F(AmountInput, AnAmountTypedIntoTheFieldIsWhatOkBuys) {
    g_objHero.SetEmoney(100);
    CDlgChatInput& chat = Gi().m_CDlgChatInput;
    chat.ShowDialog(5);
    chat.GiveEditFocus();
    Input().Open(kGoods);
    ASSERT_TRUE(Input().IsWindowVisible());
    MoveAndClickAt(CentreOf(*Input().GetCtrl(AMOUNTINPUT_IDC_EDIT)));
    const HWND hWnd = m_pDlg->GetSafeHwnd();
    const auto press = [hWnd](int vk, int ch) {
        PostMessageA(hWnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        PostMessageA(hWnd, WM_CHAR, static_cast<WPARAM>(ch), 0);
        PostMessageA(hWnd, WM_KEYUP, static_cast<WPARAM>(vk), 0);
        PumpAll();
    };
    press(0x08, 0x08);
    press('2', '2');
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_EDIT), "2");
    EXPECT_EQ(chat.GetLineText(), "");
    Press(AMOUNTINPUT_IDC_OK);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 2u);
}

TEST_F(AmountInput, ThePriceLineNamesWhatAPieceCosts) {
    GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string());
    g_objHero.SetEmoney(100);
    Input().Open(kGoods);
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_LABEL2), "Price: 10 emoney a piece");
}

TEST_F(AmountInput, ASecondCurrencyChangeWorksTheMaximumOutAgain) {
    g_objHero.SetEmoney(100);
    Input().Open(kGoods);
    g_objHero.SetEmoney(20); // currency for 2
    m_pDlg->DispatchCommand(UICMD_POINT_RESET_AMOUNT, 0);
    EXPECT_EQ(Input().GetMaxAmount(), 2u);
    EXPECT_EQ(Text(AMOUNTINPUT_IDC_LIMIT), "text 250179");
}

} // namespace amountinput
