// Messages as stored and as each recipient gets them: the columns of each kind, the copies, the
// mpnews HTML templates and the picture rules.
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "messaging/MessageContent.h"
#include "messaging/MessageEditor.h"
#include "messaging/MessageParts.h"
#include "messaging/ProjectSession.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The default project, made current as the application does at start.
int CurrentProject(TestDatabase &t)
{
    // Loading the session makes the default project current, as at start-up, and its id is
    // returned.
    ProjectSession session(t.db());
    session.load();
    return session.currentProject();
}
} // namespace

// The metatype declarations let MessageFields and MessageTemplates serve as QTest data columns and
// be compared by QCOMPARE.
Q_DECLARE_METATYPE(MessageFields)
Q_DECLARE_METATYPE(MessageTemplates)

class TestMessageContent : public QObject
{
    Q_OBJECT
private slots:
    void saveAndLoadEachKind_data();
    void saveAndLoadEachKind();
    void saveKeepsQuotesAndTouchesOnlyItsKind();
    void createStoresTheCurrentMessageOfItsOwnProject();
    void copies_data();
    void copies();
    void mpnewsTemplates();
    void taggedPathsAndSizes();
    void taggedPathsAreChecked_data();
    void taggedPathsAreChecked();
    void outsideTextHasNoTags_data();
    void outsideTextHasNoTags();
    void pictureChecks();
    void mediaLimitsBeforeAnythingLeaves_data();
    void mediaLimitsBeforeAnythingLeaves();
    void personalWeChatSendsTextsOnly_data();
    void personalWeChatSendsTextsOnly();
    void linkStylesNeedTheirAddress();
};

void TestMessageContent::saveAndLoadEachKind_data()
{
    QTest::addColumn<MessageFields>("fields");
    MessageFields text;
    // Line breaks, single quotes and a keyword must all round-trip unchanged.
    text.content = "第一行\n第二行 'quoted' {收信人名称}";
    QTest::newRow("text") << text;
    MessageFields news;
    news.msgType = 1;
    news.title = "标题";
    news.content = "正文";
    news.description = "摘要";
    news.isdescription = 1;
    news.url = "http://a/?t=[%s]&d=[%s]";
    news.picurl = "https://example.org/p.png";
    QTest::newRow("news") << news;
    MessageFields mp;
    mp.msgType = 2;
    mp.title = "HTML";
    mp.content = "<p>正文</p>";
    mp.description = "摘要";
    mp.url = "http://source";
    mp.author = "作者";
    mp.isdescription = 3;
    mp.picurl = "/tmp/cover.png";
    QTest::newRow("mpnews") << mp;
    MessageFields image;
    image.msgType = 3;
    image.title = "图片标题";
    image.imageType = 2;
    image.imageStyle = 1;
    image.picurl = "/tmp/bg.png";
    image.content = "随图文字";
    QTest::newRow("image") << image;
    MessageFields file;
    file.msgType = 4;
    file.content = "附件说明";
    QTest::newRow("file") << file;
}

void TestMessageContent::saveAndLoadEachKind()
{
    QFETCH(MessageFields, fields);
    TestDatabase t;
    const int project = CurrentProject(t);
    // Saving a message with no id inserts it, returns the new id and makes it the current message
    // of the current _SMSConfig row (checked at 744).
    const int id = SaveMessage(t.db(), project, fields);
    QVERIFY(id > 0);
    MessageFields expected = fields;
    expected.id = id;
    QCOMPARE(LoadMessage(t.db(), project, id), expected);
    // A message of another project is not found under this one.
    QCOMPARE(LoadMessage(t.db(), project + 1, id).id, 0);
    QCOMPARE(t.scalar("select uCurrentSendSMS_Content from _SMSConfig where IsCurrent=1").toInt(), id);
}

void TestMessageContent::saveKeepsQuotesAndTouchesOnlyItsKind()
{
    TestDatabase t;
    const int project = CurrentProject(t);
    MessageFields m;
    m.msgType = 3;
    m.title = "O'Brien";
    m.content = "it's";
    m.picurl = "/pics/a'b.png";
    // Quotes in the title, content and picture path must not break the SQL; saving again with the
    // id updates that row and returns the same id.
    m.id = SaveMessage(t.db(), project, m);
    m.content = "changed";
    m.imageType = 1;
    QCOMPARE(SaveMessage(t.db(), project, m), m.id);
    QCOMPARE(LoadMessage(t.db(), project, m.id), m);
    // An update of a text message writes its text only.
    ExecSql(t.db(), "update SendSMS_Content set title='kept' where Uniqid=?", {m.id});
    MessageFields asText = m;
    asText.msgType = 0;
    asText.title = "ignored";
    SaveMessage(t.db(), project, asText);
    QCOMPARE(t.scalar("select title from SendSMS_Content").toString(), QString("kept"));
}

void TestMessageContent::createStoresTheCurrentMessageOfItsOwnProject()
{
    TestDatabase t;
    const int current = CurrentProject(t);
    // A second project is created in SQL; max(Uniqid) is its id, as it was inserted last.
    ExecSql(t.db(), "insert into SendProject_SMS(Tagname) values ('其他')");
    const int other = t.scalar("select max(Uniqid) from SendProject_SMS").toInt();
    MessageFields m;
    m.content = "x";
    const int id = SaveMessage(t.db(), other, m);
    // The open project keeps its message; the other project remembers its new one.
    QCOMPARE(t.scalar("select uCurrentSendSMS_Content from _SMSConfig where IsCurrent=1").toInt(), 0);
    QCOMPARE(t.scalar("select uCurrentProject from _SMSConfig where IsCurrent=1").toInt(), current);
    QCOMPARE(
        t.scalar(
             QString("select uCurrentSendSMS_Content from _SMSConfig where uCurrentProject=%1").arg(other))
            .toInt(),
        id);
}

void TestMessageContent::copies_data()
{
    QTest::addColumn<MessageFields>("message");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<MessageTemplates>("expected");
    const QString plain = "请提交";
    MessageFields news;
    news.msgType = 1;
    news.title = "{收信人名称}的通知";
    news.content = "{附加消息内容}";
    news.description = "给{收信人名称}";
    news.url = "http://a/?t=[%s]&n={收信人名称}";
    // The news link is kept as it stands, name keyword included, while the title and description
    // are composed for 张三.
    QTest::newRow("news: the link as it stands")
        << news << plain
        << MessageTemplates {"请提交", "张三的通知", "给张三", "http://a/?t=[%s]&n={收信人名称}", "", ""};
    MessageFields mp;
    mp.msgType = 2;
    mp.title = "{工号}";
    mp.content = "a&b=c|d {部门}";
    mp.author = "{部门}";
    mp.url = "http://s/{工号}";
    QTest::newRow("mpnews: escaped body, composed source link")
        << mp << "{部门}销售部{/}{工号}A01"
        << MessageTemplates {"a＆b＝c｜d 销售部", "A01", "", "", "销售部", "http://s/A01"};
    MessageFields guide;
    guide.msgType = 3;
    guide.imageType = 2;
    guide.title = "不用";
    guide.content = "{收信人名称}";
    QTest::newRow("guide pictures: the text composed, not the picture lines")
        << guide << "<image>/p/1.png</image>" << MessageTemplates {"张三", "", "", "", "", ""};
    MessageFields given = guide;
    given.imageType = 1;
    QTest::newRow("given picture: no title")
        << given << plain << MessageTemplates {"张三", "", "", "", "", ""};
    MessageFields rendered = guide;
    rendered.imageType = 0;
    rendered.title = "{收信人名称}工资条";
    QTest::newRow("rendered picture: composed title")
        << rendered << plain << MessageTemplates {"张三", "张三工资条", "", "", "", ""};
}

void TestMessageContent::copies()
{
    QFETCH(MessageFields, message);
    QFETCH(QString, extra);
    QFETCH(MessageTemplates, expected);
    // The copy is built from the TemplatesOf snapshot; writing that unchanged snapshot back with
    // ApplyTemplates must reproduce the message exactly.
    const MessageTemplates copy = ComposeCopy(message, TemplatesOf(message), "张三", extra);
    QCOMPARE(copy.content, expected.content);
    QCOMPARE(copy.title, expected.title);
    QCOMPARE(copy.description, expected.description);
    QCOMPARE(copy.url, expected.url);
    QCOMPARE(copy.author, expected.author);
    QCOMPARE(copy.sourceUrl, expected.sourceUrl);
    // The snapshot goes back into the fields unchanged.
    MessageFields back = message;
    ApplyTemplates(back, TemplatesOf(message));
    QCOMPARE(back, message);
}

void TestMessageContent::mpnewsTemplates()
{
    // The three lines are a normal pair, a line with no colon and a line whose value holds a
    // second colon.
    const QString content = "姓名:张三\r\n无冒号\r\n实发:4,800:元";
    // Style 0 returns the content unchanged; style 1 wraps one row per line between grey rule
    // rows.
    QCOMPARE(WrapMpnewsHtml(content, 0), content);
    const QString list = WrapMpnewsHtml(content, 1);
    QVERIFY(
        list.startsWith("<table width=100% border=0 cellspacing=0 cellpadding=0>\r\n<tr "
                        "style=background-color:#C0C0C0>\r\n<td height=1 colspan=4></td>\r\n</tr><tr>\r\n"));
    QVERIFY(list.endsWith("<td height=1 colspan=4></td>\r\n</tr>\r\n</table>"));
    QCOMPARE(list.count("<tr>\r\n"), 3);
    // A line without ":" gives an empty key and value; the value keeps later colons.
    QVERIFY(list.contains("<td width=45%><div style=text-align:left></div></td>\r\n<td width=45%><div "
                          "style=text-align:right></div></td>"));
    QVERIFY(list.contains("<div style=text-align:right>4,800:元</div>"));
    const QString t1 = WrapMpnewsHtml(content, 2);
    const QString t2 = WrapMpnewsHtml(content, 3);
    QVERIFY(t1.startsWith("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-left:0.0;"
                          "border:none;border-collapse:collapse;mso-border-top-alt:solid #7BA0CD 1.0pt;"));
    QVERIFY(t1.endsWith("</tbody></table>"));
    // Table 1 alternates whole rows; table 2 keeps one colour per column.
    QCOMPARE(t1.count("background:#D3DFEE;"), 4);
    QCOMPARE(t1.count("background:#A7BFDE;"), 2);
    QCOMPARE(t2.count("background:#A7BFDE;"), 3);
    QCOMPARE(t2.count("background:#D3DFEE;"), 3);
    QVERIFY(t1.contains(
        "<strong><span style=\"font-family:宋体;mso-ascii-font-family:宋体;mso-fareast-font-family:"
        "宋体\">姓名</span></strong><span style=\"font-family:宋体;mso-ascii-font-family:宋体;mso-"
        "fareast-font-family:宋体\"><o:p></o:p></span></p></td>"));
    QVERIFY(t1.contains(
        "<span style=\"font-family:宋体;mso-ascii-font-family:宋体;mso-fareast-font-family:宋体\">"
        "张三</span><span style=\"font-family:宋体;"));
}

void TestMessageContent::taggedPathsAndSizes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString a1 = dir.filePath("1.png");
    const QString a2 = dir.filePath("2.png");
    for (const QString &f : {a1, a2}) {
        QFile out(f);
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    // TaggedPaths returns the contents of each tag of the given name in order, skipping empty tags
    // and the text between them.
    QCOMPARE(TaggedPaths("<image>" + a1 + "</image>\r\n说明\r\n<image>" + a2 + "</image>\r\n<image></image>",
                         "image"),
             QStringList({a1, a2}));
    // A path is what is stored, never trimmed: " /…/2.png " names no file here, and nothing goes.
    QCOMPARE(TaggedFiles("<image> " + a2 + " </image>", "image"),
             QList<TaggedFile>({{" " + a2 + " ", "不是绝对路径"}}));
    QCOMPARE(TaggedFiles("<image>" + a2 + " </image>", "image"),
             QList<TaggedFile>({{a2 + " ", "文件不存在"}}));
    // Tags of another name are ignored.
    QCOMPARE(TaggedPaths("<file>" + a1 + "</file>", "image"), QStringList());
    // Sizes are shown in KB to two places, 12800 / 1024 = 12.50, and in MB from 1048576.
    QCOMPARE(FileSizeText(12800), QString("(12.50KB)"));
    QCOMPARE(FileSizeText(1048576), QString("(1.00MB)"));
    QCOMPARE(FileSizeText(-1), QString("(-0.00KB)"));
}

void TestMessageContent::taggedPathsAreChecked_data()
{
    QTest::addColumn<QString>("tagged"); // "$" stands for a folder of the test
    QTest::addColumn<QString>("problem"); // empty: sent
    QTest::newRow("absolute, a readable file") << "$/doc.txt"
                                               << "";
    QTest::newRow("relative, though it exists here") << "doc.txt"
                                                     << "不是绝对路径";
    QTest::newRow("relative, climbing out") << "../../../../etc/passwd"
                                            << "不是绝对路径";
    QTest::newRow("absolute, missing") << "$/none.txt"
                                       << "文件不存在";
    QTest::newRow("absolute, a folder") << "$/sub"
                                        << "不是普通文件";
}

void TestMessageContent::taggedPathsAreChecked()
{
    QFETCH(QString, tagged);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QFile doc(dir.filePath("doc.txt"));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.close();
    // A relative path must not resolve against the working folder, where the file does exist.
    const QString before = QDir::currentPath();
    // The working folder is switched to one where doc.txt exists, to prove that relative paths are
    // refused anyway. It is restored at 943 before any QCOMPARE can return early.
    QVERIFY(QDir::setCurrent(dir.path()));
    // "$" in the row data is replaced by the temporary folder.
    const QString path = QString(tagged).replace("$", dir.path());
    const QString extra = "说明\r\n<file>" + path + "</file>";
    const QList<TaggedFile> files = TaggedFiles(extra, "file");
    const QStringList sent = TaggedPaths(extra, "file");
    const QStringList refused = RefusedTaggedPaths(extra, "file");
    MessageFields m;
    m.msgType = int(MessageKind::File);
    // CopyAsText names each refused path as "不发送: path (problem)".
    const QString shown = CopyAsText(m, MessageTemplates(), extra);
    QDir::setCurrent(before);
    QCOMPARE(files, QList<TaggedFile>({{path, problem}}));
    QCOMPARE(sent, problem.isEmpty() ? QStringList {path} : QStringList());
    QCOMPARE(refused, problem.isEmpty() ? QStringList() : QStringList {path + " (" + problem + ")"});
    QCOMPARE(shown.contains("不发送: " + path + " (" + problem + ")"), !problem.isEmpty());
    // One refused path stops the others too: all of a recipient's files or none.
    const QString two = "<file>" + dir.filePath("doc.txt") + "</file>\r\n" + extra;
    const QStringList all {dir.filePath("doc.txt"), path};
    QCOMPARE(TaggedPaths(two, "file"), problem.isEmpty() ? all : QStringList());
}

void TestMessageContent::mediaLimitsBeforeAnythingLeaves_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("problem"); // a part of the refusal; "" when it goes
    // Files are judged by their first bytes, not their names: a PDF named .jpg is still refused as
    // a picture.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    const QByteArray pdf("%PDF-1.4");
    const qint64 MB = 1024 * 1024;
    const int image = int(MessageKind::Image), file = int(MessageKind::File);
    QTest::newRow("jpeg") << image << "张三.jpg" << jpeg << 100LL << "";
    // The limits are inclusive: a 10 MB picture and a 20 MB file pass, while one byte more or 50
    // MB is refused.
    QTest::newRow("png at the limit") << image << "张三.png" << png << 10 * MB << "";
    QTest::newRow("pdf as a picture") << image << "杨娜.pdf" << pdf << 100LL << "不是JPG或PNG图片";
    QTest::newRow("pdf named .jpg") << image << "杨娜.jpg" << pdf << 100LL << "不是JPG或PNG图片";
    QTest::newRow("picture too large") << image << "大.png" << png << 10 * MB + 1 << "图片的大小限制10MB";
    QTest::newRow("file at the limit") << file << "工资.pdf" << pdf << 20 * MB << "";
    QTest::newRow("50 MB file") << file << "工资.pdf" << pdf << 50 * MB << "文件的大小限制20MB";
    // A file of exactly five bytes is refused; the message asks for more than five.
    QTest::newRow("five bytes") << file << "短.txt" << QByteArray("abcde") << 5LL << "大于5字节";
}

void TestMessageContent::mediaLimitsBeforeAnythingLeaves()
{
    // A file message with a text: the text is a part of its own, and it must not go out when the
    // file cannot follow it.
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(head), head.size());
    QVERIFY(f.resize(size)); // sparse: no time spent writing
    f.close();
    MessageFields m;
    m.msgType = kind;
    // With imageType 2, the picture comes from the tagged path in the extra.
    m.imageType = 2;
    m.content = "您好, 附件请查收";
    const QString tag = kind == int(MessageKind::Image) ? "image" : "file";
    const QString extra = "<" + tag + ">" + f.fileName() + "</" + tag + ">";
    // The text part always comes first, and parts.error carries any refusal, so the caller can
    // stop before the text goes out.
    const MessageParts parts = MessageParts::of(m, TemplatesOf(m), extra, false, 0);
    QCOMPARE(parts.parts.size(), 2);
    QVERIFY(parts.parts.first().kind == MessagePart::Kind::Text);
    if (problem.isEmpty()) {
        QVERIFY2(parts.error.isEmpty(), qPrintable(parts.error));
        return;
    }
    QVERIFY2(parts.error.contains(problem), qPrintable(parts.error));
    QVERIFY2(parts.error.contains(f.fileName()), qPrintable(parts.error)); // names the file
}

void TestMessageContent::personalWeChatSendsTextsOnly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("refused");
    QTest::newRow("text") << int(MessageKind::Text) << false;
    QTest::newRow("news") << int(MessageKind::News) << true;
    QTest::newRow("mpnews") << int(MessageKind::MPNews) << true;
    QTest::newRow("image") << int(MessageKind::Image) << true;
    QTest::newRow("file") << int(MessageKind::File) << true;
}

void TestMessageContent::personalWeChatSendsTextsOnly()
{
    QFETCH(int, kind);
    QFETCH(bool, refused);
    // An empty refusal means the kind may be sent; only text messages get one.
    const QString why = PersonalWeChatRefusal(kind);
    QCOMPARE(!why.isEmpty(), refused);
    if (refused)
        QVERIFY2(why.contains("[个人微信号]请切换成文本消息"), qPrintable(why));
}

void TestMessageContent::outsideTextHasNoTags_data()
{
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain text") << "工号:1;实发:5600.5;"
                                << "工号:1;实发:5600.5;";
    QTest::newRow("other angle brackets") << "<A>:x a<b <fileX>"
                                          << "<A>:x a<b <fileX>";
    QTest::newRow("a file tag") << "<file>../../etc/passwd</file>"
                                << "＜file>../../etc/passwd＜/file>";
    QTest::newRow("a picture tag") << "x<image>/tmp/a.png</image>y"
                                   << "x＜image>/tmp/a.png＜/image>y";
    QTest::newRow("any case and spacing") << "<FILE>/a</ File >< image >"
                                          << "＜FILE>/a＜/ File >＜ image >";
}

void TestMessageContent::outsideTextHasNoTags()
{
    QFETCH(QString, outside);
    QFETCH(QString, stored);
    // A '<' that opens a file or image tag, in any case and spacing, becomes a full-width '＜'.
    // Other angle brackets, even <fileX>, stay, so text from outside can never name a file to
    // send.
    QCOMPARE(InertTags(outside), stored);
    QVERIFY(TaggedFiles(InertTags(outside), "file").isEmpty());
    QVERIFY(TaggedFiles(InertTags(outside), "image").isEmpty());
}

void TestMessageContent::pictureChecks()
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small.png");
    // A 40 × 20 PNG passes every check.
    QImage(40, 20, QImage::Format_RGB32).save(small);
    QCOMPARE(CheckPictureFile(small), PictureCheck::Ok);
    QFile big(dir.filePath("big.jpg"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // 500001 bytes is too large, but 500000 bytes of junk is only a bad format. So the limit is
    // inclusive, and size is judged before format; a missing file also counts as a bad format.
    big.write(QByteArray(500001, 'x'));
    big.close();
    QCOMPARE(CheckPictureFile(big.fileName()), PictureCheck::TooLarge);
    QFile exact(dir.filePath("exact.png"));
    QVERIFY(exact.open(QIODevice::WriteOnly));
    exact.write(QByteArray(500000, 'x'));
    exact.close();
    QCOMPARE(CheckPictureFile(exact.fileName()), PictureCheck::BadFormat);
    QCOMPARE(CheckPictureFile(dir.filePath("missing.png")), PictureCheck::BadFormat);
    // A bare scheme, a "?" query or an "&" makes a picture URL invalid.
    QVERIFY(!IsValidPictureUrl("http://"));
    QVERIFY(!IsValidPictureUrl("http://a/p.png?x=1"));
    QVERIFY(!IsValidPictureUrl("http://a/p.png&x"));
    QVERIFY(IsValidPictureUrl("http://a/p.png"));
    // IsPictureAddress matches the scheme in any case, and a local path that merely contains
    // "https" is not an address.
    QVERIFY(IsPictureAddress("HTTPS://example.org/p.png"));
    QVERIFY(IsPictureAddress("http://example.org/p.png"));
    QVERIFY(!IsPictureAddress("/home/u/https_pic.png"));
}

void TestMessageContent::linkStylesNeedTheirAddress()
{
    TestDatabase t;
    ProjectSession session(t.db());
    session.load();
    MessageEditor editor(session);
    ScriptedPrompt prompt;
    prompt.expect(ScriptedPrompt::Kind::Warning, "2011");
    // Without the address settings, style 0 warns and returns no link.
    QVERIFY(!editor.linkStyle(0, prompt));
    QSqlQuery q(t.db());
    SetParameter(q, SettingNo::ArticleDisplayAddress, "http://show.example.org/a");
    SetParameter(q, SettingNo::ArticleHostAddress, "http://host.example.org/save?appkey=123456");
    prompt.expect(ScriptedPrompt::Kind::Information, "官方链接样式");
    // Style 0 adds "?t=[%s]&d=[%s]" to the display address, and style 2 adds "&p=%s" to the host
    // address, which already has a query.
    QCOMPARE(*editor.linkStyle(0, prompt), QString("http://show.example.org/a?t=[%s]&d=[%s]"));
    QCOMPARE(*editor.linkStyle(2, prompt), QString("http://host.example.org/save?appkey=123456&p=%s"));
    QVERIFY(editor.linkStyle(4, prompt)->endsWith("?appkey=000000&p=%s"));
    QVERIFY(prompt.done());
}

QTEST_MAIN(TestMessageContent)
#include "tst_messagecontent.moc"
