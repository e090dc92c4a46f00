#pragma once

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QString;
class QWidget;

// The pieces the message editor's pages are built from.
namespace EditorFields {
constexpr int kFieldLimit = 800;
constexpr int kHtmlLimit = 8000;

// A text field that never holds more than `limit` characters, a paste included.
QPlainTextEdit *PlainField(const char *name, int limit, QWidget *parent);
QLineEdit *LineField(const char *name, QWidget *parent);
// A form caption, right-aligned.
QLabel *Caption(const QString &text, QWidget *parent);
// One list item per existing file: "name (size)", with the full path, name and size text; then
// one greyed item per tagged path that is not sent, with its reason.
void FillFileList(QListWidget *list, const QStringList &files, const QStringList &refused = {});
// A picture file scaled into the label, or why it cannot be shown.
void ShowPicture(QLabel *view, const QString &file);
} // namespace EditorFields
