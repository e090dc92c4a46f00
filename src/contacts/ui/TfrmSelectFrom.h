#pragma once

#include <QDialog>

class BusyPanel;
class QStandardItemModel;
class QTreeView;

// "成员列表": picks one member (codeid, tagname) from the caller's statement for a member field.
// OK with chosenId() empty means "不选" (the field is emptied).
class TfrmSelectFrom : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectFrom(QWidget *parent);

    void setStatement(const QString &sql) { m_statement = sql; }
    QString chosenId() const { return m_id; }
    QString chosenName() const { return m_name; }
    QTreeView *list() const { return _RzListView; }

    void load();
    void choose(); // "确定", a double click, Enter
    void chooseNone(); // "不选"

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_statement;
    QString m_id;
    QString m_name;
    QStandardItemModel *m_model;
    QTreeView *_RzListView;
    BusyPanel *_ProcessPanel;
};
