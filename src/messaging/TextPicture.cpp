/*
 * Draws a title and a text onto a white image 320 pixels wide and saves it as a JPEG. Draw first
 * works out the canvas height. In body style the text is laid out with QTextLayout and those
 * layouts are kept for painting. In list style the rows are split at a colon and each gets one row
 * height. Title lines are centred above either style. All row spacing uses RowHeight, the height
 * of a line at 18 points, while the text itself is drawn at 12 and 14 points.
 */
#include "messaging/TextPicture.h"

#include "data/TextHelpers.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

// The family is looked up once per process, in a static local. Listed faces are tried in order
// before the general system font.
QFont DrawingFont(int pointSize, bool bold = false)
{
    // A face with Chinese glyphs; the platform's default where it is not installed.
    static const QString family = [] {
        const QStringList wanted {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
        const QStringList families = QFontDatabase::families();
        for (const QString &f : wanted)
            if (families.contains(f))
                return f;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// A paint device of the size needed, so font metrics use the picture's resolution.
QImage Canvas(int height)
{
    // qMax keeps the image at least one pixel tall, since a zero-height QImage would be null.
    QImage image(TextPicture::Width, qMax(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int Metric(const QFont &font, const QString &text)
{
    // Measuring on a 1x1 image of the same format gives widths at the resolution the picture is
    // drawn at.
    QImage probe(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font, &probe).horizontalAdvance(text);
}

// Lays the text out into width w, breaking at spaces and, for long runs, anywhere.
int WrappedHeight(const QString &text, const QFont &font, int w, QList<QTextLayout *> *out)
{
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics fm(font, &probe);
    int y = 0;
    for (const QString &para : text.split(QLatin1Char('\n'))) {
        // Each paragraph gets its own layout. Its ownership passes to *out when one is given, and
        // Draw deletes the layouts after painting them; otherwise it is deleted here.
        auto *layout = new QTextLayout(para, font, &probe);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(opt);
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(w);
            line.setPosition(QPointF(0, y));
            // y accumulates across all paragraphs, so each line's position is absolute within the
            // body.
            y += fm.height();
        }
        layout->endLayout();
        // An empty paragraph that produced no line still takes one line of height, so blank lines
        // stay visible.
        if (para.isEmpty() && layout->lineCount() == 0)
            y += fm.height();
        if (out)
            *out << layout;
        else
            delete layout;
    }
    return y;
}

} // namespace

int TextPicture::RowHeight()
{
    QImage probe(1, 1, QImage::Format_RGB32);
    return QFontMetrics(DrawingFont(18), &probe).height();
}

QStringList TextPicture::TitleLines(const QString &title)
{
    // The title is cut into chunks of 17 by SplitChunks. An empty title still yields one empty
    // line, so the body always starts one row down.
    const QStringList lines = SplitChunks(title, 17);
    return lines.isEmpty() ? QStringList {QString()} : lines;
}

TextPicture::ListRows TextPicture::SplitListRows(const QString &text)
{
    ListRows rows;
    // Lines end in CR LF in stored content and in LF in what our editors produce.
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    const QStringList lines = text.split(lineBreak);
    // With no line break, the whole text goes into the left column, cut into chunks of 17, with an
    // empty right cell for each row.
    if (lines.size() == 1) {
        rows.left = SplitChunks(lines.first(), 17);
        rows.right = QStringList(rows.left.size(), QString());
        return rows;
    }
    for (const QString &line : lines) {
        // Only the first colon splits a row, so "时间:10:30" gives "时间" on the left and "10:30" on
        // the right. A line without a colon goes entirely on the left.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            rows.left << line.left(colon).trimmed();
            rows.right << line.mid(colon + 1).trimmed();
        } else {
            rows.left << line.trimmed();
            rows.right << QString();
        }
    }
    return rows;
}

QImage TextPicture::Draw(int style, const QString &title, const QString &text, const QImage &background)
{
    // Only an empty text draws nothing: the send path renders a blank one (" ") under its title.
    if (text.isEmpty())
        return QImage();
    const QStringList titleLines = TitleLines(title);
    const int T = int(titleLines.size());
    const int H = RowHeight();
    const QFont titleFont = DrawingFont(14, true);
    const QFont textFont = DrawingFont(12);

    int height = 0;
    ListRows rows;
    QList<QTextLayout *> layouts;
    const int bodyLeft = 6;
    const int bodyWidth = Width - bodyLeft - 2;
    if (style == BodyStyle) {
        QString body = text;
        body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // The body height is the wrapped text's height plus one row for each title line.
        height = WrappedHeight(body, textFont, bodyWidth, &layouts) + T * H;
    } else {
        rows = SplitListRows(text);
        const int L = int(rows.left.size());
        // There is one row per title line, one per list row, one extra row and 2 pixels more. With
        // T=1, L=3 and H=20 this gives 20 + 80 + 2 = 102.
        height = T * H + (L + 1) * H + 2;
    }

    QImage image = Canvas(height);
    QPainter p(&image);
    if (!background.isNull())
        p.drawImage(0, 0, background);
    p.setPen(Qt::black);

    p.setFont(titleFont);
    for (int i = 0; i < T; ++i) {
        const int w = Metric(titleFont, titleLines[i]);
        const int x = qRound((Width - w) / 2.0);
        // The first title line sits 5 pixels down, and later lines sit at i*H+2.
        const int y = i == 0 ? 5 : i * H + 2;
        p.drawText(QRect(x, y, Width * 2, H * 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   titleLines[i]);
    }

    p.setFont(textFont);
    if (style == BodyStyle) {
        const int B = T * H;
        for (QTextLayout *layout : layouts) {
            layout->draw(&p, QPointF(bodyLeft, B));
            delete layout;
        }
    } else {
        const int L = int(rows.left.size());
        // B pushes the rows down for each title line beyond the first, so the first separator
        // lands at 2+H+B, just under the title.
        const int B = (T - 1) * H;
        // The loop runs L+1 times: a grey separator above each row and a closing one below the
        // last, with text only while i < L.
        for (int i = 0; i <= L; ++i) {
            const int y = 2 + (i + 1) * H + B;
            p.setPen(QPen(QColor(212, 208, 200), 1));
            p.drawLine(0, y, Width, y);
            if (i < L) {
                p.setPen(Qt::black);
                p.drawText(QRect(10, y + 5, Width * 2, H * 2),
                           Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, rows.left[i]);
                if (!rows.right[i].isEmpty()) {
                    // The right cell is measured so that its text ends 10 pixels from the right
                    // edge.
                    const int w = Metric(textFont, rows.right[i]);
                    p.drawText(QRect(Width - w - 10, (i + 1) * H + B + 2 + 5, Width * 2, H * 2),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, rows.right[i]);
                }
            }
        }
    }
    p.end();
    return image;
}

QString TextPicture::Render(int style, const QString &title, const QString &text, const QImage &background,
                            const QString &targetFile)
{
    const QImage image = Draw(style, title, text, background);
    // Returns empty both for an empty text and when the JPEG cannot be saved, so callers cannot
    // tell the two apart.
    if (image.isNull())
        return QString();
    if (!image.save(targetFile, "JPG", 100))
        return QString();
    return targetFile;
}
