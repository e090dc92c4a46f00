#pragma once

#include "console/ui/ConsoleGridWindow.h"

class CorpDataGrid;
class QDateEdit;
class QLabel;
class TfrmEditData;

// "业务数据中心": the business data (corpdata) of the current corporation in the console grid, with
// its date range, new/edit/delete and the template manager.
class TfrmWXDataCentre : public ConsoleGridWindow
{
    Q_OBJECT
public:
    explicit TfrmWXDataCentre(QWidget *parent);

    CorpDataGrid &grid() const;
    TfrmEditData *editDialog();

    void newData(int kind, const QString &caption);
    void editData();
    void deleteData();
    void openTemplates();

protected:
    void beforeLoad() override;
    void fillRowMenu(QMenu *menu) override;
    void showEvent(QShowEvent *event) override;

private:
    QList<QAction *> newActions(QObject *owner);

    TfrmEditData *m_edit = nullptr;
    QComboBox *_datetime;
    QDateEdit *_begindate;
    QLabel *m_to;
    QDateEdit *_enddate;
};
