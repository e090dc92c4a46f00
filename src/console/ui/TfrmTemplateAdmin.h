/*
 * Declares the template list dialog. m_templates holds the records in the same order as the view's
 * rows, and templateCount reports how many the last reload fetched.
 */
#pragma once

#include "console/TemplateStore.h"

#include <QDialog>

class QLabel;
class QStandardItemModel;
class QTreeView;

// "图文模版管理": the rich-article templates on the server; new, modify, delete.
class TfrmTemplateAdmin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTemplateAdmin(QWidget *parent);

    QTreeView *list() const { return _ListView; }
    int templateCount() const { return int(m_templates.size()); }

    void reload();
    void newTemplate();
    void modifyTemplate();
    void deleteTemplates();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<TemplateRecord> m_templates;
    QStandardItemModel *m_model;
    QTreeView *_ListView;
    QLabel *m_status;
};
