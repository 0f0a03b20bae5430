#pragma once
// The picture control of the game windows: item icons, faces, magic and
// skill icons, server and talent pictures, control pictures, booth items,
// other players' items and bars. The picture type chosen per control decides
// the picture file, how it is drawn, which quality effect and plus level it
// shows, and which UI commands the mouse over it or a click on it posts
// (tips, drags). Clicks reach the owner window as window commands, like
// button clicks.
//
// CMyYvPicTextCtrl shows a picture text sized to the control.
#include "gui/YvGui.h"
#include "ui/base/PictureText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class IMy3DEffect;

class CMyYvImage : public CYvImage {
public:
    CMyYvImage() = default;
    ~CMyYvImage() override;

    bool InitPicture(const char* name, int nType, int nValue, int nExtra);
    bool SetPicture(const char* name, int nValue, bool bFocus, int nType = -1);
    void ClearPicture();
    bool HasPicture() const { return m_bHasPicture != 0; }
    void SetBackGroundAni(const char* name);
    void SetItemPicture(std::uint32_t idType);
    // The name the picture's tile shows where the data set lacks the
    // picture (a skill's or a talent's name); the next picture set or
    // cleared drops it.
    void SetTileLabel(std::string strLabel) { m_strLabel = std::move(strLabel); }
    const std::string& GetTileLabel() const { return m_strLabel; }
    // A picture that is only art with a word in it (the tip box's): while
    // the control has no picture of its own, its caption stands in its
    // place, so the window never shows an empty box.
    void SetCaptionInPlace(bool b) { m_bCaptionInPlace = b ? 1 : 0; }
    void SetItemQuality(int nQuality);
    void SetBigEffect(int n) { m_bBigEffect = n; }
    void UpdateQualityEffect();
    void AddEffect(const char* name);
    void DeleteEffect(const char* name);
    bool TestEffect(const char* name) const;
    void ProcessEffect();
    void ShowFocus();

    void SetGrey(bool b) { m_bGrey = b ? 1 : 0; }
    // Grows the drawn picture by some pixels on every side, round its
    // centre (0: its own size), so a chosen entry stands out of its column.
    void SetZoom(int nPixels) { m_nZoom = nPixels > 0 ? nPixels : 0; }
    int GetZoom() const { return m_nZoom; }
    void SetNoDrag(bool b) { m_bNoDrag = b ? 1 : 0; }
    void SetDragArmed(bool b) { m_bDragArmed = b ? 1 : 0; }
    void SetBar(bool bOn, float fRatio, bool bHorizontal = true, bool bStretch = true) {
        m_bBarOn = bOn ? 1 : 0;
        m_fRatio = fRatio;
        m_bHorizontal = bHorizontal ? 1 : 0;
        m_bStretch = bStretch ? 1 : 0;
    }
    // A bar's shown value and kind (1 life, 2 mana, 3 stamina, 4 experience,
    // 0 none) with its fill; kind 0 draws no bar.
    void SetBarValue(std::uint32_t dwValue, int nKind, float fRatio) {
        m_dwBarValue = dwValue;
        m_nBarKind = nKind;
        SetBar(nKind != 0, fRatio);
    }
    std::uint32_t GetBarValue() const { return m_dwBarValue; }
    int GetBarKind() const { return m_nBarKind; }
    float GetBarRatio() const { return m_fRatio; }
    void SetLook(int nLook) { m_nLook = nLook; }
    int GetLook() const { return m_nLook; }
    int GetType() const { return m_nType; }
    int GetQuality() const { return m_nQuality; }
    int GetPlusLevel() const { return m_nPlusLevel; }
    void SetPlusLevel(int n) { m_nPlusLevel = n; }
    int GetData() const { return m_nData; }
    int GetExtra() const { return m_nExtra; }
    int GetCommand() const { return m_nCommand; }
    const std::string& GetAniFile() const { return m_strAniFile; }
    const CMyRect& GetSrcRect() const { return m_rcSrc; }
    bool IsHovered() const { return m_bHovered != 0; }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // The picture is the control's own drawing, not the library background.
    void ShowBackGround() override {}
    void ShowImage() override { ShowPicture(); }
    void ShowPicture();

private:
    void DrawByType(int x, int y, int w, int h);
    void DrawBar(int x, int y, int w, int h);
    void DrawPlainBar(int x, int y, int w, int h, float ratio);
    void DrawPlusLevel(int right, int y);
    void OnHover();
    void OnPress(POINT pt);
    void OnRelease();
    bool AskOnce();
    bool IsMagicPicture() const { return m_nType == 3 || m_nType == 4 || m_nType == 24; }
    bool SizeFromPicture(const char* name);
    void ApplyItemState(const struct SImageItem& item);

    int m_nQuality = 0;
    std::uint8_t m_bDragArmed = 0;
    std::uint8_t m_bGrey = 0;
    int m_nZoom = 0;
    std::uint8_t m_bNoDrag = 0;
    std::uint8_t m_bCaptionInPlace = 0;
    std::uint8_t m_bHasPicture = 0;
    std::uint8_t m_bFocus = 0;
    int m_nCommand = -1;
    int m_nData = 0;
    int m_nExtra = -1;
    int m_nLook = 0;
    int m_bBarOn = 0;
    float m_fRatio = 0;
    std::uint32_t m_dwBarValue = 0;
    int m_nBarKind = 0;
    CMyRect m_rcSrc{0, 0, 0, 0};
    std::uint8_t m_bHorizontal = 1;
    std::uint8_t m_bStretch = 1;
    std::uint8_t m_bCaptured = 0;
    std::string m_strAniFile = kControlAni;
    // What the image's tile says where its picture is missing (the item's
    // name; empty: nothing).
    std::string m_strLabel;
    int m_nType = 0;
    int m_bHovered = 0;
    IMy3DEffect* m_pEffect = nullptr;
    int m_bBigEffect = 0;
    int m_nPlusLevel = 0;
};

class CMyYvPicTextCtrl : public CYvImage {
public:
    CMyYvPicTextCtrl();
    ~CMyYvPicTextCtrl() override;
    void AddPicture(const char* file, const char* section, bool bRelayout);
    void Relayout();
    void Clear();
    void SetDirection(int n, bool bRelayout);
    void SetOrder(int n, bool bRelayout);
    void SetLayoutMode(int n);
    void SetText(const char* text);
    void SetStyle(int n);
    void MoveWindow(int x, int y, int width, int height, bool bRepaint = true) override;
    // The pictures of the text; a text whose style has no pictures (or
    // whose pictures the data set lacks) is written out instead, so that it
    // is never drawn as nothing.
    void ShowImage() override;
    CPictureText& GetPictureText() { return *m_pText; }
    const std::string& GetText() const { return m_strText; }

private:
    std::unique_ptr<CPictureText> m_pText;
    std::string m_strText;
};
