// Require: for helpers that hand back what a test cannot go on without (a template, an object
// at a path, a table row). A missing one ends that test as a failure, reported by GoogleTest
// with its name, instead of a null dereference that kills the whole suite.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

template <class P>
P&& Require(P&& pointer, std::string_view what) {
    if (!pointer) throw std::runtime_error("missing: " + std::string(what));
    return std::forward<P>(pointer);
}
