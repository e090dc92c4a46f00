/*
 * Checks the text-to-picture renderer. It covers how titles wrap at 17 characters, how list text
 * splits into label and value rows, and the pixel layout of the 320-pixel-wide images drawn in
 * list and body style. Draw returns a QImage. Render writes that image as a JPEG and returns the
 * path, or an empty string when nothing is written. Layout checks are written in multiples of
 * RowHeight(), so they hold whatever its value is. Pixels are tested either for dark ink or for
 * the exact colour of the grey rules.
 */
#include "messaging/TextPicture.h"

#include <QtTest>

namespace {
bool IsDark(QRgb c)
{
    // Text is drawn dark on a light background, so a grey level below this threshold is counted as
    // ink.
    return qGray(c) < 110;
}

// True when some pixel of the band [x0,x1) x [y0,y1) is dark (text).
bool HasInk(const QImage &img, int x0, int x1, int y0, int y1)
{
    // Bounds are clamped to the image, so a band reaching past an edge is simply shortened instead
    // of reading outside the picture.
    for (int y = qMax(0, y0); y < qMin(img.height(), y1); ++y)
        for (int x = qMax(0, x0); x < qMin(img.width(), x1); ++x)
            if (IsDark(img.pixel(x, y)))
                return true;
    return false;
}

void Keep(const QImage &img, const QString &name)
{
    // Pictures are saved for inspection only when this variable names a directory, which is
    // created if needed; otherwise nothing is written.
    const QString dir = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        img.save(dir + "/" + name + ".png");
    }
}
} // namespace

class TestTextPicture : public QObject
{
    Q_OBJECT
private slots:
    void titleLines_data();
    void titleLines();
    void listRows_data();
    void listRows();
    void listHeightAndLines();
    void valuesAreRightAligned();
    void bodyHeightIsTitlePlusWrappedText();
    void background();
    void emptyTextDrawsNothing_data();
    void emptyTextDrawsNothing();
    void blankTextDrawsItsTitle();
    void renderWritesAJpeg();
};

void TestTextPicture::titleLines_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    // Even an empty title yields one (empty) line, so the title always takes at least one row of
    // height.
    QTest::newRow("empty title keeps one line") << "" << QStringList {""};
    QTest::newRow("short") << "工资条" << QStringList {"工资条"};
    // 20 characters wrap as 17 + 3, giving two title lines.
    QTest::newRow("17 per row") << QString(20, QChar(0x5DE5))
                                << QStringList {QString(17, QChar(0x5DE5)), QString(3, QChar(0x5DE5))};
}

void TestTextPicture::titleLines()
{
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    QCOMPARE(TextPicture::TitleLines(title), lines);
}

void TestTextPicture::listRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");
    // Without a colon the text is cut into 17-character rows: 41 characters give 17, 17 and 7,
    // each with an empty right part.
    QTest::newRow("one line without colon: 17-character rows")
        << "abcdefghijklmnopqrstuvwxyz0123456789ABCDE"
        << QStringList {"abcdefghijklmnopq", "rstuvwxyz01234567", "89ABCDE"} << QStringList {"", "", ""};
    // Spaces around the label and the value are trimmed, so "实发 :  5000.00 " splits into "实发" and
    // "5000.00".
    QTest::newRow("label and value pairs") << "姓名: 张三\r\n实发 :  5000.00 " << QStringList {"姓名", "实发"}
                                           << QStringList {"张三", "5000.00"};
    // Only the ASCII colon splits; a row holding only the full-width one keeps its whole text on
    // the left and an empty right part.
    QTest::newRow("full-width colon stays whole on the left")
        << "姓名：张三\r\n部门:财务" << QStringList {"姓名：张三", "部门"} << QStringList {"", "财务"};
    // Only the first colon splits, so the time value keeps its own colon.
    QTest::newRow("first colon splits")
        << "时间: 08:30\r\nx" << QStringList {"时间", "x"} << QStringList {"08:30", ""};
    QTest::newRow("LF lines too") << "a:1\nb:2" << QStringList {"a", "b"} << QStringList {"1", "2"};
}

void TestTextPicture::listRows()
{
    QFETCH(QString, text);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    const TextPicture::ListRows rows = TextPicture::SplitListRows(text);
    QCOMPARE(rows.left, left);
    QCOMPARE(rows.right, right);
}

void TestTextPicture::listHeightAndLines()
{
    const int H = TextPicture::RowHeight();
    QVERIFY(H > 10);
    const QString text = "姓名:张三\r\n部门:财务部\r\n实发:5000.00";
    const QImage one = TextPicture::Draw(TextPicture::ListStyle, "十二月工资条", text, QImage());
    Keep(one, "TextPicture-list");
    QCOMPARE(one.width(), 320);
    // The expected height is the one-line title row, three list rows plus one more row, and 2
    // pixels. For example, with H = 20 that is 20 + 80 + 2 = 102.
    QCOMPARE(one.height(), 1 * H + (3 + 1) * H + 2);
    // Grey rules across the whole width, one above each row and one below the last.
    for (int i = 0; i <= 3; ++i) {
        // The rules sit at y = 2 + H, 2 + 2H, 2 + 3H and 2 + 4H. They are checked near both edges
        // to prove they span the width.
        const int y = 2 + (i + 1) * H;
        QCOMPARE(QColor(one.pixel(3, y)), QColor(212, 208, 200));
        QCOMPARE(QColor(one.pixel(316, y)), QColor(212, 208, 200));
    }
    QVERIFY(HasInk(one, 0, 320, 0, H)); // the title
    // The label band starts 5 pixels below the first rule and 10 pixels in from the left edge.
    QVERIFY(HasInk(one, 10, 60, 2 + H + 5, 2 + 2 * H)); // the first label

    // A two-line title pushes everything down by one row.
    const QImage two = TextPicture::Draw(TextPicture::ListStyle, QString(20, QChar(0x5DE5)), text, QImage());
    QCOMPARE(two.height(), one.height() + H);
    // With two title lines the first rule moves from 2 + H down to 2 + 2H.
    QCOMPARE(QColor(two.pixel(3, 2 + H + H)), QColor(212, 208, 200));

    // One line without ":" is drawn as 17-character rows, each between two rules.
    const QImage rows = TextPicture::Draw(TextPicture::ListStyle, "", QString(40, QChar(0x6C49)), QImage());
    Keep(rows, "TextPicture-rows");
    // 40 characters make 17 + 17 + 6, so three rows, which gives the same height formula as three
    // label and value rows.
    QCOMPARE(rows.height(), H + 4 * H + 2);
}

void TestTextPicture::valuesAreRightAligned()
{
    const int H = TextPicture::RowHeight();
    const QImage img = TextPicture::Draw(TextPicture::ListStyle, "", "a:8888\r\nb:1", QImage());
    // The band of the first row starts 5 pixels below its rule at H + 2.
    const int top = H + 2 + 5;
    // The wider value "8888" must end between x = 280 and 310. It must leave the last ten columns
    // and the middle of the row blank, which only right alignment satisfies.
    QVERIFY(HasInk(img, 280, 310, top, top + H - 5));
    QVERIFY(!HasInk(img, 311, 320, top, top + H - 5));
    QVERIFY(!HasInk(img, 100, 250, top, top + H - 5));
}

void TestTextPicture::bodyHeightIsTitlePlusWrappedText()
{
    const int H = TextPicture::RowHeight();
    const QString shortText = "本月工资已发放，请查收。";
    const QString longText = QString("本月工资已发放，请查收。如有疑问请联系财务部。").repeated(8);
    const QImage a = TextPicture::Draw(TextPicture::BodyStyle, "通知", shortText, QImage());
    const QImage b = TextPicture::Draw(TextPicture::BodyStyle, "通知", longText, QImage());
    const QImage c =
        TextPicture::Draw(TextPicture::BodyStyle, QString(20, QChar(0x901A)), longText, QImage());
    Keep(b, "TextPicture-body");
    // The short text fits on one wrapped line, so the height less the title row gives the height
    // of one body line.
    const int line = a.height() - H; // one wrapped line
    QVERIFY(line > 0 && line < H);
    // The body area must be a whole number of body lines; the long text repeated 8 times must need
    // more than three of them.
    QVERIFY((b.height() - H) % line == 0);
    QVERIFY((b.height() - H) / line > 3);
    // A 20-character title wraps into two lines, adding exactly one row height above the same
    // body.
    QCOMPARE(c.height(), b.height() + H);
    // Nothing is drawn past the right margin of 2 pixels.
    QVERIFY(!HasInk(b, 319, 320, H, b.height()));
    // Body text starts near the left edge on the first line below the title.
    QVERIFY(HasInk(b, 6, 40, H, H + line));
}

void TestTextPicture::background()
{
    // The background is 400 pixels wide and only 30 pixels tall.
    QImage bg(400, 30, QImage::Format_RGB32);
    bg.fill(QColor(200, 0, 0));
    const QImage img = TextPicture::Draw(TextPicture::ListStyle, "", "a:1\r\nb:2", bg);
    // The picture keeps its 320-pixel width instead of taking the background's width.
    QCOMPARE(img.width(), 320);
    QCOMPARE(QColor(img.pixel(2, 1)), QColor(200, 0, 0));
    // Two rows give a height of H + 3H + 2, at least 46 pixels since H > 10. That is past the 30
    // background rows, and the expected white there shows the background is not stretched to the
    // full height.
    QCOMPARE(QColor(img.pixel(2, img.height() - 1)), QColor(Qt::white));
}

void TestTextPicture::emptyTextDrawsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
}

void TestTextPicture::emptyTextDrawsNothing()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString file = dir.filePath("PICTURE.JPG");
    // Empty text gives a null image in list style, and Render in body style returns an empty path
    // without creating the file.
    QVERIFY(TextPicture::Draw(TextPicture::ListStyle, "标题", text, QImage()).isNull());
    QCOMPARE(TextPicture::Render(TextPicture::BodyStyle, "标题", text, QImage(), file), QString());
    QVERIFY(!QFile::exists(file));
}

void TestTextPicture::blankTextDrawsItsTitle()
{
    for (int style : {int(TextPicture::ListStyle), int(TextPicture::BodyStyle)}) {
        // A single space is not treated as empty, so each style still returns an image carrying
        // its title.
        const QImage img = TextPicture::Draw(style, "工资条", " ", QImage());
        QVERIFY2(!img.isNull(), qPrintable(QString::number(style)));
        // The title is drawn: some pixel is neither white nor the background.
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y)
            for (int x = 0; x < img.width() && !ink; ++x)
                ink = QColor(img.pixel(x, y)).lightness() < 128;
        QVERIFY(ink);
    }
}

void TestTextPicture::renderWritesAJpeg()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("PICTURE_abc.jpg");
    // On success Render returns the very path it was given, and the file reads back as a JPEG of
    // the drawn width.
    QCOMPARE(TextPicture::Render(TextPicture::ListStyle, "标题", "a:1", QImage(), file), file);
    QImage back(file, "JPG");
    QCOMPARE(back.width(), 320);
    // Render does not create the missing directory, so the write fails and an empty string comes
    // back.
    QCOMPARE(
        TextPicture::Render(TextPicture::ListStyle, "标题", "a:1", QImage(), dir.filePath("missing/x.jpg")),
        QString());
}

QTEST_MAIN(TestTextPicture)
#include "tst_textpicture.moc"
