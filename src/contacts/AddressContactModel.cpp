/*
 * Serves a flat list of AddressContact records as a table, one column per entry of
 * AddressFields(). setContacts swaps the whole list under a model reset, replace changes one row
 * in place, and sortByColumn reorders rows between layout signals. data shows each field with its
 * whitespace collapsed and gives the raw text as the tooltip.
 */
#include "contacts/AddressContactModel.h"

#include "contacts/AddressBookCsv.h"

#include <algorithm>

void AddressContactModel::setContacts(QList<AddressContact> contacts)
{
    // The reset signals bracket the swap so attached views drop every index before the list
    // changes under them.
    beginResetModel();
    m_contacts = std::move(contacts);
    endResetModel();
}

void AddressContactModel::replace(int row, const AddressContact &contact)
{
    if (row < 0 || row >= m_contacts.size())
        return;
    m_contacts[row] = contact;
    // Only the replaced row is signalled, across all of its columns.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void AddressContactModel::sortByColumn(int column, bool ascending)
{
    emit layoutAboutToBeChanged();
    // stable_sort keeps rows with equal text in their previous order. value(column) gives an empty
    // string for a missing field, so such rows come first when ascending.
    std::stable_sort(
        m_contacts.begin(), m_contacts.end(), [&](const AddressContact &a, const AddressContact &b) {
            const int c = a.values.value(column).compare(b.values.value(column), Qt::CaseInsensitive);
            return ascending ? c < 0 : c > 0;
        });
    emit layoutChanged();
}

int AddressContactModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_contacts.size());
}

int AddressContactModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(AddressFields().size());
}

QVariant AddressContactModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_contacts.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_contacts.at(index.row()).values.value(index.column()).simplified();
    if (role == Qt::ToolTipRole)
        return m_contacts.at(index.row()).values.value(index.column());
    return {};
}

QVariant AddressContactModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= AddressFields().size())
        return {};
    return QCoreApplication::translate("AddressBookCsv", AddressFields().at(section).caption);
}
