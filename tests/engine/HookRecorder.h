// Components that write down which hooks ran, shared by the engine's tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

// One journal per test; entries read "<object>.<Hook>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class HookRecorder : public engine::Component {
public:
    // Runs inside the hook of that name, after it is written down.
    std::function<void(HookRecorder&, const std::string& hook)> onHook;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const std::string& hook) {
        Journal().push_back(gameObject()->name() + "." + hook);
        if (onHook) onHook(*this, hook);
    }
};

// The journal without the per-frame noise of the named hooks.
inline std::vector<std::string> JournalWithout(std::initializer_list<std::string> hooks) {
    std::vector<std::string> out;
    for (const auto& e : Journal()) {
        bool skip = false;
        for (const auto& h : hooks)
            if (e.size() > h.size() && e.compare(e.size() - h.size(), h.size(), h) == 0 && e[e.size() - h.size() - 1] == '.') skip = true;
        if (!skip) out.push_back(e);
    }
    return out;
}
