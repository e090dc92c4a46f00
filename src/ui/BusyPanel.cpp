/*
 * Implements a busy panel kept centred over its parent, plus a modal read-only text viewer. The
 * panel watches its parent's resize events to stay centred. showText fits the panel to the new
 * caption before placing and raising it.
 */
#include "ui/BusyPanel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

BusyPanel::BusyPanel(QWidget *parent)
    : QFrame(parent)
    , m_caption(new QLabel(this))
{
    setObjectName(QStringLiteral("_ProcessPanel"));
    m_caption->setObjectName(QStringLiteral("_lblCaption"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    m_caption->setAlignment(Qt::AlignCenter);
    auto *bar = new QProgressBar(this);
    // A range of 0 to 0 turns the bar into an endless busy indicator instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(12);
    layout->addWidget(m_caption);
    layout->addWidget(bar);
    setMinimumWidth(260);
    // The parent must not be null: the filter is installed on it here, and place() reads its size.
    parent->installEventFilter(this);
    hide();
}

void BusyPanel::showText(const QString &text)
{
    m_caption->setText(text);
    // The size is fitted to the caption first, so the centring in place() uses the new width.
    adjustSize();
    place();
    show();
    raise();
}

void BusyPanel::hideBusy()
{
    hide();
}

QString BusyPanel::text() const
{
    return m_caption->text();
}

bool BusyPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, event);
}

void BusyPanel::place()
{
    const QWidget *p = parentWidget();
    move((p->width() - width()) / 2, (p->height() - height()) / 2);
}

void ShowTextDialog(QWidget *parent, const QString &title, const QString &text)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QPlainTextEdit(text, &dialog);
    edit->setReadOnly(true);
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(460, 360);
    // exec blocks until Close is pressed; the widgets are children of the stack-allocated dialog
    // and are destroyed with it.
    dialog.exec();
}
