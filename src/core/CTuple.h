// Small value records of two, three and four public items: timer entries, queued actor
// changes (a flag with an actor), a scene name with its loading operation.
#pragma once

#include <utility>

template <class T1, class T2>
struct CTuple2 {
    T1 Item1{};
    T2 Item2{};

    CTuple2() = default;
    CTuple2(T1 item1, T2 item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}

    // Every item back to its type's default (no object, 0, false).
    void Clear() { *this = CTuple2(); }
};

template <class T1, class T2, class T3>
struct CTuple3 {
    T1 Item1{};
    T2 Item2{};
    T3 Item3{};

    CTuple3() = default;
    CTuple3(T1 item1, T2 item2, T3 item3)
        : Item1(std::move(item1)), Item2(std::move(item2)), Item3(std::move(item3)) {}

    void Clear() { *this = CTuple3(); }
};

template <class T1, class T2, class T3, class T4>
struct CTuple4 {
    T1 Item1{};
    T2 Item2{};
    T3 Item3{};
    T4 Item4{};

    CTuple4() = default;
    CTuple4(T1 item1, T2 item2, T3 item3, T4 item4)
        : Item1(std::move(item1)), Item2(std::move(item2)), Item3(std::move(item3)), Item4(std::move(item4)) {}

    void Clear() { *this = CTuple4(); }
};
