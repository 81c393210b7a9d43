// The records of the local data file's module: a named value, and a path given as a list of
// integer indices with the list of such paths.
#pragma once

#include <numeric>
#include <string>
#include <vector>

// A named value of any serialisable type.
template <class T>
struct LocalData {
    std::string dataName;
    T dataValue{};
};

struct PathData {
    std::vector<int> indexList;

    PathData() = default;
    explicit PathData(const std::vector<int>& indices) : indexList(indices) {}

    int IndexSum() const { return std::accumulate(indexList.begin(), indexList.end(), 0); }

    // Equal index sums, and more than 5 of the other path's indices (counted with repetition)
    // among this path's indices.
    bool IsSimilar(const PathData& other) const {
        if (IndexSum() != other.IndexSum()) return false;
        int shared = 0;
        for (int index : other.indexList)
            for (int mine : indexList)
                if (mine == index) {
                    ++shared;
                    break;
                }
        return shared > 5;
    }
};

struct AllPathData {
    std::vector<PathData> pathList;
};
