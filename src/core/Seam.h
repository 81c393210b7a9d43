// Seam: what a lower layer must call in a layer above it. The lower layer declares the
// interface and a Seam of it; the start-up wiring binds every seam once, lowest layer first,
// and stops the start naming any seam it left unbound, so a missing binding is a start-up
// error, never a call that quietly does nothing.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

template <class Interface>
class Seam {
public:
    // Constant-initialised: a seam exists before any code runs, bound or not.
    explicit constexpr Seam(const char* name) : m_name(name) {}
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    const char* Name() const { return m_name; }
    bool Bound() const { return m_impl != nullptr; }

    // The seam owns what it calls; binding again replaces it.
    void Bind(std::unique_ptr<Interface> impl) { m_impl = std::move(impl); }
    void Unbind() { m_impl.reset(); }
    // Binds `impl` and hands back what was bound (a test puts a stand-in in and the real one
    // back).
    std::unique_ptr<Interface> Replace(std::unique_ptr<Interface> impl) { return std::exchange(m_impl, std::move(impl)); }

    // Warning: throws when unbound, naming the seam. The wiring's check makes that a fault of a
    // program that skipped it.
    Interface& Get() const {
        if (!m_impl) throw std::logic_error(std::string("seam \"") + m_name + "\" is not bound");
        return *m_impl;
    }
    Interface* operator->() const { return &Get(); }

private:
    const char* m_name;
    std::unique_ptr<Interface> m_impl;
};
