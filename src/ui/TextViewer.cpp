/*
 * Builds a read-only dialog with a plain-text field on a grey base and a right-aligned button that
 * rejects the dialog. setText fills in the caption and the text. view builds a dialog on the
 * stack, fills it and runs it modally, so it is gone once it is closed.
 */
#include "ui/TextViewer.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TextViewer::TextViewer(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmShowContentSMS"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("_Content"));
    m_text->setReadOnly(true);
    // Grey like a disabled field, so nobody takes it for an editor.
    QPalette grey = m_text->palette();
    grey.setColor(QPalette::Base, QColor(242, 242, 242));
    m_text->setPalette(grey);
    // Stretch factor 1 gives the text field all the extra height when the dialog grows, while the
    // button row keeps its own height.
    layout->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    auto *close = new QPushButton(tr("关闭"), this);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(520, 380);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TextViewer::setText(const QString &caption, const QString &text)
{
    setWindowTitle(caption);
    m_text->setPlainText(text);
}

void TextViewer::view(QWidget *parent, const QString &caption, const QString &text)
{
    TextViewer viewer(parent);
    viewer.setText(caption, text);
    viewer.exec();
}
