#pragma once
// The map region editor behind dialog 482: the game master adds, selects,
// changes and deletes the camera regions of the map the hero stands on, and
// saves them to the map's region file. It holds the lists of the maps it has
// touched (read from their files on first use), the mode of the next world
// click and the selection, and the texts and boxes of the dialog's fields.
#include "gamemap/GamemapTypes.h" // POINT
#include "shell/ViewRegions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What the dialog's controls hold: the edit fields as typed, the four boxes.
struct SRegionEditFields {
    std::string x, y, radius, width, height, offsetX, offsetY;
    bool bCircle = false;
    bool bRect = false;
    bool bVertical = false;
    bool bHorizontal = false;
};

class CRegionEditor {
public:
    // What the next world click does.
    enum EMode : int { MODE_ADD = 0, MODE_SELECT = 1, MODE_IDLE = 2 };

    // strFolder: where the maps' region files lie ("<map id>.txt").
    explicit CRegionEditor(std::string strFolder) : m_strFolder(std::move(strFolder)) {}

    // The map's list, read from its file on first use.
    std::vector<SViewRegion>& Regions(int idMap);
    // Whether the map's list is held (read or edited) here.
    bool HoldsMap(int idMap) const { return m_mapRegions.count(idMap) != 0; }

    // The editing switch: on while the window is shown; the world frame
    // outlines the regions and the camera follows the edited lists then.
    void SetEditing(bool bOn) { m_bEditing = bOn; }
    bool IsEditing() const { return m_bEditing; }
    std::string FileOf(int idMap) const;

    // The window was shown: idle, nothing selected.
    void OnShown();
    void PressAdd() { m_nMode = MODE_ADD; }
    void PressSelect() { m_nMode = MODE_SELECT; }

    // A new circle of radius 50 centred on the world point, selected; the
    // mode goes back to idle. False (nothing added) when the map's list is
    // full.
    bool AddRegionAt(int idMap, POINT world);
    // The first region holding the point becomes the selection; false (the
    // mode stays) when none does.
    bool SelectRegionAt(int idMap, POINT world);
    // Fills the fields from a region; nothing for a stale index.
    void ShowRegion(int idMap, int nIndex);
    // Writes the fields over the selected region.
    void Apply();
    // Deletes the selected region; the selection is cleared.
    bool Delete();
    // Writes the region file of every map touched; false when one failed.
    bool Save();

    // What the dialog and the world click do with the editor, telling the
    // player in the chat list (channel 2017, red): a world click by mode
    // (select on empty ground says so with text 160170 and keeps the
    // mode), and Save with text 160171 or, on failure, 160172.
    void ClickAt(int idMap, POINT world);
    void SaveAndTell();

    // Outlines the map's regions on the screen, toScreen converting world
    // points: the selection in one colour, fixed regions in another, the
    // rest in a third; a circle as a polyline of steps no wider than 30
    // degrees.
    void DrawRegions(int idMap, const std::function<POINT(POINT)>& toScreen);

    // The check boxes keep one shape: a circle, or a rectangle with exactly
    // one fall-off direction; empty size fields are filled from the others.
    void CheckCircle();
    void CheckRect();
    void CheckVertical();
    void CheckHorizontal();

    int GetMode() const { return m_nMode; }
    int GetSelectedMap() const { return m_idMap; }
    int GetSelectedIndex() const { return m_nIndex; }
    SRegionEditFields& Fields() { return m_fields; }

private:
    SViewRegion* Selected();
    void FillEmptySizes();

    std::string m_strFolder;
    std::map<int, std::vector<SViewRegion>> m_mapRegions;
    bool m_bEditing = false;
    int m_nMode = MODE_IDLE;
    int m_idMap = 0;
    int m_nIndex = -1;
    SRegionEditFields m_fields;
};

// Writes a region list in the form LoadViewRegions reads, through a
// temporary file renamed over the old one; false (the old file kept) on any
// failure.
bool SaveViewRegions(const std::string& strFile, const std::vector<SViewRegion>& list);
