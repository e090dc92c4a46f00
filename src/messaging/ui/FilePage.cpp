/*
 * The file-message page of the editor: a field for the text that goes with the files, above a list
 * of attachments. read and load move only the text. The attachment list is filled by showPreview
 * from a PreviewCopy and emptied by load and clearPreview. A context menu and a double click act
 * on the current item's path, kept in Qt::UserRole.
 */
#include "messaging/ui/FilePage.h"

#include "data/ActionGuard.h"
#include "data/Prompt.h"
#include "messaging/MessageEditor.h"
#include "messaging/ui/EditorFields.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

FilePage::FilePage(QWidget *parent)
    : MessagePage(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(QCoreApplication::translate("TfrmSendSMS", "文字内容:"), this));
    attachmentsText = EditorFields::PlainField("_AttachmentsText", EditorFields::kFieldLimit, this);
    layout->addWidget(attachmentsText, 1);
    layout->addWidget(new QLabel(QCoreApplication::translate("TfrmSendSMS", "附件:"), this));
    attachments = new QListWidget(this);
    attachments->setObjectName(QStringLiteral("_Attachments"));
    layout->addWidget(attachments, 1);
    watch(attachmentsText);

    // The menu is parented to the list and so is deleted with it. Each action runs through
    // Guarded.
    auto *menu = new QMenu(attachments);
    connect(menu->addAction(QCoreApplication::translate("TfrmSendSMS", "打开(&O)...")), &QAction::triggered,
            this, Guarded([this] { openSelected(); }));
    connect(menu->addAction(QCoreApplication::translate("TfrmSendSMS", "复制文件名(&C)")),
            &QAction::triggered, this, Guarded([this] {
                // Copies the bare file name from UserRole+1, not the full path.
                if (QListWidgetItem *item = attachments->currentItem())
                    QApplication::clipboard()->setText(item->data(Qt::UserRole + 1).toString());
            }));
    connect(menu->addAction(QCoreApplication::translate("TfrmSendSMS", "打开文件位置(&I)")),
            &QAction::triggered, this, Guarded([this] {
                const QString path = selectedPath();
                if (!path.isEmpty())
                    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
            }));
    attachments->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(attachments, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->popup(attachments->viewport()->mapToGlobal(pos)); });
    connect(attachments, &QListWidget::itemDoubleClicked, this, Guarded([this] { openSelected(); }));
}

QString FilePage::selectedPath() const
{
    QListWidgetItem *item = attachments->currentItem();
    // With no current item the path is empty, which every action treats as nothing to do.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void FilePage::openSelected()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    // A file that has gone gets a warning instead of being handed to the desktop.
    if (!QFileInfo::exists(path))
        Prompt::instance().warning(QCoreApplication::translate("TfrmSendSMS", "提示"),
                                   QCoreApplication::translate("TfrmSendSMS", "文件不存或或已被移走"));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void FilePage::read(MessageFields &f) const
{
    // Only the text goes into the fields; the attachment list is never read back.
    f.content = attachmentsText->toPlainText();
}

void FilePage::load(const MessageFields &m)
{
    attachmentsText->setPlainText(m.content);
    // Emptying the list keeps one message's preview from showing under another.
    attachments->clear();
}

void FilePage::setEditable(bool on)
{
    attachmentsText->setReadOnly(!on);
    // An editable field gets a white background, and a read-only one falls back to the default
    // style.
    attachmentsText->setStyleSheet(on ? QStringLiteral("QPlainTextEdit{background:white}") : QString());
}

void FilePage::clearContent()
{
    attachmentsText->clear();
}

void FilePage::showPreview(const PreviewCopy &copy)
{
    attachmentsText->setPlainText(copy.texts.content);
    EditorFields::FillFileList(attachments, copy.files, copy.refused);
}

void FilePage::clearPreview()
{
    attachments->clear();
}
