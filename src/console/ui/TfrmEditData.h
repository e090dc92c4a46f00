#pragma once

#include "console/CorpDataLookups.h"
#include "console/CorpDataStore.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TfrmSelectFrom;

// One business data row: its kind, tag, application, member, validity, template and content. OK
// checks the fields in order and saves on the server; the dialog closes only when the server
// confirmed the save.
class TfrmEditData : public QDialog
{
    Q_OBJECT
public:
    TfrmEditData(const CorpDataLookups &lookups, QWidget *parent);

    // kindLocked: a new row of the chosen kind.
    void setRecord(const CorpDataRecord &record, bool kindLocked);
    // The record as saved (after OK).
    const CorpDataRecord &record() const { return m_record; }

    // The snippet goes in at the content's caret.
    void insertSnippet(const QString &snippet);
    // Leaving the member field: looks the typed text up.
    void memberLeft();
    void pickMember();

    void accept() override;

private:
    void buildForm();
    void kindChanged();
    // The dialog's fields as a record; false (after the warning) for a time that is not one.
    bool collect(CorpDataRecord &out);
    void chooseMember(const QString &statement);
    void save();

    const CorpDataLookups &m_lookups;
    CorpDataRecord m_record;
    QString m_confirmedMember;
    TfrmSelectFrom *m_select = nullptr;

    QComboBox *_DataTag;
    QLineEdit *_Keyword;
    QComboBox *_Agentid;
    QLineEdit *_title;
    QWidget *_PanelUserID;
    QLineEdit *_CodeID;
    QLineEdit *_Tagname;
    QLineEdit *_StartTime;
    QLineEdit *_ExpireTime;
    QComboBox *_Template;
    QPlainTextEdit *_Content;
};
