#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class RecipientCommands;

// "查看/编辑附加消息内容": a recipient's extra content (at most 800 characters) with commands that
// append picture and file lines. Read-only texts show in TextViewer (src/ui).
class TfrmShowContentSMS : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 800;
    explicit TfrmShowContentSMS(QWidget *parent = nullptr);

    // Edits the extra content of a recipient; true when it was saved.
    bool editExtra(RecipientCommands &recipients, int sendSmsId, const QString &name);
    QString text() const;
    void setText(const QString &text);
    void _SaveClick();

private:
    void appendLines(const QStringList &files, const QString &open, const QString &close);

    QPlainTextEdit *m_text;
    QPushButton *m_picture;
    QPushButton *m_file;
    QPushButton *m_preview;
    QPushButton *m_save;
    RecipientCommands *m_recipients = nullptr;
    int m_id = 0;
};
