#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace toolkit {

// List helpers.
class VectorUtils {
public:
    // A new plain array with the elements of any indexable list, in order;
    // converting each (a list of ListItem pointers gives LayoutItem
    // pointers with toArray<std::shared_ptr<LayoutItem>>(items)).
    template <class T, class List>
    static std::vector<T> toArray(const List& list)
    {
        return std::vector<T>(std::begin(list), std::end(list));
    }
    template <class List>
    static auto toArray(const List& list)
    {
        using Element = std::decay_t<decltype(*std::begin(list))>;
        return toArray<Element>(list);
    }
    // An absent list gives an empty array.
    template <class T, class List>
    static std::vector<T> toArray(const List* list)
    {
        return list ? toArray<T>(*list) : std::vector<T> {};
    }

    // Removes the elements at the given positions, highest first, so each
    // position refers to the list as it was: ([1, 3], [a, b, c, d]) leaves
    // [a, c]. The positions end up sorted highest first. Positions outside
    // the list are skipped.
    template <class List>
    static void removeItems(std::vector<int>& indices, List& list)
    {
        if (indices.empty() || list.empty())
            return;
        std::sort(indices.begin(), indices.end(), std::greater<int> {});
        for (const int index : indices)
            if (index >= 0 && static_cast<long long>(index) < static_cast<long long>(list.size()))
                list.erase(list.begin() + index);
    }
};

} // namespace toolkit
