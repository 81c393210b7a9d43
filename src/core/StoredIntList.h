// A list of ints kept inside stored records; its stored form is {"data":[...]}.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class StoredIntList {
public:
    StoredIntList() = default;
    // n zeros; none when n < 1.
    explicit StoredIntList(int n) : _data(n > 0 ? static_cast<std::size_t>(n) : 0, 0) {}
    explicit StoredIntList(std::vector<int> values) : _data(std::move(values)) {}

    // An index outside the list is an error, never a silent write past the end.
    int& operator[](int index) { return _data[Checked(index)]; }
    int operator[](int index) const { return _data[Checked(index)]; }
    int Count() const { return static_cast<int>(_data.size()); }
    const std::vector<int>& Values() const { return _data; }

    friend bool operator==(const StoredIntList&, const StoredIntList&) = default;

    friend void to_json(nlohmann::json& j, const StoredIntList& list) { j = nlohmann::json{{"data", list._data}}; }
    // Throws nlohmann::json::exception when "data" is missing or not an integer array.
    friend void from_json(const nlohmann::json& j, StoredIntList& list) {
        list._data = j.at("data").get<std::vector<int>>();
    }

private:
    std::size_t Checked(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _data.size())
            throw std::out_of_range("StoredIntList: index " + std::to_string(index) + " outside " +
                                    std::to_string(_data.size()) + " entries");
        return static_cast<std::size_t>(index);
    }

    std::vector<int> _data;
};
