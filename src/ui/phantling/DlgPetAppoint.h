#pragma once
// The Phantling appointment window (dialog 500): the Phantling it shows.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgPetAppoint : public CMainWindow<500, 130> {
public:
    void SetPhantling(std::uint32_t id) { m_idPhantling = id; }
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    // Re-reads the appointment of the Phantling.
    void Refresh(std::uint32_t idPhantling) {
        m_idPhantling = idPhantling;
        Refresh();
    }
    using CMainWindow::Refresh;
    // The interface's frame: the timed look for a better appointment, which
    // comes with the appointment window's own work; nothing to do yet.
    void Process() {}

private:
    std::uint32_t m_idPhantling = 0;
};
