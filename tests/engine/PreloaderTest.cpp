#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Preloader.h"
#include "engine/assets/Resources.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Application.h"
#include "support/EngineFixture.h"

namespace {

struct Probe {
    std::string path;
};

// Asks in its Update, as a screen opening does.
struct Asker : engine::Component {
    std::function<void()> ask;
    void Update() override {
        if (auto call = std::move(ask)) call();
        ask = nullptr;
    }
};

class PreloaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::RegisterLoader<Probe>([this](std::string_view path) {
            loaded.emplace_back(path);
            return std::make_shared<const Probe>(Probe{std::string(path)});
        });
        asker = Spawn("asker").AddComponent<Asker>();
        StepFrame();  // its Start
    }
    engine::Preloader& preloader() { return app().GetOrAddSystem<engine::Preloader>(); }
    // One frame in which `path` is asked for.
    void StepAsking(std::string path) {
        asker->ask = [this, path] { preloader().Add<Probe>(path); };
        StepFrame();
    }
    Asker* asker = nullptr;
    std::vector<std::string> loaded;
};

// Work is asked for when a screen opens: the frame of the switch and the next one, where the
// screen's components start, are left to the screen; the frame after loads.
TEST_F(PreloaderTest, WorkAskedForWaitsOutTheFrameAndTheNextThenLoads) {
    StepAsking("a");
    StepAsking("b");  // asked while the queue waits: the wait is not put off
    EXPECT_TRUE(loaded.empty());
    StepFrame();
    EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(preloader().pending(), 0u);

    // Asked again once idle: the wait starts again.
    StepAsking("c");
    StepFrame();
    EXPECT_EQ(loaded.size(), 2u);
    StepFrame();
    EXPECT_EQ(loaded.back(), "c");

    // Asked between frames (an event sent from outside the loop): the next frame is the switch.
    preloader().Add<Probe>("d");
    StepFrame(2);
    EXPECT_EQ(loaded.size(), 3u);
    StepFrame();
    EXPECT_EQ(loaded.back(), "d");
}

}  // namespace
