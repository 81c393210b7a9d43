#include "core/WordFilter.h"

#include <stdexcept>
#include <string>

namespace {

// UTF-8 to UTF-16 units; an ill-formed byte becomes U+FFFD, as a text shown on screen would.
std::u16string ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else {
            const std::size_t need = b >= 0xF0 && b <= 0xF4   ? 4
                                     : b >= 0xE0 && b <= 0xEF ? 3
                                     : b >= 0xC2 && b <= 0xDF ? 2
                                                              : 0;
            if (need != 0 && i + need <= s.size()) {
                char32_t v = need == 2 ? (b & 0x1Fu) : need == 3 ? (b & 0x0Fu) : (b & 0x07u);
                bool ok = true;
                for (std::size_t k = 1; k < need; ++k) {
                    const auto c = static_cast<unsigned char>(s[i + k]);
                    if ((c & 0xC0) != 0x80) { ok = false; break; }
                    v = (v << 6) | (c & 0x3Fu);
                }
                const char32_t minimum = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
                if (ok && v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                    cp = v;
                    len = need;
                }
            }
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

}  // namespace

TrieNode* TrieNode::GetChild(char16_t unit) const {
    auto it = m_children.find(unit);
    return it == m_children.end() ? nullptr : it->second.get();
}

TrieNode* TrieNode::AddChild(char16_t unit, std::unique_ptr<TrieNode> node) {
    auto [it, inserted] = m_children.emplace(unit, std::move(node));
    if (!inserted) throw std::logic_error("TrieNode: the unit has a child already");
    return it->second.get();
}

void WordFilter::Init() {
    if (!m_initialised) m_initialised = true;
}

void WordFilter::AddWord(std::string_view word) {
    if (word.empty()) return;
    TrieNode* node = &m_root;
    for (char16_t unit : ToUtf16(word)) {
        TrieNode* child = node->GetChild(unit);
        node = child ? child : node->AddChild(unit, std::make_unique<TrieNode>());
    }
    node->SetEndOfWord(true);
}
