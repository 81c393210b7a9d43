// LocalDataManager: the local data file's load and save.
#include "data/LocalDataManager.h"

#include <fstream>
#include <system_error>

#include "engine/runtime/FileAside.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RegularFile.h"
#include "engine/runtime/Settings.h"

void LocalDataManager::Init() { m_filePath = engine::Settings::DataDir() / kFileName; }

void LocalDataManager::OnAllManagerInit() {
    m_map = nlohmann::json::object();
    std::error_code ec;
    if (!std::filesystem::exists(m_filePath, ec)) return;
    try {
        // As the save is read: a plain file of bounded size only, never waiting on a FIFO.
        std::string problem;
        const auto bytes = engine::ReadRegularFile(m_filePath, problem, kMaxFileBytes);
        if (!bytes) throw std::runtime_error("it " + problem);
        nlohmann::json map = nlohmann::json::parse(bytes->begin(), bytes->end());
        if (!map.is_object()) throw std::runtime_error("the file holds no map");
        m_map = std::move(map);
    } catch (const std::exception& e) {
        // Kept aside, so that the write at shutdown does not put an empty map over it.
        std::error_code moveError;
        const auto aside = engine::SetAside(m_filePath, moveError);
        engine::Log::Error("LocalData.cfg cannot be read, starting with an empty map: " + std::string(e.what()) +
                           (aside ? " (kept as " + aside->filename().string() + ")"
                                  : " (it could not be moved aside: " + moveError.message() + ")"));
    }
}

void LocalDataManager::BeforeAllManagerDestroy() { Write(); }

void LocalDataManager::Destroy() { m_map.reset(); }

void LocalDataManager::Write() const {
    try {
        if (m_filePath.empty()) throw std::runtime_error("no file path before Init");
        std::error_code ec;
        std::filesystem::create_directories(m_filePath.parent_path(), ec);
        // Written beside and then renamed over the old file, so that a write cut short never
        // leaves half a map behind.
        std::filesystem::path temp = m_filePath;
        temp += ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot create " + temp.string());
            out << (m_map ? *m_map : nlohmann::json::object()).dump();
            out.flush();
            if (!out) throw std::runtime_error("cannot write " + temp.string());
        }
        std::filesystem::rename(temp, m_filePath);
    } catch (const std::exception& e) {
        engine::Log::Error("LocalData.cfg cannot be written: " + std::string(e.what()));
    }
}
