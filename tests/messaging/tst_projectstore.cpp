/*
 * Exercises ProjectStore against a fresh TestDatabase in every slot, together with a TSMSCONFIG
 * that the store updates in place. Each test checks both that struct and the rows left in
 * _SMSConfig, SendProject_SMS, SendSMS_Content and SendSMS. Messages are inserted with raw SQL
 * through AddMessage rather than through the store. StoredSelection reads back the single
 * IsCurrent row, so a test can see what a later LoadSMSConfig would restore. Deletions go through
 * a ScriptedPrompt whose queued answers play the user's part, and prompt.done() confirms that
 * every queued interaction was consumed.
 */
#include "ScriptedPrompt.h"
#include "TestDatabase.h"
#include "data/SqlHelpers.h"
#include "messaging/ProjectStore.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
// Inserts one SendSMS_Content row for the given project and returns its new id from lastInsertId.
// Title and imageType default to empty and 0, so a plain text message needs only its type and
// text.
int AddMessage(const QSqlDatabase &db, int project, int type, const QString &text, const QString &title = {},
               int imageType = 0)
{
    QSqlQuery q(db);
    ExecSql(q,
            "insert into SendSMS_Content(uSendProject,msgtype,ContentText,title,imagetype) values(?,?,?,?,?)",
            {project, type, text, title, imageType});
    return q.lastInsertId().toInt();
}

// The one row the next start loads: "project:message", or how many rows claim to be current.
QString StoredSelection(const TestDatabase &t)
{
    const int rows = t.count("select * from _SMSConfig where IsCurrent=1");
    // Zero rows or several current rows come back as a count string, so a comparison against
    // "id:message" fails with a readable value instead of reading an arbitrary row.
    if (rows != 1)
        return QString("%1 current rows").arg(rows);
    // The SQL || operator joins the two columns, giving for example "3:0" for project 3 with no
    // current message.
    return t
        .scalar("select uCurrentProject || ':' || uCurrentSendSMS_Content from _SMSConfig where IsCurrent=1")
        .toString();
}
} // namespace

class TestProjectStore : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCreatesTheDefaultProject();
    void loadDropsAMessageOfAnotherProject();
    void aVanishedCurrentProjectGivesWayToTheFirst();
    void newProjectWithQuote();
    void openProjectStoresItsFirstMessage();
    void deletingTheOnlyProjectIsRefused();
    void deletingTheCurrentProject();
    void deletingAnotherProjectKeepsTheSelection();
    void declinedDeleteChangesNothing();
    void deletingMessages();
    void messageCaptions_data();
    void messageCaptions();
    void personalModeListsTextsOnly();
};

// On an empty database LoadSMSConfig leaves currentProject at 0. ensureDefaultProject returns true
// only when it actually creates the project, so the second call must return false. The new project
// becomes current, and exactly one _SMSConfig row records it with message 0.
void TestProjectStore::firstStartCreatesTheDefaultProject()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    store.LoadSMSConfig();
    QCOMPARE(config.currentProject, 0);
    QVERIFY(store.ensureDefaultProject());
    QVERIFY(!store.ensureDefaultProject());
    const QList<ProjectEntry> projects = store.projects();
    QCOMPARE(projects.size(), 1);
    QCOMPARE(projects.first().name, QString("默认消息方案"));
    QCOMPARE(config.currentProject, projects.first().id);
    QCOMPARE(t.count("select * from _SMSConfig"), 1);
    QCOMPARE(StoredSelection(t), QString("%1:0").arg(projects.first().id));

    // A second store with a fresh config reads the same database and must restore the default
    // project from the stored row alone.
    TSMSCONFIG reloaded;
    ProjectStore(t.db(), reloaded).LoadSMSConfig();
    QCOMPARE(reloaded.currentProject, projects.first().id);
}

void TestProjectStore::loadDropsAMessageOfAnotherProject()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    const int a = store.newProject("A");
    const int b = store.newProject("B");
    const int messageOfA = AddMessage(t.db(), a, 0, "hello");
    // Points the stored current message at a message of A while B stays current. On load, the
    // store must keep B and reset the message to 0, because that message belongs to another
    // project.
    ExecSql(t.db(), "update _SMSConfig set uCurrentSendSMS_Content=? where IsCurrent=1", {messageOfA});
    TSMSCONFIG loaded;
    ProjectStore(t.db(), loaded).LoadSMSConfig();
    QCOMPARE(loaded.currentProject, b);
    QCOMPARE(loaded.currentMessage, 0);
}

// Gone is current when its row is removed with raw SQL.
void TestProjectStore::aVanishedCurrentProjectGivesWayToTheFirst()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    const int first = store.newProject("First");
    const int message = AddMessage(t.db(), first, 0, "m");
    const int gone = store.newProject("Gone");
    ExecSql(t.db(), "delete from SendProject_SMS where Uniqid=?", {gone});
    TSMSCONFIG loaded;
    ProjectStore reloaded(t.db(), loaded);
    reloaded.LoadSMSConfig();
    // LoadSMSConfig does not check that the project still exists. The fallback happens only in
    // ensureCurrentProject, which is given the remaining projects.
    QCOMPARE(loaded.currentProject, gone);
    // Switches to the first remaining project and its first message, and stores that selection.
    reloaded.ensureCurrentProject(reloaded.projects());
    QCOMPARE(loaded.currentProject, first);
    QCOMPARE(loaded.currentMessage, message);
    QCOMPARE(StoredSelection(t), QString("%1:%2").arg(first).arg(message));
    // A current project that exists stays.
    reloaded.ensureCurrentProject(reloaded.projects());
    QCOMPARE(loaded.currentProject, first);
}

void TestProjectStore::newProjectWithQuote()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    store.ensureDefaultProject();
    // Single and double quotes must survive storage, lookup and rename unchanged.
    const int id = store.newProject("O'Neil's \"方案\"");
    QVERIFY(id > 0);
    QCOMPARE(store.projectName(id), QString("O'Neil's \"方案\""));
    QCOMPARE(config.currentProjectName, QString("O'Neil's \"方案\""));
    // A new project becomes current with no message, hence ":0".
    QCOMPARE(StoredSelection(t), QString("%1:0").arg(id));
    // An empty name yields 0 and adds no row; the count of 2 covers only the default project and
    // id.
    QCOMPARE(store.newProject(QString()), 0);
    QCOMPARE(store.projects().size(), 2);
    store.renameProject(id, "改名'了");
    QCOMPARE(store.projectName(id), QString("改名'了"));
}

void TestProjectStore::openProjectStoresItsFirstMessage()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    const int a = store.newProject("A");
    const int first = AddMessage(t.db(), a, 0, "one");
    AddMessage(t.db(), a, 0, "two");
    const int b = store.newProject("B");
    QCOMPARE(config.currentProject, b);
    // Opening A after B was current selects A's lowest-id message, "one", rather than message 0.
    // The fresh load below shows the choice is stored.
    store.openProject(a, "A");
    QCOMPARE(config.currentProject, a);
    QCOMPARE(config.currentMessage, first);
    QCOMPARE(StoredSelection(t), QString("%1:%2").arg(a).arg(first));
    TSMSCONFIG loaded;
    ProjectStore(t.db(), loaded).LoadSMSConfig();
    QCOMPARE(loaded.currentMessage, first);
}

// With only the default project left, deleteProject shows the queued warning and returns Refused
// without asking for confirmation. The project count stays at 1.
void TestProjectStore::deletingTheOnlyProjectIsRefused()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    store.ensureDefaultProject();
    ScriptedPrompt prompt;
    prompt.expect(ScriptedPrompt::Kind::Warning, "无法删除该消息方案，至少要存在个消息方案.");
    QCOMPARE(store.deleteProject(config.currentProject, "默认消息方案", prompt),
             ProjectStore::DeleteOutcome::Refused);
    QCOMPARE(store.projects().size(), 1);
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

// Doomed is current because it was created last. Deleting it must also remove its messages and its
// SendSMS recipients. The selection must then fall back to First, with First's first message and
// name, and that selection must be stored.
void TestProjectStore::deletingTheCurrentProject()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    const int first = store.newProject("First");
    const int firstMessage = AddMessage(t.db(), first, 0, "a");
    AddMessage(t.db(), first, 0, "b");
    const int doomed = store.newProject("Doomed");
    AddMessage(t.db(), doomed, 0, "x");
    // A recipient of the doomed project, so the test can check that recipients go with it.
    ExecSql(t.db(), "insert into SendSMS(uSendProject, Name) values(?, '张三')", {doomed});
    ScriptedPrompt prompt;
    prompt.expectQuestion("是否要删除消息方案 \"Doomed\" ?", true);
    QCOMPARE(store.deleteProject(doomed, "Doomed", prompt), ProjectStore::DeleteOutcome::Deleted);
    QCOMPARE(config.currentProject, first);
    QCOMPARE(config.currentMessage, firstMessage);
    QCOMPARE(config.currentProjectName, QString("First"));
    QCOMPARE(t.count(QString("select * from SendSMS_Content where uSendProject=%1").arg(doomed)), 0);
    QCOMPARE(t.count(QString("select * from SendSMS where uSendProject=%1").arg(doomed)), 0);
    QCOMPARE(StoredSelection(t), QString("%1:%2").arg(first).arg(firstMessage));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

// openMessage makes message current inside Current. Deleting a project that is not current must
// leave both the selection and its stored row untouched.
void TestProjectStore::deletingAnotherProjectKeepsTheSelection()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    const int other = store.newProject("Other");
    const int current = store.newProject("Current");
    const int message = AddMessage(t.db(), current, 0, "m");
    store.openMessage(message);
    ScriptedPrompt prompt;
    prompt.expectQuestion("Other", true);
    QCOMPARE(store.deleteProject(other, "Other", prompt), ProjectStore::DeleteOutcome::Deleted);
    QCOMPARE(config.currentProject, current);
    QCOMPARE(config.currentMessage, message);
    QCOMPARE(StoredSelection(t), QString("%1:%2").arg(current).arg(message));
}

// Answering no returns Cancelled: both projects remain and B stays current.
void TestProjectStore::declinedDeleteChangesNothing()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    store.newProject("A");
    const int b = store.newProject("B");
    ScriptedPrompt prompt;
    prompt.expectQuestion("B", false);
    QCOMPARE(store.deleteProject(b, "B", prompt), ProjectStore::DeleteOutcome::Cancelled);
    QCOMPARE(store.projects().size(), 2);
    QCOMPARE(config.currentProject, b);
}

// Runs three steps on one prompt. First a message that is not current is deleted. Then a delete is
// declined. Finally the current message, by then the only one, is deleted.
void TestProjectStore::deletingMessages()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    const int p = store.newProject("P");
    const int m1 = AddMessage(t.db(), p, 0, "one");
    const int m2 = AddMessage(t.db(), p, 0, "two");
    store.openMessage(m2);
    ScriptedPrompt prompt;

    // Not the current message: the current one stays and is stored again.
    prompt.expectQuestion("是否删除所选消息?", true);
    bool kept = false;
    // The kept out-parameter reports whether the current message survived the delete; here it
    // does, and the selection is written again.
    QCOMPARE(store.deleteMessage(m1, prompt, QString(), &kept), ProjectStore::DeleteOutcome::Deleted);
    QVERIFY(kept);
    QCOMPARE(config.currentMessage, m2);
    QCOMPARE(StoredSelection(t), QString("%1:%2").arg(p).arg(m2));

    prompt.expectQuestion("是否删除所选消息?", false);
    QCOMPARE(store.deleteMessage(m2, prompt, QString(), &kept), ProjectStore::DeleteOutcome::Cancelled);
    // Only m2 remains: m1 went in the first step, and the declined delete removed nothing.
    QCOMPARE(t.count("select * from SendSMS_Content"), 1);

    // The last message: none is current afterwards.
    prompt.expectQuestion("是否删除所选消息?", true);
    // Deleting the current message sets kept to false and leaves the project with no current
    // message, stored as ":0".
    QCOMPARE(store.deleteMessage(m2, prompt, QString(), &kept), ProjectStore::DeleteOutcome::Deleted);
    QVERIFY(!kept);
    QCOMPARE(config.currentMessage, 0);
    QCOMPARE(StoredSelection(t), QString("%1:0").arg(p));
    QVERIFY2(prompt.done(), qPrintable(prompt.report()));
}

// Each row gives msgtype, imagetype, title, text and the expected caption. The caption is a
// bracketed kind label, followed by the title for types 1 and 2 or by the text otherwise. "..." is
// appended even to short text. Type 3 has a different prefix for each imageType, and type 4 joins
// label and text with a colon.
void TestProjectStore::messageCaptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("imageType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("text") << 0 << 0 << ""
                          << "你好"
                          << "[文本]-你好...";
    // The 20 characters are cut to 16, which is 32 bytes only at two bytes per character.
    QTest::newRow("long text cut at 32 bytes")
        << 0 << 0 << "" << QString("通知").repeated(10) << "[文本]-" + QString("通知").repeated(8) + "...";
    // CRLF and LF each become a single blank: "a\r\nb\nc" gives "a b c".
    QTest::newRow("line breaks become blanks") << 0 << 0 << ""
                                               << "a\r\nb\nc"
                                               << "[文本]-a b c...";
    QTest::newRow("news") << 1 << 0 << "标题"
                          << "body"
                          << "[图文]-标题...";
    QTest::newRow("mpnews") << 2 << 0 << "文章"
                            << "<p>"
                            << "[图文HTML]-文章...";
    QTest::newRow("rendered picture") << 3 << 0 << ""
                                      << "工资"
                                      << "[图片]-文字转图片:工资...";
    QTest::newRow("given picture") << 3 << 1 << ""
                                   << "x"
                                   << "[图片]-指定图片:x...";
    QTest::newRow("guide pictures") << 3 << 2 << ""
                                    << "x"
                                    << "[图片]-向导图片:x...";
    QTest::newRow("file") << 4 << 0 << ""
                          << "附件"
                          << "[文件]:附件...";
}

void TestProjectStore::messageCaptions()
{
    QFETCH(int, type);
    QFETCH(int, imageType);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    // messageCaption is static and needs no database or store.
    QCOMPARE(ProjectStore::messageCaption(type, imageType, title, text), caption);
}

void TestProjectStore::personalModeListsTextsOnly()
{
    TestDatabase t;
    TSMSCONFIG config;
    ProjectStore store(t.db(), config);
    const int p = store.newProject("P");
    AddMessage(t.db(), p, 0, "text");
    AddMessage(t.db(), p, 3, "pic", "", 1);
    // newProject("Q") makes Q current, which is why P is opened again on the next line.
    AddMessage(t.db(), store.newProject("Q"), 0, "elsewhere");
    store.openProject(p, "P");
    // messages() lists only the current project's messages, so Q's message never appears. WeCom
    // mode lists both of P's messages; PersonalWeChat mode keeps only the type-0 text.
    QCOMPARE(store.messages(OperatingMode::WeCom).size(), 2);
    const QList<MessageEntry> texts = store.messages(OperatingMode::PersonalWeChat);
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().caption, QString("[文本]-text..."));
}

QTEST_GUILESS_MAIN(TestProjectStore)
#include "tst_projectstore.moc"
