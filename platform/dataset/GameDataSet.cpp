#include "dataset/GameDataSet.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

class CGameDataSet final : public IGameDataSet {
public:
    const char* GetStr(std::uint32_t id) override {
        std::lock_guard lock(m_mutex);
        auto it = m_texts.find(id);
        return it == m_texts.end() ? "" : it->second.c_str();
    }
    const char* GetLanguageName() override {
        std::lock_guard lock(m_mutex);
        return m_language.c_str();
    }
    void SetStr(std::uint32_t id, const std::string& text) override {
        std::lock_guard lock(m_mutex);
        m_texts[id] = text; // std::map keeps earlier c_str() pointers of other ids valid
    }
    void SetLanguageName(const std::string& name) override {
        std::lock_guard lock(m_mutex);
        m_language = name;
    }
    void Clear() override {
        std::lock_guard lock(m_mutex);
        m_texts.clear();
        m_language = "English";
    }

private:
    std::mutex m_mutex;
    std::map<std::uint32_t, std::string> m_texts;
    std::string m_language = "English";
};

std::unique_ptr<CGameDataSet> g_dataSet;
std::mutex g_createMutex;

} // namespace

IGameDataSet* GameDataSetQuery() {
    std::lock_guard lock(g_createMutex);
    if (!g_dataSet)
        g_dataSet = std::make_unique<CGameDataSet>();
    return g_dataSet.get();
}

void GameDataSetDestroy() {
    std::lock_guard lock(g_createMutex);
    g_dataSet.reset();
}
