#pragma once

#include "console/TemplateStore.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// "新建模版" / "修改模版": one template's name, link, summary and cover picture.
class TfrmTemplateModi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTemplateModi(QWidget *parent);

    // picture: the stored picture's bytes, empty for none.
    void setTemplate(const TemplateRecord &record, const QByteArray &picture);
    const TemplateRecord &record() const { return m_record; }
    bool isChanged() const { return m_changed; }

    void choosePicture(const QString &file);
    void removePicture();
    // The checks, the picture upload and the statement; false after the refusal was shown.
    bool save();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void showPicture(const QByteArray &bytes);
    void markChanged() { m_changed = true; }

    TemplateRecord m_record;
    QByteArray m_newPicture;
    QString m_storedPicUrl;
    bool m_changed = false;
    bool m_lastSaveFailed = false;

    QGroupBox *m_picturePanel;
    QLabel *m_picture;
    QLineEdit *_name;
    QLineEdit *_url;
    QCheckBox *chkdescription;
    QPlainTextEdit *_description;
};
