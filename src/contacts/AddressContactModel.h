#pragma once

#include "contacts/AddressBookStore.h"

#include <QAbstractTableModel>

// A page of contacts: the thirteen fields as columns (the captions of AddressFields()).
class AddressContactModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setContacts(QList<AddressContact> contacts);
    const QList<AddressContact> &contacts() const { return m_contacts; }
    void replace(int row, const AddressContact &contact);
    // Sorts the shown rows by a column's text, case ignored.
    void sortByColumn(int column, bool ascending);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<AddressContact> m_contacts;
};
