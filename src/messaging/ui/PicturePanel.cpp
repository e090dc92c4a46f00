/*
 * Shows one picture reference inside a titled group box, with a column of commands beside it. The
 * constructor builds a fixed 200×100 label and the choose and remove buttons, plus an optional URL
 * button. display stores the reference and then picks one of four looks: empty, address, loaded
 * file or missing file. A double click on the label clicks choose, but only while the commands are
 * visible.
 */
#include "messaging/ui/PicturePanel.h"

#include "data/ActionGuard.h"
#include "messaging/MessageContent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PicturePanel::PicturePanel(const char *name, const QString &caption, bool withUrl, QWidget *parent)
    : QGroupBox(caption, parent)
    , emptyCaption(caption)
{
    // With name "_pic" the group box is named "_picPanel" and the label is named "_pic".
    setObjectName(QString::fromLatin1(name) + QStringLiteral("Panel"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *row = new QHBoxLayout(this);
    view = new QLabel(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setFixedSize(200, 100);
    view->setAlignment(Qt::AlignCenter);
    view->setWordWrap(true);
    view->setFrameShape(QFrame::StyledPanel);
    // The panel watches the label's events to catch the double click.
    view->installEventFilter(this);
    row->addWidget(view, 0, Qt::AlignTop);
    commands = new QWidget(this);
    auto *buttons = new QVBoxLayout(commands);
    buttons->setContentsMargins(0, 0, 0, 0);
    choose = new QPushButton(QCoreApplication::translate("TfrmSendSMS", "选择图片..."), commands);
    remove = new QPushButton(QCoreApplication::translate("TfrmSendSMS", "删除图片"), commands);
    buttons->addWidget(choose);
    buttons->addWidget(remove);
    // Without withUrl, url stays null, so callers must check it before connecting.
    if (withUrl) {
        url = new QPushButton(QCoreApplication::translate("TfrmSendSMS", "指定图片URL"), commands);
        buttons->addWidget(url);
    }
    buttons->addStretch();
    row->addWidget(commands);
    row->addStretch();
}

void PicturePanel::display(const QString &ref, bool addressesAllowed)
{
    // The reference is stored before any early return, so an address or a missing file is still
    // kept for saving.
    reference = ref;
    // The previous pixmap, text and red style are cleared so no earlier look remains.
    view->setPixmap(QPixmap());
    view->setText(QString());
    view->setStyleSheet(QString());
    if (ref.isEmpty()) {
        setTitle(emptyCaption);
        return;
    }
    // When addresses are not allowed, an address-like reference falls through to the file check
    // and shows as a missing file.
    if (addressesAllowed && IsPictureAddress(ref)) {
        setTitle(QCoreApplication::translate("TfrmSendSMS", "[图片URL]:") + ref);
        return;
    }
    setTitle(emptyCaption);
    QPixmap pm;
    // A file that exists but cannot be loaded as an image also shows the missing-file text. A
    // loaded picture is scaled into the label's size, keeping its aspect ratio.
    if (QFileInfo(ref).isFile() && pm.load(ref)) {
        view->setPixmap(pm.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        view->setStyleSheet(QStringLiteral("color:#c0392b"));
        view->setText(QCoreApplication::translate("TfrmSendSMS", "图片文件不存在:\n") + ref);
    }
}

void PicturePanel::clear()
{
    display(QString(), false);
}

bool PicturePanel::eventFilter(QObject *watched, QEvent *event)
{
    // The event is never consumed; it is always passed on to the base filter.
    if (watched == view && event->type() == QEvent::MouseButtonDblClick && commands->isVisible())
        RunGuarded([this] { choose->click(); });
    return QGroupBox::eventFilter(watched, event);
}
