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

    // Puts the object at index and takes ownership of it; the entries from there on move down
    // one place. An index outside 0 to Count appends.
    void Insert(int32_t index, T* item)
    {
        if (index < 0 || index > Count())
            index = Count();
        items_.insert(items_.begin() + index, item);
    }

    T* operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }

    // The index of the object's entry; -1 when it is absent.
    int32_t IndexOf(const T* item) const
    {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
    }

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
