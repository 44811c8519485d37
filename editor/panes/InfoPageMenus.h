// The context menus of the information pages: per page its menu id, popup
// title and items (text and command id, 0 for a separator), in page order.
#pragma once

#include <string>
#include <vector>

struct InfoPageMenuItem {
    std::wstring text;
    // 0 marks a separator.
    int command = 0;
};

struct InfoPageMenu {
    int menuId = 0;
    std::wstring title;
    std::vector<InfoPageMenuItem> items;
};

// The menus of pages 0 to 5; null for any other page.
const InfoPageMenu* infoPageMenu(int page);
