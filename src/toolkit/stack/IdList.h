#pragma once

#include "platform/events/EventDispatcher.h"
#include "toolkit/stack/IStackItem.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace toolkit {

// Entries stored under text ids, with one selected id (empty when none). An
// id is known when an entry that is not null is stored under it. Sends
// "itemAdd", "itemRemove" and "selectionChange" (IdListEvent).
class IdList : public platform::EventDispatcher {
public:
    using Item = StackItemPtr;

    // Raises "[IdList.addItem] id '<id>' is already taken!" for a known id.
    void addItem(const QString& id, Item item);
    // Raises "[IdList.removeItem] Failed to remove an unknown item!" for null
    // or an entry stored under no id.
    void removeItem(const Item& item);
    // Raises "[IdList.removeId] Failed to remove an unknown id '<id>'!".
    void removeId(const QString& id);

    // The selection becomes the id when it is known, else the empty text.
    void selectId(const QString& id);
    // The selection becomes the entry's id (the empty text when it has none).
    void selectItem(const Item& item);

    Item getItemById(const QString& id) const;
    // The id the entry is stored under, or the empty text.
    QString getIdByItem(const Item& item) const;
    bool knowsId(const QString& id) const;
    bool knowsItem(const Item& item) const;
    const QString& selectedId() const { return selectedId_; }
    Item selectedItem() const { return getItemById(selectedId_); }

    // All ids sorted as texts (by UTF-16 code units, ascending: "A", "a", "b").
    QStringList allIds() const;
    // The entries in the order of allIds.
    std::vector<Item> allItems() const;

private:
    void sendSelectionChange();

    // QString orders by code units, which is the order allIds gives.
    std::map<QString, Item> items_;
    QString selectedId_;
};

} // namespace toolkit
