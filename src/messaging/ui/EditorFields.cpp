/*
 * Builds the widgets the message editor's pages are made of. These are a plain-text field that
 * trims itself to a character limit, a line edit capped at kFieldLimit, right-aligned captions, a
 * file list and a picture preview. Each field takes its object name from the caller. FillFileList
 * stores each file's path, name and size text in item roles UserRole to UserRole+2, where FilePage
 * reads them back.
 */
#include "messaging/ui/EditorFields.h"

#include "messaging/MessageContent.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace EditorFields {

QPlainTextEdit *PlainField(const char *name, int limit, QWidget *parent)
{
    auto *e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // A paste can go past the limit; what is beyond it is cut at once, as a line edit would.
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, limit] {
        const QString text = e->toPlainText();
        // This return also ends the recursion: setPlainText below fires textChanged again, but by
        // then the text is within the limit.
        if (text.size() <= limit)
            return;
        QTextCursor c = e->textCursor();
        // The cursor goes back to where it was, or to the end of the kept text; with a limit of
        // 800 and the cursor at 950 after a paste, it lands at 800.
        const int pos = qMin(c.position(), limit);
        e->setPlainText(text.left(limit));
        c = e->textCursor();
        c.setPosition(pos);
        e->setTextCursor(c);
    });
    return e;
}

QLineEdit *LineField(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(kFieldLimit);
    return e;
}

QLabel *Caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

void FillFileList(QListWidget *list, const QStringList &files, const QStringList &refused)
{
    list->clear();
    QFileIconProvider icons;
    for (const QString &path : files) {
        const QFileInfo info(path);
        // A missing file passes -1 to FileSizeText and still gets an item.
        const QString size = FileSizeText(info.exists() ? info.size() : -1);
        auto *item = new QListWidgetItem(icons.icon(info), info.fileName() + size, list);
        item->setData(Qt::UserRole, path);
        item->setData(Qt::UserRole + 1, info.fileName());
        item->setData(Qt::UserRole + 2, size);
        item->setToolTip(path);
    }
    for (const QString &r : refused) {
        auto *item =
            new QListWidgetItem(QCoreApplication::translate("TfrmSendSMS", "不发送: %1").arg(r), list);
        // Refused entries can be neither selected nor activated and carry no path data, so the
        // page's actions never act on them.
        item->setFlags(Qt::NoItemFlags);
        item->setToolTip(item->text());
    }
}

void ShowPicture(QLabel *view, const QString &file)
{
    QPixmap pm;
    if (!file.isEmpty() && QFileInfo(file).isFile() && pm.load(file)) {
        // The picture fits the label but never exceeds 320x320, and keeps its aspect ratio.
        view->setPixmap(pm.scaled(view->size().boundedTo(QSize(320, 320)), Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation));
    } else {
        // The pixmap is cleared so that the label shows text instead. An empty file name leaves
        // the label blank.
        view->setPixmap(QPixmap());
        view->setText(file.isEmpty()
                          ? QString()
                          : QCoreApplication::translate("TfrmSendSMS", "文件不存在或已被移走\r\n位置:")
                              + file);
    }
}

} // namespace EditorFields
