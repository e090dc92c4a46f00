/*
 * Checks that the chosen interface language reaches every layer of the program: how a stored
 * choice and the system's UI languages resolve to a translation, main window captions, texts from
 * lower layers, Qt's own dialog buttons, and a separately started command-line tool. MainFixture
 * stores the choice in a test database, installs the translator from what Language::chosen reads
 * back, and only then builds TfrmMain. Other tests read the .ts file directly and require every
 * message to be finished with matching placeholders and accelerators. Others lay out English
 * windows and collect labels or buttons whose text needs more width than the widget has.
 */
#include "PythonFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "TempAppFolder.h"
#include "TestClock.h"
#include "TestDatabase.h"
#include "app/Language.h"
#include "app/ui/TfrmMain.h"
#include "app/ui/TfrmSysConfig.h"
#include "data/Settings.h"
#include "data/SqlHelpers.h"
#include "guides/ui/TfrmExcelGuide_SMS_Pay.h"
#include "messaging/MessageContent.h"
#include "messaging/RecipientStore.h"
#include "messaging/ui/TfrmSendSMS.h"
#include "ui/TfrmInputBox.h"
#include "wecom/WxErrorText.h"
#include "workbook/Workbook.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

// Lets QTest data columns and QFETCH carry Language::Choice values, which need a registered
// metatype.
Q_DECLARE_METATYPE(Language::Choice)

namespace {
using Choice = Language::Choice;

// Collects each %n placeholder of a text and sorts them, so a translation that moves placeholders
// around still compares equal; repeats count each time, e.g. the guide row's source with %1, %2,
// %1, %3 gives [%1, %1, %2, %3].
QStringList Placeholders(const QString &text)
{
    QStringList out;
    // Static, so the pattern is compiled once for the thousands of .ts messages.
    static const QRegularExpression re(QStringLiteral("%\\d+"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    out.sort();
    return out;
}

// An accelerator of a Latin letter or digit ("&F", "(&N)"); "&&" is a plain ampersand.
bool HasAccelerator(QString text)
{
    // Dropping "&&" first keeps an escaped ampersand from counting, e.g. "A&&B" becomes "AB" and
    // has no accelerator, while "&&&F" becomes "&F" and has one.
    text.remove(QStringLiteral("&&"));
    static const QRegularExpression re(QStringLiteral("&[A-Za-z0-9]"));
    return re.match(text).hasMatch();
}

// One message of a .ts file: its context name, source and translation text, and whether the
// translation is marked type="unfinished".
struct TsMessage
{
    QString context, source, translation;
    bool unfinished = false;
};

// Streams a .ts file and returns its messages in file order; a file that can't be opened gives an
// empty list, which the size check in everyTranslationIsFinished turns into a failure.
QList<TsMessage> ReadTs(const QString &path)
{
    QList<TsMessage> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage m;
    // lupdate writes a carriage return as <byte value="xd"/> inside a text.
    QString *text = nullptr;
    // context holds the latest context name, and text points at the field being filled only while
    // inside source or translation, so characters of other elements, such as comments, are
    // dropped.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // readElementText consumes the whole name element, so its characters never reach the
            // capture branch below.
            if (name == QLatin1String("name"))
                context = xml.readElementText();
            else if (name == QLatin1String("message"))
                m = TsMessage {context, {}, {}, false};
            else if (name == QLatin1String("source"))
                text = &m.source;
            else if (name == QLatin1String("translation")) {
                text = &m.translation;
                // Only type="unfinished" sets the flag; a translation with no type, or any other
                // type, counts as finished.
                m.unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            } else if (name == QLatin1String("byte") && text)
                *text += QChar(xml.attributes().value(QLatin1String("value")).toUInt(nullptr, 16));
        } else if (xml.isCharacters() && text) {
            *text += xml.text();
        } else if (xml.isEndElement()) {
            const auto name = xml.name();
            // Leaving source or translation stops the capture; the closing message element appends
            // m, so a message is emitted only after its translation is read.
            if (name == QLatin1String("source") || name == QLatin1String("translation"))
                text = nullptr;
            else if (name == QLatin1String("message"))
                out << m;
        }
    }
    return out;
}

// Writes the choice as the decimal text of its enum value into the Language setting of that
// database.
void StoreLanguage(const QSqlDatabase &db, Choice choice)
{
    QSqlQuery q(db);
    SetParameter(q, SettingNo::Language, QString::number(int(choice)));
}

// A main window on its own database, in the language stored there.
struct MainFixture
{
    TestDatabase t;
    TestClock clock;
    ScriptedPrompt prompt;
    std::unique_ptr<TfrmMain> main;

    // Order matters: the setting is written first, the translator installed from it second, and
    // TfrmMain built last, so captions set during construction are already translated.
    explicit MainFixture(Choice choice)
    {
        StoreLanguage(t.db(), choice);
        Language::install(Language::chosen(t.folder().paths()));
        main = std::make_unique<TfrmMain>(t.data(), t.folder().paths());
        // A fixed size gives the clipping checks and screenshots the same layout on every run.
        main->resize(1280, 1024);
        main->show();
    }
};

// Texts a label or button shows that are wider than the widget gives them.
QStringList Clipped(QWidget *window)
{
    QStringList out;
    // A widget counts as clipped only when visible, with text, already laid out (width above 1)
    // and needing more than one pixel beyond its width; e.g. width 80 with needed 82 is reported
    // as name "text" 80<82, while needed 81 passes.
    const auto check = [&](QWidget *w, const QString &text, int needed) {
        if (w->isVisible() && !text.isEmpty() && w->width() > 1 && needed > w->width() + 1)
            out << QStringLiteral("%1 \"%2\" %3<%4").arg(w->objectName(), text).arg(w->width()).arg(needed);
    };
    // Only plain text labels are measured: word-wrapped labels, scaled-content labels and labels
    // showing a pixmap are left out.
    for (QLabel *l : window->findChildren<QLabel *>())
        if (!l->wordWrap() && !l->hasScaledContents() && l->pixmap().isNull())
            check(l, l->text(), l->sizeHint().width());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // Buttons that are neither push nor tool buttons are measured by their whole size hint.
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b)) {
            check(b, b->text(), b->sizeHint().width()); // check boxes and radio buttons
            continue;
        }
        // A push button's size hint has a minimum width of the style's; the text is what counts.
        QString text = b->text();
        // "&&" becomes one control character before single ampersands are dropped, so "&Save &&
        // close" is measured as "Save ? close" with one character where the ampersand is drawn and
        // none for the accelerator marker.
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        // needed is the text's advance plus a fixed 6 pixels, e.g. a 70-pixel text needs 76.
        int needed = b->fontMetrics().horizontalAdvance(text) + 6;
        const auto *tool = qobject_cast<QToolButton *>(b);
        // An icon adds its width plus 4 unless a tool button shows text only, e.g. 76 + 16 + 4 =
        // 96 with a 16-pixel icon.
        if (!b->icon().isNull() && !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly))
            needed += b->iconSize().width() + 4;
        // The caption is reported as written, ampersands included, so the failure names the text a
        // translator sees.
        check(b, b->text(), needed);
    }
    return out;
}
} // namespace

// QtTest runs these slots in declaration order; each _data slot supplies the rows of the slot that
// follows it.
class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void systemLanguage_data();
    void systemLanguage();
    void settingComesFromTheDatabase();
    void mainWindowCaptions_data();
    void mainWindowCaptions();
    void translatedTexts_data();
    void translatedTexts();
    void explanationsAndReaderMessagesInEnglish();
    void qtDialogsFollowTheLanguage();
    void commandLineFollowsTheLocaleAndTheSetting_data();
    void commandLineFollowsTheLocaleAndTheSetting();
    void everyTranslationIsFinished();
    void englishWindowsDoNotClip();
    void firstHourWindowsInTheirLanguage_data();
    void firstHourWindowsInTheirLanguage();

private:
    // One temporary directory for the whole run, holding the non-workbook file and the generated
    // payslip workbook; it is removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestLanguage::initTestCase()
{
    // A failure here stops the run before any test that writes into the directory.
    QVERIFY(m_dir.isValid());
}

void TestLanguage::cleanup()
{
    // Runs after every test function, failed ones included, so each test starts with Chinese
    // installed whatever the previous one switched to.
    Language::install(Choice::Chinese);
}

// Each row gives a stored choice, the UI language list the system reports, and the expected
// translation name. The rows expect zh_TW to resolve to zh_CN, German to English, a C locale or an
// empty list to Chinese, the first of two known languages to win, and an explicit choice to ignore
// the list.
void TestLanguage::systemLanguage_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    // Rows named LANG= build the list with QLocale::uiLanguages for that locale; rows named
    // LANGUAGE= spell out an ordered preference list.
    QTest::newRow("LANG=en_US") << Choice::System << QLocale(QStringLiteral("en_US")).uiLanguages() << "en";
    QTest::newRow("LANG=zh_CN") << Choice::System << QLocale(QStringLiteral("zh_CN")).uiLanguages()
                                << "zh_CN";
    QTest::newRow("LANG=zh_TW") << Choice::System << QLocale(QStringLiteral("zh_TW")).uiLanguages()
                                << "zh_CN";
    QTest::newRow("LANG=de_DE") << Choice::System << QLocale(QStringLiteral("de_DE")).uiLanguages() << "en";
    QTest::newRow("LANGUAGE=zh_CN:en") << Choice::System << QStringList {"zh-CN", "en-US"} << "zh_CN";
    QTest::newRow("LANGUAGE=en:zh_CN") << Choice::System << QStringList {"en", "zh-CN"} << "en";
    QTest::newRow("C locale") << Choice::System << QStringList {"C"} << "zh_CN";
    QTest::newRow("nothing") << Choice::System << QStringList {} << "zh_CN";
    QTest::newRow("setting English") << Choice::English << QStringList {"zh-CN"} << "en";
    QTest::newRow("setting Chinese") << Choice::Chinese << QStringList {"en-US"} << "zh_CN";
}

void TestLanguage::systemLanguage()
{
    QFETCH(Choice, choice);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    QCOMPARE(Language::resolve(choice, uiLanguages), language);
}

void TestLanguage::settingComesFromTheDatabase()
{
    TempAppFolder empty;
    QCOMPARE(Language::chosen(empty.paths()), Choice::System); // no database yet
    // A new database with no language stored also reads as System.
    TestDatabase t;
    QCOMPARE(Language::chosen(t.folder().paths()), Choice::System);
    // System is stored last, so storing System over Chinese must read back as System.
    for (Choice c : {Choice::English, Choice::Chinese, Choice::System}) {
        StoreLanguage(t.db(), c);
        QCOMPARE(Language::chosen(t.folder().paths()), c);
    }
}

// Menu captions are joined with | in menu-bar order; each English menu keeps the accelerator
// letter of the Chinese caption, F, V, T and H.
void TestLanguage::mainWindowCaptions_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("menus");
    QTest::addColumn<QString>("newProject");
    QTest::addColumn<QString>("start");
    QTest::newRow("English") << Choice::English << "&File|&View|&Tools|&Help"
                             << "&New project"
                             << "Start sending";
    QTest::newRow("Chinese") << Choice::Chinese << "文件(&F)|查看(&V)|工具(&T)|帮助(&H)"
                             << "新建消息方案(&N)"
                             << "开始发送";
}

void TestLanguage::mainWindowCaptions()
{
    QFETCH(Choice, choice);
    QFETCH(QString, menus);
    QFETCH(QString, newProject);
    QFETCH(QString, start);
    MainFixture f(choice);
    // Waits through the event loop until the project view exists and is shown, since it need not
    // be there when the constructor returns.
    QTRY_VERIFY(f.main->sendSMS() && f.main->sendSMS()->isVisible());
    // The administration menu is hidden, so it is left out.
    QStringList shown;
    for (QAction *a : f.main->menuBar()->actions())
        if (a->isVisible())
            shown << a->text();
    QCOMPARE(shown.join(QLatin1Char('|')), menus);
    QCOMPARE(f.main->action(QStringLiteral("actNewProject"))->text(), newProject);
    // The start button is found by object name inside the project view, independent of its
    // caption.
    auto *send = f.main->sendSMS()->findChild<QAbstractButton *>(QStringLiteral("_Start"));
    QVERIFY(send);
    QCOMPARE(send->text(), start);
    // Screenshots are saved only for the English run.
    if (choice == Choice::English) {
        SaveScreenshot(f.main.get(), QStringLiteral("en-MainWindow"));
        SaveScreenshot(f.main->sendSMS(), QStringLiteral("en-ProjectView"));
    }
}

// Each row pairs a context with a Chinese source from a different part of the program: API error
// text, workbook reader, send and recall engines, menus, dialogs and the guide. A part whose texts
// never reach the translator fails here. The first row ends in \r\n, which the English must keep.
void TestLanguage::translatedTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::newRow("API error")
        << "WxErrorText"
        << "不合法的应用ID(AgentId)：该应用不是此企业的应用或已停用.请在[企业微信配置]的"
           "\"发送所用应用\"中选择发送消息所用的应用.\r\n";
    QTest::newRow("workbook") << "Workbook"
                              << "工作簿部件 %1 解压后有 %2 MB, 超过上限 %3 MB, 无法读取. "
                                 "上限是设置 2014 (单位 MB), 也可把工作表拆成较小的文件.";
    QTest::newRow("workbook corrupt") << "Workbook"
                                      << "Excel文件已损坏或被截断: %1";
    QTest::newRow("send engine counts") << "SendEngine"
                                        << "本次发送: 成功 %1 位, 失败 %2 位, 结果未知 %3 位.";
    QTest::newRow("send engine part") << "SendEngine"
                                      << "第%1段(共%2段)发送失败: ";
    QTest::newRow("recall") << "RecallEngine"
                            << "将撤回 %1 条消息(%2 位收信人,企业微信调用 %3 次).";
    QTest::newRow("menu") << "MainCommands"
                          << "文件(&F)";
    QTest::newRow("recipient count") << "TfrmSendSMS"
                                     << "共 %1 位收信人";
    QTest::newRow("address book totals") << "TfrmAddressBook"
                                         << "共%1记录%2/%3";
    QTest::newRow("splash") << "TfrmLoginShow"
                            << "正在加载...";
    QTest::newRow("input box") << "TfrmInputBox"
                               << "名称:";
    QTest::newRow("password dialog") << "TfrmPassword"
                                     << "设置登录密码";
    QTest::newRow("guide") << "ExcelGuide"
                           << "第%1行第%2列为空, 处理到此结束: 自第%1行起还有%3行有内容, 未处理.";
}

void TestLanguage::translatedTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    Language::install(Choice::English);
    // translate takes char pointers, so the UTF-8 copies are kept alive in c and s for both
    // lookups.
    const QByteArray c = context.toUtf8(), s = source.toUtf8();
    const QString english = QCoreApplication::translate(c.constData(), s.constData());
    // translate returns the source unchanged when no translation is found, so equal text means a
    // missing entry.
    QVERIFY2(english != source, qPrintable(english));
    // Any character in U+4E00 to U+9FFF counts as Chinese left in the English text.
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    QVERIFY2(!han.match(english).hasMatch(), qPrintable(english));
    // Same placeholders, same accelerator presence and the same trailing \r\n as the source, so
    // the callers' arg() chains and line joins keep working in English.
    QCOMPARE(Placeholders(english), Placeholders(source));
    QCOMPARE(HasAccelerator(english), HasAccelerator(source));
    QCOMPARE(english.endsWith(QLatin1String("\r\n")), source.endsWith(QLatin1String("\r\n")));
    Language::install(Choice::Chinese);
    // With Chinese installed again, the lookup must return the source text itself.
    QCOMPARE(QCoreApplication::translate(c.constData(), s.constData()), source);
}

void TestLanguage::explanationsAndReaderMessagesInEnglish()
{
    Language::install(Choice::English);
    // The English explanation ends in \r\n, followed by the raw errcode and errmsg exactly as
    // passed.
    QCOMPARE(wxapi_errcode_text("40056", "invalid agentid"),
             QString("Invalid application ID (AgentId): the application is not this corporation's or is "
                     "disabled. Choose the sending application in \"Send with application\" of [WeCom "
                     "configuration].\r\nerrcode : 40056 errmsg : invalid agentid"));
    // Display words show in English; a search by word takes either language.
    QCOMPARE(wx_gender_text("2"), QString("Female"));
    QCOMPARE(wx_field_code("gender", "Female"), QString("2"));
    QCOMPARE(wx_field_code("gender", "女"), QString("2"));
    // A file named .xlsx with plain text content must be refused with an English message that
    // names the file.
    const QString notABook = m_dir.filePath(QStringLiteral("notes.xlsx"));
    QFile f(notABook);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("plain text, not a workbook");
    f.close();
    // Workbook::open must throw WorkbookError; returning normally reaches QFAIL.
    try {
        Workbook::open(notABook);
        QFAIL("a text file was read as a workbook");
    } catch (const WorkbookError &e) {
        QVERIFY2(e.message().startsWith(QLatin1String("The file is not an Excel workbook")),
                 qPrintable(e.message()));
        QVERIFY(e.message().contains(notABook));
    }
    Language::install(Choice::Chinese);
    // The same call after switching back returns Chinese, so these texts follow the translator
    // installed at call time.
    QVERIFY(wxapi_errcode_text("40056", "x").startsWith(QStringLiteral("不合法的应用ID")));
}

void TestLanguage::qtDialogsFollowTheLanguage()
{
    Language::install(Choice::Chinese);
    // Standard buttons take their text from Qt's own translations, so this checks that
    // Language::install loads those as well as the program's.
    QDialogButtonBox chinese(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    const QString cancel = chinese.button(QDialogButtonBox::Cancel)->text();
    // Without Qt's Chinese catalogue on the system the button stays English, and the test is
    // skipped rather than failed.
    if (cancel.contains(QLatin1String("Cancel")))
        QSKIP("Qt's Chinese translations (qt6-translations-l10n) are not installed");
    QCOMPARE(cancel, QString("取消"));
    Language::install(Choice::English);
    // A new box is built after the switch; the Chinese box is not reused.
    QDialogButtonBox english(QDialogButtonBox::Cancel);
    QCOMPARE(english.button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
}

void TestLanguage::commandLineFollowsTheLocaleAndTheSetting_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("stored"); // setting 2015 before the refused set, "" none
    QTest::addColumn<QString>("refusal");
    // Without a stored setting, LANG decides, with C giving Chinese; rows storing "2" and "1" are
    // labelled as the English and Chinese settings and expect those refusals whatever LANG says.
    QTest::newRow("en_US") << "en_US.UTF-8"
                           << ""
                           << "range 0..2";
    QTest::newRow("zh_CN") << "zh_CN.UTF-8"
                           << ""
                           << "取值范围 0..2";
    QTest::newRow("C") << "C.UTF-8"
                       << ""
                       << "取值范围 0..2";
    QTest::newRow("zh_CN, setting English") << "zh_CN.UTF-8"
                                            << "2"
                                            << "range 0..2";
    QTest::newRow("en_US, setting Chinese") << "en_US.UTF-8"
                                            << "1"
                                            << "取值范围 0..2";
}

void TestLanguage::commandLineFollowsTheLocaleAndTheSetting()
{
    QFETCH(QString, lang);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    TempAppFolder home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL, LC_MESSAGES and LANGUAGE outrank LANG in locale lookup, so they are removed and only
    // the LANG set below decides.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    // CORVANE_HOME is set to the empty temporary app folder created above.
    env.insert(QStringLiteral("CORVANE_HOME"), home.path());
    // Runs the command-line tool and returns its standard error; code is set only if it finishes
    // within 60 seconds, otherwise code keeps its previous value and the returned text says it did
    // not finish.
    const auto run = [&](const QStringList &args, int *code) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CORVANE_CLI), args);
        if (!p.waitForFinished(60000))
            return QString("did not finish");
        *code = p.exitCode();
        return QString::fromUtf8(p.readAllStandardError());
    };
    int code = -1;
    // The optional first set stores the language through the tool itself, so the refusal that
    // follows is written under that setting.
    if (!stored.isEmpty()) {
        const QString err = run({"settings", "set", "2015", stored}, &code);
        QVERIFY2(code == 0, qPrintable(err));
    }
    // 7 lies outside 0..2, so the tool must exit with code 2 and a refusal in the resolved
    // language.
    const QString err = run({"settings", "set", "2015", "7"}, &code);
    QCOMPARE(code, 2);
    QVERIFY2(err.contains(refusal), qPrintable(err));
}

void TestLanguage::everyTranslationIsFinished()
{
    const QList<TsMessage> messages = ReadTs(QStringLiteral(CORVANE_TS));
    // More than 1000 messages guards against a wrong path or unreadable file, which ReadTs returns
    // as an empty list.
    QVERIFY(messages.size() > 1000);
    QStringList faults;
    for (const TsMessage &m : messages) {
        const QString where = m.context + QStringLiteral(": ") + m.source;
        // Each message reports at most its first fault: untranslated, then placeholders differ,
        // then accelerator lost. A translation may add an accelerator the source lacks.
        if (m.unfinished || m.translation.isEmpty())
            faults << QStringLiteral("not translated: ") + where;
        else if (Placeholders(m.translation) != Placeholders(m.source))
            faults << QStringLiteral("placeholders differ: ") + where;
        else if (HasAccelerator(m.source) && !HasAccelerator(m.translation))
            faults << QStringLiteral("accelerator lost: ") + where;
    }
    // The failure text lists at most the first 20 faults; any fault fails the check.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 20).join(QLatin1Char('\n'))));
}

void TestLanguage::englishWindowsDoNotClip()
{
    // A Python helper writes payslips.xlsx into the temporary directory for the guide pages below;
    // a non-empty result is its error text.
    const QString failure = RunPythonFixture(QFINDTESTDATA("../guides/make_payslips.py"), m_dir.path());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    MainFixture f(Choice::English);
    QTRY_VERIFY(f.main->sendSMS() && f.main->sendSMS()->isVisible());
    // Clipped texts from every window are gathered in one list and checked once at the end, so a
    // run reports all of them together.
    QStringList clipped = Clipped(f.main.get());

    // The send panel's advanced options.
    auto *advanced = f.main->sendSMS()->findChild<QToolButton *>(QStringLiteral("btnADV"));
    QVERIFY(advanced);
    advanced->click();
    // Lets the expanded options be laid out before they are measured.
    QCoreApplication::processEvents();
    SaveScreenshot(f.main->sendSMS(), QStringLiteral("en-ProjectView-advanced"));
    clipped += Clipped(f.main->sendSMS());
    // The second click folds the options away again before the editors are opened.
    advanced->click();

    // The message editor of each kind of new message.
    for (const char *kind : {"_Text", "_News", "_MPNews", "_NImage", "_NFile"}) {
        auto *a = f.main->sendSMS()->findChild<QAction *>(QString::fromLatin1(kind));
        QVERIFY2(a, kind);
        a->trigger();
        QCoreApplication::processEvents();
        SaveScreenshot(f.main->sendSMS(), QStringLiteral("en-MessageEditor") + QString::fromLatin1(kind));
        clipped += Clipped(f.main->sendSMS());
    }
    QVERIFY2(f.prompt.done(), qPrintable(f.prompt.report()));

    // The settings window with its language choice.
    TfrmSysConfig settings;
    settings.show();
    QVERIFY(QTest::qWaitForWindowExposed(&settings));
    SaveScreenshot(&settings, QStringLiteral("en-Settings"));
    clipped += Clipped(&settings);
    settings.close();

    // The payslip guide, on its file page and on its mapping page.
    const int project = RecipientStore::createProject(f.t.db(), "工资");
    GuideHooks h;
    h.db = f.t.db();
    h.project = [project] { return project; };
    h.corpId = [] { return QString("corp"); };
    h.reloadRecipients = [] {};
    h.memberCount = [] { return 1; };
    h.storeMembers = [] { return QString(); };
    TfrmExcelGuide_SMS_Pay guide(h);
    // A fixed size, so the guide's pages are measured in the same layout each run.
    guide.resize(760, 560);
    guide.show();
    SaveScreenshot(&guide, QStringLiteral("en-PayslipGuide-1-file"));
    clipped += Clipped(&guide);
    guide.setFileName(m_dir.filePath(QStringLiteral("payslips.xlsx")));
    // With the file set, NextClick moves to the mapping page, index 1.
    guide.NextClick();
    QCOMPARE(guide.page(), 1);
    SaveScreenshot(&guide, QStringLiteral("en-PayslipGuide-2-mapping"));
    clipped += Clipped(&guide);
    // The separator the English guide offers, "<line break>", still breaks the lines.
    guide.keyColumn()->setCurrentIndex(1);
    // With the second key column chosen, NextClick reaches the preview, page 2, whose text must
    // start with the first row's name field and a real newline and must not contain the English
    // separator caption itself.
    guide.NextClick();
    QCOMPARE(guide.page(), 2);
    SaveScreenshot(&guide, QStringLiteral("en-PayslipGuide-3-preview"));
    QVERIFY2(guide.previewText().startsWith(QStringLiteral("姓名:张三\n")), qPrintable(guide.previewText()));
    QVERIFY2(!guide.previewText().contains(QLatin1String("<line break>")), qPrintable(guide.previewText()));
    clipped += Clipped(&guide);
    // Fails with every clipped text of all the windows above, one per line.
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestLanguage::firstHourWindowsInTheirLanguage_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::newRow("English") << Choice::English;
    QTest::newRow("Chinese") << Choice::Chinese;
}

// What a new user sees in the first hour, each in the chosen language only: the first-start band
// on an empty folder, the settings window from the main menu, the new-project box, the About box.
void TestLanguage::firstHourWindowsInTheirLanguage()
{
    QFETCH(Choice, choice);
    // lang only names the screenshots.
    const bool english = choice == Choice::English;
    const QString lang = english ? QStringLiteral("en") : QStringLiteral("zh");
    static const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    // In the Chinese run only these whole English words are looked for, so other Latin text in a
    // window passes.
    static const QRegularExpression latinWord(QStringLiteral("\\b(OK|Cancel|Name|Loading)\\b"));
    MainFixture f(choice);
    QTRY_VERIFY(f.main->sendSMS() && f.main->sendSMS()->isVisible());
    // The first-start band shows on the fixture's fresh database; its text must be Han-free in
    // English and contain Han characters in Chinese.
    auto *band = f.main->findChild<QFrame *>(QStringLiteral("_FirstStartPanel"));
    QVERIFY(band && band->isVisible());
    const QString bandText = band->findChild<QLabel *>(QStringLiteral("_FirstStartText"))->text();
    if (english)
        QVERIFY2(!han.match(bandText).hasMatch(), qPrintable(bandText));
    else
        QVERIFY2(han.match(bandText).hasMatch(), qPrintable(bandText));
    SaveScreenshot(f.main.get(), QStringLiteral("FirstStart-") + lang);

    // A modal window that opens from the menu: looked at, its texts kept, then closed.
    const auto grabNextModal = [](const QString &name, QStringList *texts) {
        // The dialog's exec() blocks inside trigger(), so a 50 ms timer polls for the active modal
        // widget, saves a screenshot, records the visible label and button texts, and rejects the
        // dialog so trigger() returns. The timer stops and deletes itself after its one hit, so it
        // must be started before the trigger.
        auto *timer = new QTimer(qApp);
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, name, texts] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            timer->stop();
            timer->deleteLater();
            SaveScreenshot(modal, name);
            texts->clear();
            for (QLabel *l : modal->findChildren<QLabel *>())
                if (l->isVisible())
                    *texts << l->text();
            for (QAbstractButton *b : modal->findChildren<QAbstractButton *>())
                if (b->isVisible())
                    *texts << b->text();
            qobject_cast<QDialog *>(modal)->reject();
        });
        timer->start();
    };
    QStringList texts;
    grabNextModal(QStringLiteral("Settings-from-menu-") + lang, &texts);
    f.main->action(QStringLiteral("actSysConfig"))->trigger();
    // trigger() returns only after the modal has been rejected, so texts is filled by now.
    QVERIFY(!texts.isEmpty());
    grabNextModal(QStringLiteral("About-") + lang, &texts);
    f.main->action(QStringLiteral("actAbout"))->trigger();
    QVERIFY(!texts.isEmpty());
    // English texts must contain no Han character; Chinese texts must contain none of the listed
    // English words.
    for (const QString &t : texts)
        QVERIFY2(english ? !han.match(t).hasMatch() : !latinWord.match(t).hasMatch(), qPrintable(t));

    TfrmInputBox box;
    // The caption arguments go through tr() in this test's own context; the loop below checks only
    // the box's label and buttons.
    box.setup(tr("新建消息方案"), tr("新消息方案名"), tr("我的消息方案"), 36);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    SaveScreenshot(&box, QStringLiteral("NewProject-") + lang);
    // Each named child is either a label or a button; its text must be Han-free in English and
    // contain Han characters in Chinese.
    for (const char *name : {"_Label", "_OK", "_Cancel"}) {
        QWidget *w = box.findChild<QWidget *>(QString::fromLatin1(name));
        const QString t = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                    : qobject_cast<QAbstractButton *>(w)->text();
        QVERIFY2(english ? !han.match(t).hasMatch() : han.match(t).hasMatch(), qPrintable(t));
    }
}

// QTEST_MAIN creates a full QApplication, which the widget tests need.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
