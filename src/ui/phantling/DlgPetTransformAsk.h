#pragma once
// The transformation question (dialog 493): asked for a Phantling just
// caught that may be transformed.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgPetTransformAsk : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 493;
    static constexpr unsigned OWNER = 130;

    CDlgPetTransformAsk() : CMyYvDialog(IDD) {}

    void SetPhantling(std::uint32_t id) { m_idPhantling = id; }
    std::uint32_t GetPhantling() const { return m_idPhantling; }

private:
    std::uint32_t m_idPhantling = 0;
};
