// The five skins the program carries, in the order of the skins menu: the
// colours each gives every window.
#pragma once
#include <QPalette>

#include <vector>

class SkinStore {
public:
    SkinStore();
    int count() const { return int(m_items.size()); }
    const QPalette &item(int index) const { return m_items[size_t(index)]; }

private:
    std::vector<QPalette> m_items;
};
