#pragma once
// The data set of texts (by id) and pictures (by section name) in the user's
// language. Texts are game text: bytes in the program's double-byte code page.
// Tests fill the tables; the program may load them from small files of ours.
#include <cstdint>
#include <string>

class IGameDataSet {
public:
    virtual ~IGameDataSet() = default;
    // The text with this id; an unknown id gives "" (never null).
    virtual const char* GetStr(std::uint32_t id) = 0;
    // The language name of the data set (for example "English").
    virtual const char* GetLanguageName() = 0;

    // Filling, for tests and for loading our own files.
    virtual void SetStr(std::uint32_t id, const std::string& text) = 0;
    virtual void SetLanguageName(const std::string& name) = 0;
    virtual void Clear() = 0;
};

// The process's one data set, created on first use.
IGameDataSet* GameDataSetQuery();
void GameDataSetDestroy();
