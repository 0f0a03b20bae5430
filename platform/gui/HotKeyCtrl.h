#pragma once
// The framework's hot-key control: while it has the keyboard, a key pressed
// becomes its combination, with the modifiers held at that moment. A
// modifier pressed alone changes nothing.
#include "gui/YvGui.h"

#include <cstdint>

// Modifier flags of a combination.
constexpr std::uint16_t HOTKEYF_SHIFT = 1;
constexpr std::uint16_t HOTKEYF_CONTROL = 2;
constexpr std::uint16_t HOTKEYF_ALT = 4;

class CHotKeyCtrl : public CYvCtrl {
public:
    void GetHotKey(std::uint16_t& wVirtualKey, std::uint16_t& wModifiers) const {
        wVirtualKey = m_wKey;
        wModifiers = m_wModifiers;
    }
    void SetHotKey(std::uint16_t wVirtualKey, std::uint16_t wModifiers) {
        m_wKey = wVirtualKey;
        m_wModifiers = wModifiers;
    }
    // Takes the keyboard.
    void SetFocus();
    // Nothing of its own to draw: the dialog shows the combination.
    int Show() override { return 0; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::uint16_t m_wKey = 0;
    std::uint16_t m_wModifiers = 0;
};
