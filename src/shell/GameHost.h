#pragma once
// The game's answers to what the shared windows of the UI base ask of the
// layers above them: the message box (IMsgBoxHost), the status icons
// (IStatusIconHost), the item grids' links (IGridLink) and the tips' data
// (ITipHost). Each answers from the hero and its feature records where they
// exist; what no record keeps yet reads as the interface's default.
//
// InstallGameHooks (shell/GameHooks.h) installs them with the other seams.
void InstallGameHosts();
void RemoveGameHosts();
