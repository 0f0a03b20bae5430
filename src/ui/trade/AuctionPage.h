#pragma once
// A page of an auction window (the auction 415 or the new auction's frame
// 541): it knows the frame it belongs to, and closing it for reason 1 or 2
// leaves it open, as it leaves the frame.
#include "ui/main/ItemWindow.h"

template <unsigned Id, unsigned FrameId, class Frame>
class CAuctionPage : public CMainWindow<Id, FrameId> {
public:
    void SetFrame(Frame* pFrame) { m_pFrame = pFrame; }
    int OnCloseWindow(int nReason) override { return nReason == 1 || nReason == 2 ? 0 : 1; }

protected:
    Frame* m_pFrame = nullptr;
};
