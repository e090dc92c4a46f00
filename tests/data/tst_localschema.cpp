/*
 * Checks the local SQLite database that TADOMain opens: a new file gets every expected table,
 * column and seed row; the folder and file are owner-only; a second open changes nothing; an older
 * file is upgraded and keeps its own rows; unreadable files or a blocked folder fail with error
 * text; and deleted ids are not reused. Helper functions read permission bits, list the expected
 * schema, turn a database into comparable text, and write an old-style file on a separate
 * connection. Most tests use TestDatabase, while the open and upgrade tests drive TADOMain over a
 * TempAppFolder directly.
 */
#include "TempAppFolder.h"
#include "TestDatabase.h"
#include "data/LocalSchema.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Returns the permission bits, including setuid, setgid and sticky, or -1 when stat fails.
int Mode(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Every table and column the schema must end with, whatever the file started as.
const QMap<QString, QStringList> &ExpectedSchema()
{
    // Built once on first use; only the presence of each table and column is checked, not types or
    // column order.
    static const QMap<QString, QStringList> schema = {
        {"SendProject_SMS", {"Tagname", "Uniqid"}},
        {"SendSMS_Content",
         {"uSendProject", "ContentText", "msgtype", "title", "description", "isdescription", "url", "picurl",
          "imagetype", "imagestyle", "author", "Uniqid"}},
        {"SendSMS",
         {"uSendProject", "Name", "FxUserId", "PhoneNumber", "CurrentType", "Tag", "Status", "Uniqid"}},
        {"SendSMS_Content_Excel", {"uSendSMS", "ExcelText", "IsDel"}},
        {"_SMSConfig",
         {"PhoneNumber", "Password", "IsRememberPassword", "IsAutoLogin", "uCurrentProject",
          "uCurrentSendSMS_Content", "IsCurrent", "Uniqid"}},
        {"_MainMenu",
         {"CodeID", "NM", "UpperNM", "Caption", "ImageIndex", "StateImageIndex", "OrderID", "IsShowNM",
          "Remark", "IsDel"}},
        {"_Login", {"Password"}},
        {"History", {"uniqid", "ddatetime", "fromname", "toname", "content"}},
        {"AddressBook",
         {"Name", "Aliasname", "Gender", "EmailAddress", "CountryRegion", "StateProvince", "City", "Post",
          "Company", "Department", "office", "Tel", "Password", "Uniqid"}},
        {"_parameter", {"NM", "ParaValue", "Uniqid"}},
        {"_account", {"name", "addr", "username", "password", "issavepwd", "Uniqid"}},
        {"_BaseType", {"TypeName", "Uniqid"}},
        {"_Blessing", {"TypeName", "Content", "Uniqid"}},
        {"wx_pic", {"CRC", "URL", "Uniqid"}},
        {"wx_department", {"corpid", "id", "name", "parentid", "order", "orderStr", "IsDel", "Uniqid"}},
        {"wx_userlist",
         {"corpid", "userid", "name", "department", "position", "mobile", "gender", "email", "weixinid",
          "avatar", "alias", "status", "wxplugin_status", "extattr", "rspdata", "IsDel", "Uniqid"}},
        {"wx_agentlist",
         {"corpid", "agentid", "name", "square_logo_url", "round_logo_url", "corpsecret", "access_token",
          "expires_in", "expires_starttime", "Uniqid"}},
        {"wx_follow_user", {"status", "corpid", "follow_user", "Uniqid"}},
        {"wx_follow_user_used", {"status", "corpid", "follow_user", "Uniqid"}},
    };
    return schema;
}

// Produces one line per schema object (type, name, sql) in name order, then one line per row of
// four seeded tables in rowid order, so equal snapshots mean no definition or seed row changed.
// Names beginning sqlite_ are left out.
QString Snapshot(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q(db);
    q.exec("select type, name, sql from sqlite_master where name not like 'sqlite_%' order by name");
    while (q.next())
        out << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    for (const char *t : {"_MainMenu", "_BaseType", "_Login", "_parameter"}) {
        QSqlQuery rows(db);
        rows.exec(QString("select * from %1 order by rowid").arg(t));
        while (rows.next()) {
            QStringList cells;
            for (int i = 0; i < rows.record().count(); ++i)
                cells << rows.value(i).toString();
            out << QString(t) + ":" + cells.join(",");
        }
    }
    return out.join("\n");
}

// A file as an earlier version left it: base tables, applications without secrets, no later steps.
void WriteOldDatabase(const QString &file)
{
    // The folder is created first because SQLite does not create missing directories.
    QDir().mkpath(QFileInfo(file).path());
    {
        // The connection lives inside a block so the handle and query are gone before
        // removeDatabase, which Qt warns about while a connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "old");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (
            const char *sql : {
                "create table SendProject_SMS (Tagname nvarchar(254), Uniqid integer primary key "
                "autoincrement)",
                "create table SendSMS_Content (uSendProject int, ContentText ntext, Uniqid integer primary "
                "key autoincrement)",
                "create table _MainMenu (CodeID int, NM int, UpperNM int, Caption nvarchar(254), ImageIndex "
                "int, "
                "StateImageIndex int, OrderID int, IsShowNM bit default 0, Remark nvarchar(800) default '', "
                "IsDel int default 0)",
                "insert into _MainMenu (CodeID,NM,UpperNM,Caption,ImageIndex,StateImageIndex,OrderID) values "
                "(5,0,-1,'root',0,0,0)",
                "create table _Login (Password nvarchar(254))",
                "insert into _Login values ('')",
                "create table wx_agentlist (corpid nvarchar(128) not null default '', agentid int not null "
                "default 0, "
                "name nvarchar(128) not null default '', square_logo_url nvarchar(254) not null default '', "
                "round_logo_url nvarchar(254) not null default '', Uniqid integer primary key autoincrement)",
                "insert into wx_agentlist (corpid, agentid, name) values ('ww1', 1000002, '通知')",
                "create table wx_department (corpid nvarchar(128), id int, name nvarchar(254), parentid int, "
                "\"order\" int, IsDel int, Uniqid integer primary key autoincrement)",
            })
            QVERIFY2(q.exec(sql), sql);
        db.close();
    }
    QSqlDatabase::removeDatabase("old");
}

} // namespace

class TestLocalSchema : public QObject
{
    Q_OBJECT
private slots:
    void newFileHasTheWholeSchema();
    void newFileSeedsOnce();
    void filesAreOwnerOnly();
    void secondOpenChangesNothing();
    void oldFileIsUpgraded();
    void brokenFileFailsWithReason();
    void deletedIdsAreNotReused();
};

void TestLocalSchema::newFileHasTheWholeSchema()
{
    TestDatabase t;
    QVERIFY2(t.isOpen(), qPrintable(t.errorText()));
    for (auto it = ExpectedSchema().cbegin(); it != ExpectedSchema().cend(); ++it) {
        QVERIFY2(LocalSchema::tableExists(t.db(), it.key()), qPrintable(it.key()));
        for (const QString &column : it.value())
            QVERIFY2(LocalSchema::columnExists(t.db(), it.key(), column),
                     qPrintable(it.key() + "." + column));
    }
    // Text compares case-insensitively, as the program always did.
    ExecSql(t.db(), "insert into SendProject_SMS(Tagname) values('Abc')");
    // Abc is found by aBC, showing the column compares without regard to case.
    QCOMPARE(t.count("select * from SendProject_SMS where Tagname='aBC'"), 1);
}

// A new file must hold the 17 greeting categories in order, menu nodes 10 and 1340, no deleted or
// foreign menu rows, and one login row with an empty password.
void TestLocalSchema::newFileSeedsOnce()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    QSqlQuery q(t.db());
    QVERIFY(q.exec("select TypeName from _BaseType order by Uniqid"));
    QStringList categories;
    while (q.next())
        categories << q.value(0).toString();
    QCOMPARE(categories, LocalSchema::greetingCategories());
    QCOMPARE(categories.size(), 17);
    QCOMPARE(categories.first(), QString("母亲节"));
    QCOMPARE(categories.last(), QString("元旦"));

    QCOMPARE(t.count("select * from _MainMenu where NM=10"), 1);
    QCOMPARE(t.count("select * from _MainMenu where NM=1340"), 1);
    QCOMPARE(t.scalar("select Caption from _MainMenu where NM=10").toString(), QString("企业自建服务器"));
    QCOMPARE(t.scalar("select UpperNM from _MainMenu where NM=1340").toInt(), 1300);
    QCOMPARE(t.scalar("select ImageIndex from _MainMenu where NM=10").toInt(), 46);
    QCOMPARE(t.count("select * from _MainMenu where IsDel<>0 or CodeID<>5"), 0);
    QCOMPARE(t.count("select * from _Login"), 1);
    QCOMPARE(t.scalar("select Password from _Login").toString(), QString());
    // Node 1100 comes third in display order: the root, its first child, then the projects branch.
    QSqlQuery children(t.db());
    QVERIFY(children.exec("select NM from _MainMenu where UpperNM=0 order by OrderID"));
    QVERIFY(children.next());
    QVERIFY(children.value(0).toInt() != 1100);
    QVERIFY(children.next());
    QCOMPARE(children.value(0).toInt(), 1100);
    // The root node 0 carries the lowest OrderID of the whole menu.
    QCOMPARE(t.scalar("select min(OrderID) from _MainMenu").toInt(),
             t.scalar("select OrderID from _MainMenu where NM=0").toInt());
    // Images 5 and 6 mark project and message nodes; no menu row may use them.
    QCOMPARE(t.count("select * from _MainMenu where ImageIndex in (5,6)"), 0);
}

void TestLocalSchema::filesAreOwnerOnly()
{
    TestDatabase t;
    QVERIFY(t.isOpen());
    const AppPaths paths = t.folder().paths();
    // The data folder must be 0700 and the database file 0600.
    QCOMPARE(Mode(paths.dataFolder()), 0700);
    QCOMPARE(Mode(paths.databaseFile()), 0600);
}

void TestLocalSchema::secondOpenChangesNothing()
{
    TempAppFolder folder;
    QString first;
    {
        // The first TADOMain sits inside a block so it is destroyed before the second opens the
        // same file; the inserted parameter row shows that user rows survive reopening.
        TADOMain data(folder.paths());
        QVERIFY(data.open());
        ExecSql(data.ADOConn(), "insert into _parameter(NM,ParaValue) values(71,'1')");
        first = Snapshot(data.ADOConn());
    }
    TADOMain again(folder.paths());
    QVERIFY2(again.open(), qPrintable(again.errorText()));
    QCOMPARE(Snapshot(again.ADOConn()), first);
}

void TestLocalSchema::oldFileIsUpgraded()
{
    TempAppFolder folder;
    WriteOldDatabase(folder.paths().databaseFile());
    TADOMain data(folder.paths());
    QVERIFY2(data.open(), qPrintable(data.errorText()));
    const QSqlDatabase db = data.ADOConn();
    for (const char *c : {"corpsecret", "access_token", "expires_in", "expires_starttime"})
        QVERIFY(LocalSchema::columnExists(db, "wx_agentlist", c));
    // The old application row has no secret and is expected to be gone after the upgrade.
    QCOMPARE(QueryScalar(db, "select count(*) from wx_agentlist").toInt(), 0);
    for (const char *c : {"msgtype", "title", "imagetype", "imagestyle", "author"})
        QVERIFY(LocalSchema::columnExists(db, "SendSMS_Content", c));
    QVERIFY(LocalSchema::columnExists(db, "wx_department", "orderStr"));
    QCOMPARE(QueryScalar(db, "select count(*) from _MainMenu where NM in (10,1340)").toInt(), 2);
    // Seed data missing from the old file, the two menu nodes and the 17 categories, is added by
    // the upgrade.
    QCOMPARE(QueryScalar(db, "select count(*) from _BaseType").toInt(), 17);
    // The old file's own rows stay.
    QCOMPARE(QueryScalar(db, "select Caption from _MainMenu where NM=0").toString(), QString("root"));
}

void TestLocalSchema::brokenFileFailsWithReason()
{
    TempAppFolder folder;
    QDir().mkpath(folder.paths().dataFolder());
    QFile file(folder.paths().databaseFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a SQLite file, and the error text must carry SQLite's "not a
    // database" reason.
    file.write(QByteArray(4096, 'x'));
    file.close();
    TADOMain data(folder.paths());
    QVERIFY(!data.open());
    QVERIFY2(data.errorText().contains("not a database"), qPrintable(data.errorText()));

    TempAppFolder blocked;
    // A plain file at that path makes the open fail, and some error text must be given.
    QFile plain(blocked.paths().applicationFolder() + "Data");
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    TADOMain noFolder(blocked.paths());
    QVERIFY(!noFolder.open());
    QVERIFY(!noFolder.errorText().isEmpty());
}

void TestLocalSchema::deletedIdsAreNotReused()
{
    TestDatabase t;
    ExecSql(t.db(), "insert into SendSMS(Name) values('a')");
    ExecSql(t.db(), "insert into SendSMS(Name) values('b')");
    // After the highest id is deleted, a new row must get a larger id, not the freed one.
    const int last = t.scalar("select max(Uniqid) from SendSMS").toInt();
    ExecSql(t.db(), QString("delete from SendSMS where Uniqid=%1").arg(last));
    ExecSql(t.db(), "insert into SendSMS(Name) values('c')");
    QVERIFY(t.scalar("select Uniqid from SendSMS where Name='c'").toInt() > last);
    // Rows added without Tag and Status are checked and unsent.
    QCOMPARE(t.scalar("select Tag || ',' || Status from SendSMS where Name='c'").toString(), QString("1,0"));
}

QTEST_GUILESS_MAIN(TestLocalSchema)
#include "tst_localschema.moc"
