// The main dialog's side of the map region editor: dialog 482's controls
// hand their texts and marks to the editor and take back what it shows, the
// window's showing switches the editor on and off, and the world click and
// the world frame reach it while it is there.
#include "gamemap/IGamemap.h"
#include "shell/MainDlg.h"
#include "shell/ProgramPath.h"
#include "shell/RegionEditor.h"

namespace {

// Copies the region editor's state between the editor object and the dialog's controls and passes
// the user's actions on to the editor. A click on a handled control first reads the listed
// controls into the editor's fields, then runs one editor command, then writes the fields back, so
// those fields are the state both sides share. RegionEditor() makes the editor and its host
// together on first use; world clicks and drawing do nothing before that. The toggle only shows or
// hides the window, and OnRegionEditShown is where editing is switched.
constexpr int kRegionEditShow = 5;
constexpr int kRegionEditHide = 0;

// Pairs a control with the field it edits through a member pointer, so ReadControls and
// WriteControls walk the same table and cannot disagree. A new text field needs one row here and
// no further copying code.
struct SRegionEditText {
    unsigned nCtrlId;
    std::string SRegionEditFields::*pField;
};
constexpr SRegionEditText kRegionEditTexts[] = {
    {REGION_EDIT_X, &SRegionEditFields::x},
    {REGION_EDIT_Y, &SRegionEditFields::y},
    {REGION_EDIT_RADIUS, &SRegionEditFields::radius},
    {REGION_EDIT_WIDTH, &SRegionEditFields::width},
    {REGION_EDIT_HEIGHT, &SRegionEditFields::height},
    {REGION_EDIT_OFFSET_X, &SRegionEditFields::offsetX},
    {REGION_EDIT_OFFSET_Y, &SRegionEditFields::offsetY},
};

struct SRegionEditBox {
    unsigned nCtrlId;
    bool SRegionEditFields::*pField;
};
constexpr SRegionEditBox kRegionEditBoxes[] = {
    {REGION_EDIT_CIRCLE, &SRegionEditFields::bCircle},
    {REGION_EDIT_RECT, &SRegionEditFields::bRect},
    {REGION_EDIT_VERTICAL, &SRegionEditFields::bVertical},
    {REGION_EDIT_HORIZONTAL, &SRegionEditFields::bHorizontal},
};

// Holds references only, so the window and the editor must both outlive it.
class CMainDlgRegionEditHost final : public IRegionEditHost {
public:
    CMainDlgRegionEditHost(CRegionEditDlg& wnd, CRegionEditor& editor)
        : m_wnd(wnd), m_editor(editor) {}

    // Reading first lets the command work on what the user has typed; writing afterwards shows
    // what the command changed. An id outside the switch still refreshes the fields but runs
    // nothing and leaves the controls as they are.
    void OnRegionEditClick(unsigned nCtrlId) override {
        ReadControls();
        switch (nCtrlId) {
        case REGION_EDIT_APPLY:
            m_editor.Apply();
            break;
        case REGION_EDIT_ADD:
            m_editor.PressAdd();
            break;
        case REGION_EDIT_SELECT:
            m_editor.PressSelect();
            break;
        case REGION_EDIT_DELETE:
            m_editor.Delete();
            break;
        case REGION_EDIT_SAVE:
            m_editor.SaveAndTell();
            break;
        case REGION_EDIT_CIRCLE:
            m_editor.CheckCircle();
            break;
        case REGION_EDIT_RECT:
            m_editor.CheckRect();
            break;
        case REGION_EDIT_VERTICAL:
            m_editor.CheckVertical();
            break;
        case REGION_EDIT_HORIZONTAL:
            m_editor.CheckHorizontal();
            break;
        default:
            return;
        }
        WriteControls();
    }

    // On showing, OnShown runs while the editor has not yet been told it is editing; hiding only
    // clears the editing state.
    void OnRegionEditShown(bool bShown) override {
        if (bShown)
            m_editor.OnShown();
        m_editor.SetEditing(bShown);
    }

    // What the editor shows goes into the controls (a world click changed
    // the selection).
    void WriteControls() {
        const SRegionEditFields& f = m_editor.Fields();
        for (const SRegionEditText& t : kRegionEditTexts)
            m_wnd.SetFieldText(t.nCtrlId, f.*t.pField);
        for (const SRegionEditBox& b : kRegionEditBoxes)
            m_wnd.SetBoxChecked(b.nCtrlId, f.*b.pField);
    }

private:
    void ReadControls() {
        SRegionEditFields& f = m_editor.Fields();
        for (const SRegionEditText& t : kRegionEditTexts)
            f.*t.pField = m_wnd.GetFieldText(t.nCtrlId);
        for (const SRegionEditBox& b : kRegionEditBoxes)
            f.*b.pField = m_wnd.IsBoxChecked(b.nCtrlId);
    }

    CRegionEditDlg& m_wnd;
    CRegionEditor& m_editor;
};

} // namespace

CRegionEditor& COrlentDlg::RegionEditor() {
    if (!m_pRegionEditor) {
        m_pRegionEditor = std::make_shared<CRegionEditor>(
            m_strRegionEditFolder.empty() ? ProgramFile("data/regions") : m_strRegionEditFolder);
        // The editor has to exist by now, because the host binds a reference to it.
        auto pHost = std::make_shared<CMainDlgRegionEditHost>(m_dlgGameInterface.m_CRegionEditDlg,
                                                              *m_pRegionEditor);
        // The window gets a bare pointer; m_pRegionEditHost is what keeps the host alive for its
        // callbacks.
        m_dlgGameInterface.m_CRegionEditDlg.SetHost(pHost.get());
        m_pRegionEditHost = std::move(pHost);
    }
    return *m_pRegionEditor;
}

void COrlentDlg::ToggleRegionEditor() {
    // Fetched before the interface check, so the host is attached before the window can be shown
    // from here.
    CRegionEditor& editor = RegionEditor();
    if (!IsInterfaceCreated())
        return;
    m_dlgGameInterface.m_CRegionEditDlg.ShowDialog(editor.IsEditing() ? kRegionEditHide
                                                                      : kRegionEditShow);
}

void COrlentDlg::RegionEditorClick(POINT screen) {
    if (!m_pRegionEditor || m_pRegionEditor->GetMode() == CRegionEditor::MODE_IDLE)
        return;
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    POINT world{};
    pMap->ScreenToWorld(screen.x, screen.y, &world.x, &world.y);
    m_pRegionEditor->ClickAt(pMap->GetMapId(), world);
    // The cast holds because RegionEditor() stores exactly this type, and sets it together with
    // the editor tested above.
    static_cast<CMainDlgRegionEditHost&>(*m_pRegionEditHost).WriteControls();
}

void COrlentDlg::DrawRegionEditor() {
    if (!m_pRegionEditor || !m_pRegionEditor->IsEditing())
        return;
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return;
    m_pRegionEditor->DrawRegions(pMap->GetMapId(), [pMap](POINT world) {
        POINT screen{};
        pMap->WorldToScreen(world.x, world.y, &screen.x, &screen.y);
        return screen;
    });
}
