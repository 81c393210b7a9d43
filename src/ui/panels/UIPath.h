// The panel catalogue: for every panel name, the template it is built from and the layer it
// is shown on. A panel the catalogue does not name cannot be opened.
#pragma once

#include <string>
#include <string_view>

#include "tables/TableRows.h"

class UIPath {
public:
    // The root a panel is placed under: Normal under "Dialog/DialogRoot/NormalUI", HintBox
    // under "Dialog/UIRoot/HintBoxUI", Tips under "Dialog/UIRoot/TipsUI".
    enum class UILayer : int {
        Normal = 0,
        HintBox = 1,
        Tips = 2,
    };

    struct UIParam {
        std::string path;  // template path in the resource store ("ui_prefab/panel/MainPanel")
        UILayer layer = UILayer::Normal;
    };

    // Every entry in catalogue order, built on first use and never changed. Names are
    // compared exactly, case included.
    static const TableRows<std::string, UIParam>& Catalogue();
    // The entry of a panel name, or nullptr.
    static const UIParam* Find(std::string_view name);
};
