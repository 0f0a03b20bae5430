#pragma once
// The one deal window shown at a time (player trade, stall buyer's view, NPC
// shop, long-term booth buying, nobility donation): a deal window that shows
// itself takes the place, hiding the one that held it.
class CMyYvDialog;

// The deal window shown now, or null.
extern CMyYvDialog* g_pActiveTradeDlg;

// pDlg is being shown: the other deal window named goes, pDlg is named.
void TakeActiveTradeDlg(CMyYvDialog* pDlg);
// pDlg goes away (hidden or destroyed): it is forgotten when named.
void LeaveActiveTradeDlg(const CMyYvDialog* pDlg);
