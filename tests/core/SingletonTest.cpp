// Singletons: one instance per class, created on first use.
#include "core/TSingleton.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// The constructor is private, so only the befriended base can build the object, through
// Instance().
class Counted : public TSingleton<Counted> {
    friend class TSingleton<Counted>;
    Counted() { ++constructed; }

public:
    static inline int constructed = 0;
};

class FailsOnce : public TSingleton<FailsOnce> {
    friend class TSingleton<FailsOnce>;
    FailsOnce() {
        // The test reads the count before the increment, so the first construction throws and
        // later ones succeed.
        if (attempts++ == 0) throw std::runtime_error("not ready");
    }

public:
    static inline int attempts = 0;
};

TEST(TSingleton, TwoReadsReturnOneObjectBuiltOnce) {
    // The object and the counter are both static. An object left over from an earlier run would
    // make Instance() build nothing, and the count would stay 0.
    Counted::ResetInstanceForTests();
    Counted::constructed = 0;
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST(TSingleton, ConstructorThatThrowsStoresNothingAndTheNextReadTriesAgain) {
    EXPECT_THROW(FailsOnce::Instance(), std::runtime_error);
    EXPECT_FALSE(FailsOnce::HasInstance());
    EXPECT_NO_THROW(FailsOnce::Instance());
    EXPECT_EQ(FailsOnce::attempts, 2);
}

}  // namespace
