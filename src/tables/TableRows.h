// The one shape every design table takes: rows held in the order they were
// written (readers take "the first row that ..."), with a hash index by key.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// A lookup by a key the table does not hold. Typed, so that callers which can meet
// stale keys from a stored file catch exactly this and nothing else.
class TableKeyNotFound : public std::out_of_range {
public:
    TableKeyNotFound(std::string table, std::string key)
        : std::out_of_range("table " + table + ": no row for key " + key),
          m_table(std::move(table)), m_key(std::move(key)) {}
    const std::string& table() const { return m_table; }
    const std::string& key() const { return m_key; }

private:
    std::string m_table;
    std::string m_key;
};

template <class Key, class Row>
class TableRows {
public:
    using value_type = std::pair<Key, Row>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    explicit TableRows(const char* tableName) : m_name(tableName) {}

    // Building only: adding a key twice is a fault in the design data.
    void Add(Key key, Row row) {
        auto [it, inserted] = m_index.emplace(key, m_rows.size());
        if (!inserted) throw std::logic_error(std::string("table ") + m_name + ": duplicate key " + KeyText(key));
        m_rows.emplace_back(std::move(key), std::move(row));
    }
    void Reserve(std::size_t n) {
        m_rows.reserve(n);
        m_index.reserve(n);
    }

    // The row of a key; a key without a row throws TableKeyNotFound. Returns a copy.
    Row Get(const Key& key) const {
        auto it = m_index.find(key);
        if (it == m_index.end()) throw TableKeyNotFound(m_name, KeyText(key));
        return m_rows[it->second].second;
    }
    // Reference access for hot readers that do not keep the row.
    const Row& At(const Key& key) const {
        auto it = m_index.find(key);
        if (it == m_index.end()) throw TableKeyNotFound(m_name, KeyText(key));
        return m_rows[it->second].second;
    }
    // True and the row, or false and the empty row (numbers 0, texts and lists empty).
    bool TryGet(const Key& key, Row& out) const {
        auto it = m_index.find(key);
        if (it == m_index.end()) {
            out = Row{};
            return false;
        }
        out = m_rows[it->second].second;
        return true;
    }
    const Row* Find(const Key& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_rows[it->second].second;
    }
    bool Contains(const Key& key) const { return m_index.count(key) != 0; }
    std::size_t Count() const { return m_rows.size(); }

    // The first row, in row order, that the predicate accepts, or the empty row.
    template <class Pred>
    Row FirstMatch(Pred&& pred) const {
        for (const auto& [k, row] : m_rows)
            if (pred(row)) return row;
        return Row{};
    }

    const_iterator begin() const { return m_rows.begin(); }
    const_iterator end() const { return m_rows.end(); }
    const value_type& operator[](std::size_t i) const { return m_rows[i]; }
    const char* Name() const { return m_name; }

private:
    static std::string KeyText(const Key& key) {
        if constexpr (std::is_arithmetic_v<Key>) return std::to_string(key);
        else return std::string(key);
    }

    const char* m_name;
    std::vector<value_type> m_rows;
    std::unordered_map<Key, std::size_t> m_index;
};

// Declares the lazily built row map of a table class:
//   struct Table_Goods { struct Data {...}; ZB_TABLE_ROWS(int, Data) };
// and in the .cpp: const TableRows<int, Table_Goods::Data>& Table_Goods::Rows() { static const auto rows = Build(); return rows; }
// The map is built once, on first read, and never written afterwards.
#define ZB_TABLE_ROWS(KeyType, RowType)               \
    using Key = KeyType;                              \
    using Row = RowType;                              \
    using RowMap = TableRows<KeyType, RowType>;       \
    static const RowMap& Rows();
