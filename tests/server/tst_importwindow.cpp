// The business data import window on the real TolvServer: a file previewed, a refused row left
// in red with why, the others imported and gone from the list, a second run warned.
#include "PgFixture.h"
#include "Screenshot.h"
#include "ScriptedPrompt.h"
#include "ServerProcess.h"
#include "console/ConsoleKinds.h"
#include "console/RemoteHelpers.h"
#include "console/ui/TfrmImportCorpData.h"
#include "wecom/WxCorp.h"

#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

class TestImportWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewImportAndWarn();

private:
    ServerProcess m_server;
    ScriptedPrompt m_prompt;
};

void TestImportWindow::initTestCase()
{
    CORVANE_REQUIRE_PG(conninfo);
    QVERIFY2(m_server.start(conninfo, QStringLiteral("Adm1n-导入窗")), qPrintable(m_server.output()));
    SetRemoteServer("127.0.0.1", m_server.port());
    QVERIFY(!remote_login("admin", QStringLiteral("Adm1n-导入窗")).token.isEmpty());
    CurrentCorp().CorpId = "wwwin";
    CurrentCorp().AgentId = "1000002";
    Prompt::setInstance(&m_prompt);
    m_server.sql("insert into dbo.wx_agentlist(corpid,agentid,name) values ('wwwin',1000002,'考勤');"
                 "insert into dbo.wx_userlist(corpid,userid,name) values ('wwwin','zhangsan','张三'),"
                 "('wwwin','lisi','李四')");
}

void TestImportWindow::cleanupTestCase()
{
    Prompt::setInstance(nullptr);
    m_server.stop();
}

void TestImportWindow::previewImportAndWarn()
{
    QTemporaryDir dir;
    QFile f(dir.filePath("工资.txt"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("开始\t结束\t标签\t标题\t成员ID\t姓名\t内容\n"
            "2026-12-01\t2026-12-31\t工资\t十二月工资\t\t张三\t基本工资 8000\n"
            "2026-12-01\t2026-12-31\t工资\t十二月工资\tnobody\t\t基本工资 7000\n"
            "2026-12-01\t\t工资\t十二月工资\tlisi\t\t基本工资 9000\n");
    f.close();
    TfrmImportCorpData w(ConsoleKind::PersonalData, ConsoleKindText(ConsoleKind::PersonalData), nullptr);
    w.show();
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共处理 3 条记录");
    QVERIFY(w.loadFile(f.fileName(), CorpDataImport::Separator::Tab));
    QCOMPARE(w.list()->topLevelItemCount(), 3);
    m_prompt.expectQuestion("共 3 条记录", true);
    m_prompt.expect(ScriptedPrompt::Kind::Information, "共 2 条记录");
    QCOMPARE(w.startImport(), 2);
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QCOMPARE(w.list()->topLevelItemCount(), 1);
    QCOMPARE(w.list()->topLevelItem(0)->text(8), QString("状态:[ERROR] \"数据归属ID(成员ID)\" nobody 不存在."));
    QCOMPARE(m_server.sql("select string_agg(userid, ',' order by userid) from dbo.corpdata"), QString("lisi,zhangsan"));
    SaveScreenshot(&w, "import-preview");

    // The same file again: the rows already stored are named before anything is sent.
    m_prompt.expect(ScriptedPrompt::Kind::Information);
    QVERIFY(w.loadFile(f.fileName(), CorpDataImport::Separator::Tab));
    w.list()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    m_prompt.expectQuestion("共 3 条记录", true);
    m_prompt.expectQuestion("有 2 条记录已经导入过", false);
    QCOMPARE(w.startImport(), 0);
    QVERIFY2(m_prompt.done(), qPrintable(m_prompt.report()));
    QCOMPARE(m_server.sql("select count(*) from dbo.corpdata"), QString("2"));
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
