#include "tables/Table_Goods.h"

const Table_Goods::RowMap& Table_Goods::Rows() {
    static const RowMap rows = [] {
        RowMap r("Table_Goods");
        r.Reserve(26);
        auto add = [&r](Data d) { r.Add(d.id, std::move(d)); };
        add({1, "Gold", "金币"});
        add({2, "Population", "人口"});
        add({3, "Rap", "敲击"});
        add({4, "kjGold", "科技钻石"});
        // One row per Zorbit kind; the code is what reward texts write as "pop" + kind.
        for (int kind = 1; kind <= 20; ++kind)
            add({kind + 4, "pop" + std::to_string(kind), "佐比特" + std::to_string(kind)});
        add({25, "AdCard", "广告卷"});
        add({26, "MopUpCrad", "扫荡卷"});
        return r;
    }();
    return rows;
}
