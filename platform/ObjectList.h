#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// A list that owns its objects. Entries keep their order; removing an object deletes it and
// closes the gap. Empty (null) entries are allowed until Pack drops them.
template <typename T>
class TObjectList {
public:
    TObjectList() = default;
    TObjectList(const TObjectList&) = delete;
    TObjectList& operator=(const TObjectList&) = delete;
    ~TObjectList() { Clear(); }

    // Appends the object and takes ownership of it; returns its index.
    int32_t Add(T* item)
    {
        items_.push_back(item);
        return static_cast<int32_t>(items_.size()) - 1;
    }

    T* operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }

    // Deletes the entry of the object and the object itself; nothing when it is absent.
    void Remove(T* item)
    {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end() || item == nullptr)
            return;
        items_.erase(it);
        delete item;
    }

    // Drops the empty entries.
    void Pack() { std::erase(items_, nullptr); }

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

    void Clear()
    {
        for (T* item : items_)
            delete item;
        items_.clear();
    }

private:
    std::vector<T*> items_;
};
