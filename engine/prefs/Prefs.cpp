/*
 * Holds typed settings in a map in memory, filled from a JSON file by the constructor and written
 * back whole by Save. Reads and writes touch only the map; m_dirty records that it has changed
 * since the last load or successful Save, and Save does nothing without it. The static Prefs calls
 * look up the running Application's store each time and forward to it, falling back to a harmless
 * result when there is none.
 */
#include "engine/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

#include "engine/runtime/Application.h"
#include "engine/runtime/FileAside.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/RegularFile.h"

namespace engine {
namespace {

// File form: { "version": 1, "entries": { "key": { "int": 3 } | { "float": 0.5 } | { "string": "x" } } }
constexpr int kVersion = 1;

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : m_file(std::move(file)) { Load(); }

void PrefsStore::Load() {
    if (m_file.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(m_file, ec)) return;
    std::string problem;
    const auto bytes = ReadRegularFile(m_file, problem, kMaxFileBytes);
    // Filled apart from m_entries so that loading is all or nothing: if the first entry is good
    // and the second damaged, the first is dropped as well.
    std::map<std::string, Value, std::less<>> entries;
    if (bytes) {
        // The final false makes the parser return a discarded value on bad syntax instead of
        // throwing.
        nlohmann::json json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (json.is_discarded() || !json.is_object() || !json.contains("entries") || !json["entries"].is_object()) {
            problem = "is damaged";
        } else {
            for (const auto& [key, entry] : json["entries"].items()) {
                if (!entry.is_object() || entry.size() != 1) {
                    problem = "holds a damaged entry \"" + key + "\"";
                    break;
                }
                const auto first = entry.begin();
                const std::string& kind = first.key();
                const auto& value = first.value();
                // A float accepts any JSON number, so {"float": 2} loads as 2.0f, while {"int":
                // 2.5} counts as damaged.
                if (kind == "int" && value.is_number_integer()) entries[key] = value.get<int>();
                else if (kind == "float" && value.is_number()) entries[key] = value.get<float>();
                else if (kind == "string" && value.is_string()) entries[key] = value.get<std::string>();
                else {
                    problem = "holds a damaged entry \"" + key + "\"";
                    break;
                }
            }
        }
    }
    // An empty problem is the sign of success. m_dirty stays false, so a Save straight after
    // loading leaves the file alone.
    if (problem.empty()) {
        m_entries = std::move(entries);
        return;
    }
    // The damaged file is kept aside, never overwritten: someone may want what is in it.
    const auto aside = SetAside(m_file, ec);
    Log::Error("Prefs: " + m_file.string() + " " + problem + "; starting with no stored settings" +
               (aside ? " (kept as " + aside->string() + ")" : " (could not move it aside: " + ec.message() + ")"));
}

bool PrefsStore::Save() {
    // Having nothing to write counts as success, as does a store without a file.
    if (m_file.empty() || !m_dirty) return true;
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : m_entries) {
        // The doubled braces build an object with one member, such as {"int": 3}, which is the
        // exact shape Load insists on. The member's name preserves the type, so a float of 3 does
        // not come back as an int.
        if (auto* i = std::get_if<int>(&value)) entries[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value)) entries[key] = {{"float", *f}};
        else entries[key] = {{"string", std::get<std::string>(value)}};
    }
    const nlohmann::json json = {{"version", kVersion}, {"entries", std::move(entries)}};
    // The temporary file sits beside the real one, prefs.json.tmp next to prefs.json, so the
    // rename stays within one folder. Until it happens the previous settings are untouched,
    // whatever goes wrong with the writing.
    std::filesystem::path temp = m_file;
    temp += ".tmp";
    {
        // The enclosing block closes the stream before the rename, which Windows would refuse for
        // a file still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json.dump(1);
        // Pushes the buffered bytes out now, so that a full disk shows in the check below rather
        // than passing unnoticed when the stream closes.
        out.flush();
        if (!out) {
            Log::Error("Prefs: cannot write " + temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, m_file, ec);
    if (ec) {
        Log::Error("Prefs: cannot replace " + m_file.string() + ": " + ec.message());
        return false;
    }
    // Cleared only here: after either failure above the store stays dirty and the next Save tries
    // again.
    m_dirty = false;
    return true;
}

// Replaces the value together with its type, so a key that held a string becomes an int. The store
// is marked dirty even when the value is the same as before; the other setters work alike.
void PrefsStore::SetInt(std::string_view key, int value) {
    m_entries.insert_or_assign(std::string(key), Value(value));
    m_dirty = true;
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    m_entries.insert_or_assign(std::string(key), Value(value));
    m_dirty = true;
}

void PrefsStore::SetString(std::string_view key, std::string value) {
    m_entries.insert_or_assign(std::string(key), Value(std::move(value)));
    m_dirty = true;
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return fallback;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

// Nothing is converted between number types: a key stored as the int 3 gives the fallback here,
// not 3.0f.
float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string fallback) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return fallback;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

// True for a value of any type, so it does not promise that a particular getter will find one.
bool PrefsStore::HasKey(std::string_view key) const { return m_entries.find(key) != m_entries.end(); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return;
    m_entries.erase(it);
    m_dirty = true;
}

// A later Save writes a file with no entries; it does not remove the file.
void PrefsStore::DeleteAll() {
    if (m_entries.empty()) return;
    m_entries.clear();
    m_dirty = true;
}

// --- the static facade ---
namespace {

// Logs on every call made without an Application. The callers below then drop writes and hand back
// the fallback.
PrefsStore* Store() {
    Application* app = Application::Current();
    if (!app) Log::Error("Prefs: no running Application");
    return app ? &app->prefs() : nullptr;
}

}  // namespace

void Prefs::SetInt(std::string_view key, int value) { if (auto* s = Store()) s->SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { if (auto* s = Store()) s->SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string value) { if (auto* s = Store()) s->SetString(key, std::move(value)); }
int Prefs::GetInt(std::string_view key, int fallback) { auto* s = Store(); return s ? s->GetInt(key, fallback) : fallback; }
float Prefs::GetFloat(std::string_view key, float fallback) { auto* s = Store(); return s ? s->GetFloat(key, fallback) : fallback; }
std::string Prefs::GetString(std::string_view key, std::string fallback) {
    auto* s = Store();
    return s ? s->GetString(key, std::move(fallback)) : fallback;
}
bool Prefs::HasKey(std::string_view key) { auto* s = Store(); return s && s->HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { if (auto* s = Store()) s->DeleteKey(key); }
void Prefs::DeleteAll() { if (auto* s = Store()) s->DeleteAll(); }
// False without an Application, unlike a store that merely has nothing to write.
bool Prefs::Save() { auto* s = Store(); return s && s->Save(); }

}  // namespace engine
