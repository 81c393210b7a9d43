// Banned-word filter on a trie of UTF-16 units. Created and initialised by the loading scene;
// the game loads no word list into it, so nothing is filtered yet.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "core/TSingleton.h"

class TrieNode {
public:
    // The child of that unit, or nullptr.
    TrieNode* GetChild(char16_t unit) const;
    // Adds a child for a unit that has none yet (a unit present already throws
    // std::logic_error); returns it.
    TrieNode* AddChild(char16_t unit, std::unique_ptr<TrieNode> node);

    bool IsEndOfWord() const { return m_endOfWord; }
    void SetEndOfWord(bool end) { m_endOfWord = end; }
    std::size_t ChildCount() const { return m_children.size(); }

private:
    bool m_endOfWord = false;
    std::map<char16_t, std::unique_ptr<TrieNode>> m_children;
};

class WordFilter : public TSingleton<WordFilter> {
    friend class TSingleton<WordFilter>;

public:
    // Sets the initialised flag; nothing else.
    void Init();
    bool IsInitialised() const { return m_initialised; }

    // Adds a UTF-8 word, one trie step per UTF-16 unit; an empty word changes nothing.
    void AddWord(std::string_view word);

    const TrieNode& Root() const { return m_root; }

private:
    WordFilter() = default;

    TrieNode m_root;
    bool m_initialised = false;
};
