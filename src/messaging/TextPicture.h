#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Draws a title and a text into a 320-pixel-wide JPEG: the text as a two-column list of
// "label:value" rows, or as wrapped body text, over an optional background picture.
class TextPicture
{
public:
    enum Style { ListStyle = 0, BodyStyle = 1 };

    // The target file name, or "" when the text is empty (nothing is drawn) or the file could not be written.
    static QString Render(int style, const QString &title, const QString &text, const QImage &background,
                          const QString &targetFile);
    // The picture itself, null for an empty text.
    static QImage Draw(int style, const QString &title, const QString &text, const QImage &background);

    // Layout pieces, exposed for the tests.
    static QStringList TitleLines(const QString &title);
    struct ListRows
    {
        QStringList left;
        QStringList right;
    };
    static ListRows SplitListRows(const QString &text);
    // The height of "|" in the drawing font at size 18: one row of the layout.
    static int RowHeight();

    static constexpr int Width = 320;
};
