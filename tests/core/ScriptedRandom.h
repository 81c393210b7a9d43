// Scripted draws of the engine's shared generator for the random selection tests.
#pragma once

#include <cmath>
#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/Random.h"

class ScriptedRandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::SetSource([q = m_queue] {
            if (q->empty()) {
                ADD_FAILURE() << "more random draws than scripted";
                return 0.0;
            }
            const double v = q->front();
            q->pop_front();
            return v;
        });
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        EXPECT_TRUE(m_queue->empty()) << m_queue->size() << " scripted draws left unused";
    }

    // The next integer draw Range(0, size) returns `index`.
    void NextIndex(int index, int size) { m_queue->push_back((index + 0.5) / size); }
    // The next float draw Range(0, total) returns r (0 and total included).
    void NextFloat(float r, float total) {
        m_queue->push_back(static_cast<double>(r) / total * std::nextafter(1.0, 0.0));
    }
    std::size_t Left() const { return m_queue->size(); }

private:
    std::shared_ptr<std::deque<double>> m_queue = std::make_shared<std::deque<double>>();
};
