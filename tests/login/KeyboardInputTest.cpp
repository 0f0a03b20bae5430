// The login layer's keyboard editor over the polled scan-code state, with
// the manual clock: characters from the scan-code table, the password's key
// mapping made of the account name, the repeat gates and the length limit.
#include "ui/login/KeyboardInput.h"
#include "keyboard/Keyboard.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kb = plat::keyboard;

namespace {

class KeyboardInput : public ::testing::Test {
protected:
    KeyboardInput() {
        kb::Reset();
        kb::SetCapsLock(false);
        m_hWnd = plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
        m_input.Init(m_hWnd, 15);
        m_input.SetMappingEnabled(false);
        m_input.SetText(m_empty, nullptr);
    }
    ~KeyboardInput() override {
        kb::Reset();
        kb::SetCapsLock(false);
        DestroyWindow(m_hWnd);
    }
    // One step with the keys held; the keys are released afterwards and a
    // step sees the release, past the input pause.
    int Press(std::vector<int> keys) {
        for (int k : keys)
            kb::SetKeyDown(k, true);
        const int r = m_input.Process(m_start, m_end);
        for (int k : keys)
            kb::SetKeyDown(k, false);
        m_clock.Advance(KEYBOARD_INPUT_PAUSE_MS + 1);
        m_input.Process(m_start, m_end);
        return r;
    }
    std::string Text() {
        CEncryptData out;
        m_input.GetText(out);
        char buf[MAXESTR];
        return out.GetString(buf, sizeof buf);
    }

    testsupport::ManualClock m_clock{50000};
    HWND m_hWnd = nullptr;
    CEncryptData m_empty;
    CKeyboardInput m_input;
    int m_start = 0;
    int m_end = 0;
};

TEST(KeyboardMapping, TheKeyOfAnAccountAndTheMappedValuesOfItsKeys) {
    // "abc" sums to 294; the key is the low bytes of the next 16 values.
    unsigned char key[KEYBOARD_KEY_SIZE];
    CKeyboardInput::DeriveKey("abc", key);
    const unsigned char expected[KEYBOARD_KEY_SIZE] = {0xe6, 0x07, 0xd8, 0xbb, 0x3c, 0xaf,
                                                       0x22, 0x52, 0x5a, 0xe8, 0x01, 0x5a,
                                                       0x94, 0x85, 0x89, 0xe7};
    EXPECT_EQ(std::vector<unsigned char>(key, key + 16),
              std::vector<unsigned char>(expected, expected + 16));
    struct Case {
        int code;
        int value;
    };
    for (const Case c : {Case{30, 104}, Case{158, 232}, Case{2, 33}, Case{11, 174}})
        EXPECT_EQ(CKeyboardInput::MapCode(key, c.code), c.value) << c.code;
    // Another account gives other values for the same key; the same gives
    // the same.
    unsigned char other[KEYBOARD_KEY_SIZE];
    CKeyboardInput::DeriveKey("abd", other);
    EXPECT_NE(CKeyboardInput::MapCode(other, 30), 104);
    CKeyboardInput::DeriveKey("abc", other);
    EXPECT_EQ(CKeyboardInput::MapCode(other, 30), 104);
}

TEST_F(KeyboardInput, ShiftAndCapsLockChooseTheColumnDigitsIgnoreShift) {
    EXPECT_EQ(Press({SCAN_LSHIFT, 3}), 1);  // Shift+2
    EXPECT_EQ(Press({SCAN_RSHIFT, 12}), 1); // Shift+minus
    EXPECT_EQ(Press({30}), 1);              // a
    kb::SetCapsLock(true);
    EXPECT_EQ(Press({30}), 1);              // A
    EXPECT_EQ(Press({SCAN_LSHIFT, 30}), 1); // caps and shift: a
    EXPECT_EQ(Press({300}), 0);             // beyond the table: nothing
    EXPECT_EQ(Text(), "2_aAa");
    EXPECT_EQ(m_start, 5);
    EXPECT_EQ(m_end, 5);
    EXPECT_FALSE(m_input.IsKeyDown(256));
}

TEST_F(KeyboardInput, CapsLockPressedTogglesTheLock) {
    Press({SCAN_CAPSLOCK});
    EXPECT_TRUE(kb::IsCapsLockOn());
    Press({30});
    EXPECT_EQ(Text(), "A");
}

TEST_F(KeyboardInput, KeypadDecimalDeletesInsideTheTextAndTypesAtItsEnd) {
    Press({30});
    Press({48});
    Press({46}); // "abc"
    m_start = m_end = 1;
    EXPECT_EQ(Press({SCAN_NUMPAD_DECIMAL}), 1);
    EXPECT_EQ(Text(), "ac");
    m_start = m_end = 2;
    EXPECT_EQ(Press({SCAN_NUMPAD_DECIMAL}), 1);
    EXPECT_EQ(Text(), "ac.");
}

TEST_F(KeyboardInput, ATypedKeyReplacesTheSelection) {
    for (int k : {30, 48, 46, 32, 18}) // "abcde"
        Press({k});
    m_start = 4;
    m_end = 1; // given backwards
    EXPECT_EQ(Press({30}), 1);
    EXPECT_EQ(Text(), "aae");
    EXPECT_EQ(m_start, 2);
    EXPECT_EQ(m_end, 2);
}

TEST_F(KeyboardInput, AFullTextRefusesTheNextKeyAndChangesNothing) {
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(Press({2}), 1);
    EXPECT_EQ(Press({3}), KEYBOARD_TEXT_FULL);
    EXPECT_EQ(Text(), std::string(15, '1'));
    EXPECT_EQ(m_start, 15);
}

TEST_F(KeyboardInput, HeldBackspaceRemovesOneAtOnceThenOneEvery200Ms) {
    for (int k : {30, 48, 46, 32, 18})
        Press({k});
    kb::SetKeyDown(SCAN_BACKSPACE, true);
    EXPECT_EQ(m_input.Process(m_start, m_end), 1);
    EXPECT_EQ(Text(), "abcd");
    std::vector<int> results;
    for (int t = 0; t < 10; ++t) { // 50 ms steps for 500 ms
        m_clock.Advance(50);
        results.push_back(m_input.Process(m_start, m_end));
    }
    // At 200 and 400 ms after the first removal.
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Text(), "ab");
    kb::SetKeyDown(SCAN_BACKSPACE, false);
}

TEST_F(KeyboardInput, MappedPasswordsHoldValuesNotCharacters) {
    CEncryptData password;
    EXPECT_FALSE(m_input.SetText(password, "abc")); // a new key text empties the text
    m_input.SetMappingEnabled(true);
    EXPECT_TRUE(m_input.SetText(password, "abc"));
    Press({30});
    Press({SCAN_LSHIFT, 30});
    Press({2});
    Press({11});
    const std::string text = Text();
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 104);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 232);
    EXPECT_EQ(static_cast<unsigned char>(text[2]), 33);
    EXPECT_EQ(static_cast<unsigned char>(text[3]), 174);
}

TEST_F(KeyboardInput, WithoutAWindowTheEditorReadsNothing) {
    CKeyboardInput silent;
    silent.Init(nullptr, 15);
    kb::SetKeyDown(30, true);
    int s = 0, e = 0;
    EXPECT_EQ(silent.Process(s, e), 0);
    EXPECT_EQ(silent.GetLength(), 0);
}

// A window backend holds a press back while keys wait for this reader's
// polls: each poll counts and takes what waits; once the reader lets go,
// nothing waits for it any more.
TEST_F(KeyboardInput, PollsTakeWhatWaitsAndAReleasedReaderLeavesNothingWaiting) {
    const unsigned long before = kb::PollCount();
    kb::SetKeyDown(30, true);
    kb::SetKeyDown(30, false);
    kb::SetKeyDown(48, true);
    EXPECT_TRUE(kb::HasPendingChanges());
    m_input.Process(m_start, m_end);
    EXPECT_EQ(kb::PollCount(), before + 1);
    EXPECT_TRUE(kb::HasPendingChanges()) << "one press a poll";
    m_input.Release();
    EXPECT_FALSE(kb::HasPendingChanges());
    EXPECT_TRUE(kb::IsKeyDown(48));
}

} // namespace
