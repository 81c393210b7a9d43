/*
 * Stores words in a trie. AddWord walks down from the root, follows the children that exist,
 * creates the missing ones and marks the node it ends on.
 */
#include "core/WordFilter.h"

#include "engine/crypto/Utf8.h"

#include <stdexcept>
#include <string>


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
    for (char16_t unit : engine::Utf8::ToUtf16(word)) {
        TrieNode* child = node->GetChild(unit);
        // Words with a common start share nodes: after "bad", adding "bat" creates one node, for
        // the t.
        node = child ? child : node->AddChild(unit, std::make_unique<TrieNode>());
    }
    // The mark tells a whole word from a mere prefix of a longer one.
    node->SetEndOfWord(true);
}
