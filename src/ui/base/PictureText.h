#pragma once
// A short text (typically digits) shown as a row or column of pictures, one
// per character, from the control pictures in one of several styles; the
// pictures can stand still or slide into place one after the other.
#include <string>
#include <vector>

class CPictureText {
public:
    struct SPicItem {
        std::string strAniFile;
        std::string strAniName;
    };
    struct SPicLayout {
        std::string strAniFile;
        std::string strAniName;
        int nStartY, nStartX;
        int nCurY, nCurX;
        int nEndY, nEndX;
        unsigned dwDelay; // after the layout, before it shows and slides
        int bMoving;
        double dSpeedY, dSpeedX; // pixels per millisecond
    };

    virtual ~CPictureText() = default;

    // With both names, appends a picture (then lays out when asked).
    void AddPicture(const char* file, const char* section, bool bRelayout);
    void Relayout() { Layout(m_nLayoutMode); }
    void Clear();
    void SetDirection(int n, bool bRelayout);
    void SetOrder(int n, bool bRelayout);
    // Applies at the next layout.
    void SetLayoutMode(int n) { m_nLayoutMode = n; }
    void SetSize(const int size[2]);
    void SetText(const char* text);
    void SetStyle(int n);
    // One picture per byte of the text that the style has a picture for.
    void Rebuild();
    void Show(int x, int y);
    static bool GetPictureSize(const char* file, const char* section, int out[2]);

    const std::vector<SPicItem>& GetPictures() const { return m_vecPictures; }
    const std::vector<SPicLayout>& GetLayout() const { return m_vecLayout; }

private:
    void Layout(int bAnimate);

    std::vector<SPicItem> m_vecPictures;
    std::vector<SPicLayout> m_vecLayout;
    int m_nLayoutMode = 0;
    int m_nDirection = 0; // 0 row, 1 column
    int m_nOrder = 0;     // 0 packed at the near edge, 1 at the far edge
    unsigned m_dwStart = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStyle = 0;
    std::string m_strText;
};
