#pragma once

#include <QDialog>

class QPlainTextEdit;

// A read-only text with a close button: a message's content, a member's details. It shows the same
// form as the extra-content editor, without the editing commands, and keeps that form's name.
class TextViewer : public QDialog
{
    Q_OBJECT
public:
    explicit TextViewer(QWidget *parent = nullptr);

    void setText(const QString &caption, const QString &text);
    // Shows the text until it is closed.
    static void view(QWidget *parent, const QString &caption, const QString &text);

private:
    QPlainTextEdit *m_text;
};
