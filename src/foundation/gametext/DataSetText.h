#pragma once
// A text of the data set by its id, as the game code shows it: empty where
// the data set is not there or holds no such text. Header only, over the
// data-set stand-in every layer that shows texts links.
#include "dataset/GameDataSet.h"

#include <cstdint>

inline const char* DataSetText(std::uint32_t idText) {
    IGameDataSet* pData = GameDataSetQuery();
    const char* psz = pData != nullptr ? pData->GetStr(idText) : nullptr;
    return psz != nullptr ? psz : "";
}
