#pragma once
// Where the battle takes its battle map from. The map lives in the battle-field
// library, which the program loads at start-up from its own folder; the shell
// installs the library's factory here before the battle is first asked for.
// Tests that link the library directly install its factory themselves.
//
// User-interface thread only.
class ITessary;

using BattleMapFactory = ITessary* (*)();

// The factory the battle's constructor calls (null: none installed; the
// battle then has no map and every map operation does nothing).
void SetBattleMapFactory(BattleMapFactory pFactory);
BattleMapFactory GetBattleMapFactory();
