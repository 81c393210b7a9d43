// ScreenMatchManager: the notch measurement.
#include "ui/ScreenMatchManager.h"

#include <string>

#include "data/SaveDataManager.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"

namespace MatchScreen {
namespace {

int Measure() {
    const float screen = static_cast<float>(engine::Screen::height());
    const float safe = engine::Screen::safeArea().height;
    return static_cast<int>(screen - safe);
}

std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void ScreenMatchManager::Init() {
    if (SaveDataManager::HasKey(SaveKeys::NotchHeight)) {
        m_notchHeight = SaveDataManager::LoadInt(SaveKeys::NotchHeight, 0);
        const int measured = Measure();
        if (m_notchHeight == 0) {
            m_notchHeight = measured;
            if (m_notchHeight != 0) SaveDataManager::SaveInt(SaveKeys::NotchHeight, m_notchHeight);
        } else if (measured == 0) {
            // A screen with no notch at all (the simulated one was taken away): a height kept
            // from before would push the screen parts down for good.
            m_notchHeight = 0;
            SaveDataManager::SaveInt(SaveKeys::NotchHeight, 0);
        }
    } else {
        m_notchHeight = Measure();
        SaveDataManager::SaveInt(SaveKeys::NotchHeight, m_notchHeight);
    }
    engine::Log::Info("屏幕高度" + std::to_string(engine::Screen::height()));
    engine::Log::Info("安全高度" + Number(engine::Screen::safeArea().height));
    engine::Log::Info("刘海平尺寸：" + std::to_string(m_notchHeight));
}

void ScreenMatchManager::Update() {}
void ScreenMatchManager::Destroy() {}

}  // namespace MatchScreen
