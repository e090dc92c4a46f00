#pragma once

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A department row of wx_department as the contacts windows show it.
struct WxDepartmentRow
{
    QString corpId;
    qint64 id = 0;
    QString name;
    qint64 parentId = 0;
};

// One column of the member list: caption, width, searched field ("" for none).
struct WxMemberColumn
{
    QString caption;
    int width = 80;
    QString field;
};

// The members of the directory copy shown by the contacts windows, one page at a time. The local
// variant reads the local tables (bound values); the server variant sends its SQL through the link.
class WxContactsLogic
{
    Q_DECLARE_TR_FUNCTIONS(WxContactsLogic)
public:
    enum class Side { Local, Server };
    explicit WxContactsLogic(Side side);

    Side side() const { return m_side; }
    QList<WxMemberColumn> columns() const;
    // The searchable columns: (caption, field).
    QList<QPair<QString, QString>> fields() const;

    QList<WxDepartmentRow> departments();

    // The department filter: the checked ids; all checked is "no condition".
    struct Filter
    {
        bool all = true;
        QList<qint64> ids;
    };
    struct Page
    {
        qint64 rowCount = 0;
        int pageCount = 0;
        QList<QStringList> rows; // shown values by column, then the uniqid
    };
    // The condition (server SQL text, or local SQL with its bound values) for a filter and search.
    Page page(const Filter &filter, const QString &field, const QString &keyword, int page, int pageSize);

    // The server's condition text (PostgreSQL, values quoted); public for its tests.
    QString serverCondition(const Filter &filter, const QString &field, const QString &keyword) const;
    // The last condition, for the debug memo.
    QString lastCondition() const { return m_lastCondition; }

    // "[" + caption padded to 7 characters + "]:" + value, one line per column.
    QString details(const QStringList &row) const;

private:
    QStringList shown(const QHash<QString, QString> &record) const;
    void buildPaths(const QList<WxDepartmentRow> &deps);

    Side m_side;
    QList<WxMemberColumn> m_columns;
    QHash<qint64, QString> m_paths;
    QString m_lastCondition;
};

// The page of members with a check box per row.
class WxMemberModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit WxMemberModel(QObject *parent = nullptr);
    void setColumns(const QList<WxMemberColumn> &columns);
    void setRows(const QList<QStringList> &rows);
    void setAllChecked(bool checked);
    QStringList row(int r) const { return m_rows.value(r); }
    bool isChecked(int r) const { return m_checked.value(r); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<WxMemberColumn> m_columns;
    QList<QStringList> m_rows;
    QList<bool> m_checked;
};
