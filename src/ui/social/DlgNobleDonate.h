#pragma once
// The nobility donation window (dialog 411), and the rank badge it lends
// the windows that show a player's nobility rank.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CMyYvImage;

class CDlgNobleDonate : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 411;
    static constexpr unsigned OWNER = 349;

    CDlgNobleDonate() : CMyYvDialog(IDD) {}

    // Puts the role's nobility rank on the control: the small badge with
    // the title as its tip; empty while the rank is unknown (asked once)
    // or for role 0. Reads nothing of the window, shown or not.
    static void ShowNobilityRank(std::uint32_t idRole, std::uint32_t dwLook, CMyYvImage& ctrl);
};
