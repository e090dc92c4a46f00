/*
 * Creates and migrates the program's local SQLite database. createBaseTables builds the first set
 * of tables and seeds the navigation rows and an empty login row. upgrade then runs numbered steps
 * in order; each is a group of statements that Step skips when a probe shows the change is already
 * there, so calling upgrade again on the same database changes nothing. Table texts are built by
 * createTable, which appends the Uniqid identity column. Every existence check goes through Probe
 * and QueryScalar.
 */
#include "data/LocalSchema.h"

#include "data/SqlHelpers.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// createTable writes this line last, with no comma after it, so every column line handed to
// createTable must end with its own comma.
const QString kIdentity = QStringLiteral("Uniqid INTEGER PRIMARY KEY AUTOINCREMENT");

// The same three columns back both follow-user tables created in steps 1 and 2.
QStringList FollowUserColumns()
{
    return {QStringLiteral("status Int not null default 1,"),
            QStringLiteral("corpid nvarchar(128) COLLATE NOCASE not null default '',"),
            QStringLiteral("follow_user nvarchar(128) COLLATE NOCASE not null default '',")};
}

// The name, width and label of each address-book column; the label goes into an SQL comment.
QStringList AddressBookColumns()
{
    static const char *const cols[][3] = {
        {"Name", "254", "名称"},
        {"Aliasname", "48", "别名"},
        {"Gender", "4", "性别"},
        {"EmailAddress", "512", "邮箱地址"},
        {"CountryRegion", "254", "国家地区"},
        {"StateProvince", "254", "省市"},
        {"City", "254", "市县"},
        {"Post", "254", "职位"},
        {"Company", "512", "公司"},
        {"Department", "512", "部门"},
        {"office", "512", "办公室"},
        {"Tel", "512", "电话"},
        {"Password", "64", "随机密码"},
    };
    QStringList lines;
    // Each line reads like Name nvarchar(254) ... default '', -- label. The comma sits before the
    // comment, and createTable's CR LF join ends the comment, so the next column is not swallowed
    // by it.
    for (const auto &c : cols)
        lines << QStringLiteral("%1 nvarchar(%2) COLLATE NOCASE not null default '', -- %3")
                     .arg(QLatin1String(c[0]), QLatin1String(c[1]), QString::fromUtf8(c[2]));
    return lines;
}

// One seeded _MainMenu row. nm is the node id and upper the UpperNM of its parent (-1 for the
// root). image is written to both ImageIndex and StateImageIndex, and order becomes OrderID.
struct MenuSeed
{
    int nm;
    int upper;
    const char *caption;
    int image;
    int order;
};

// Rows of the navigation tree that live locally; their captions are stored in Chinese and shown
// translated (NavigationTree). The projects branch (1100) must come third in
// display order: the root, its first child, then 1100.
const MenuSeed kMenuSeeds[] = {
    {0, -1, "Corvane", 0, 0},
    {9000, 0, QT_TRANSLATE_NOOP("NavigationTree", "本地通讯簿"), 20, 1},
    {1100, 0, QT_TRANSLATE_NOOP("NavigationTree", "消息方案"), 1, 1100},
    {1200, 0, QT_TRANSLATE_NOOP("NavigationTree", "消息"), 2, 1200},
    {1300, 0, QT_TRANSLATE_NOOP("NavigationTree", "功能助手"), 3, 1300},
    {1310, 1300, QT_TRANSLATE_NOOP("NavigationTree", "Excel-内容分配向导"), 80, 1310},
    {1320, 1300, QT_TRANSLATE_NOOP("NavigationTree", "Excel-工资条处理向导"), 81, 1320},
    {1330, 1300, QT_TRANSLATE_NOOP("NavigationTree", "Excel-自定义样式处理向导"), 83, 1330},
    {9001, 0, QT_TRANSLATE_NOOP("NavigationTree", "历史记录(本地)"), 21, 9001},
};

// A probe counts as true when the query's first value is valid. The probes here select 1, so true
// means at least one row matched.
bool Probe(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    return QueryScalar(db, sql, values).isValid();
}

void Step(const QSqlDatabase &db, bool done, const QStringList &statements)
{
    // done is the caller's probe showing the change is already in place. Steps carry no version
    // number, so this check alone keeps upgrade from applying a step twice.
    if (done)
        return;
    // All statements of one step go through a single InTransaction call.
    InTransaction(db, [&] {
        for (const QString &sql : statements)
            ExecSql(db, sql);
    });
}

QString MenuInsert(int nm, int upper, const QString &caption, int image, int order)
{
    // CodeID is always 5, and image fills both image columns. Only the caption is escaped with
    // QuoteSql; the numbers are written as they are. For example, MenuInsert(1310, 1300, c, 80,
    // 1310) selects 5,1310,1300,'c',80,80,1310.
    return QStringLiteral(
               "insert into _MainMenu (CodeID,NM,UpperNM,Caption,ImageIndex,StateImageIndex,orderID)\r\n"
               "select 5,%1,%2,'%3',%4,%4,%5")
        .arg(nm)
        .arg(upper)
        .arg(QuoteSql(caption))
        .arg(image)
        .arg(order);
}

} // namespace

// For example, createTable("T", {"a int,"}) gives Create Table T, (, a int,, the Uniqid line and
// ), each on its own CR LF line.
QString LocalSchema::createTable(const QString &table, const QStringList &columnLines)
{
    return QStringLiteral("Create Table ") + table + QStringLiteral("\r\n(\r\n")
        + columnLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + kIdentity
        + QStringLiteral("\r\n)");
}

bool LocalSchema::tableExists(const QSqlDatabase &db, const QString &table)
{
    // Table names match without regard to case, as SQLite itself treats them.
    return Probe(db,
                 QStringLiteral("select 1 from sqlite_master where type='table' and name=? collate nocase"),
                 {table});
}

bool LocalSchema::columnExists(const QSqlDatabase &db, const QString &table, const QString &column)
{
    return Probe(db, QStringLiteral("select 1 from pragma_table_info(?) where name=? collate nocase"),
                 {table, column});
}

bool LocalSchema::isNew(const QSqlDatabase &db)
{
    // True only when the database holds no table at all, as in a freshly created file.
    return !Probe(db, QStringLiteral("select 1 from sqlite_master where type='table'"));
}

QStringList LocalSchema::greetingCategories()
{
    // One comma-separated list split into names. The literal pieces join with no gap between them,
    // so no empty name appears.
    return QStringLiteral("母亲节,儿童节,端午节,父亲节,七夕节,中秋节,感恩节,升学,乔迁,建军节,重阳节,教师节,"
                          "国庆节,光棍节,"
                          "复活节,万圣节,元旦")
        .split(QLatin1Char(','));
}

// Uses plain Create Table, so it belongs on a database that has none of these tables, such as one
// that isNew reports. The menu and login inserts come after the table statements because they need
// _MainMenu and _Login to exist.
void LocalSchema::createBaseTables(const QSqlDatabase &db)
{
    // History is written out in full and ends with its own lowercase uniqid column, instead of
    // going through createTable.
    QStringList statements = {
        createTable(QStringLiteral("SendProject_SMS"),
                    {QStringLiteral("Tagname nvarchar(254) COLLATE NOCASE default '',")}),
        createTable(QStringLiteral("SendSMS_Content"),
                    {QStringLiteral("uSendProject int default 0,"),
                     QStringLiteral("ContentText ntext COLLATE NOCASE default '',")}),
        createTable(QStringLiteral("SendSMS"),
                    {QStringLiteral("uSendProject int default 0,"),
                     QStringLiteral("Name nvarchar(254) COLLATE NOCASE default '',"),
                     QStringLiteral("FxUserId nvarchar(128) COLLATE NOCASE default '',"),
                     QStringLiteral("PhoneNumber nvarchar(254) COLLATE NOCASE default '',"),
                     QStringLiteral("CurrentType int default 0,"), QStringLiteral("Tag int default 1,"),
                     QStringLiteral("Status int default 0,")}),
        createTable(QStringLiteral("SendSMS_Content_Excel"),
                    {QStringLiteral("uSendSMS int default 0,"),
                     QStringLiteral("ExcelText ntext COLLATE NOCASE default '',"),
                     QStringLiteral("IsDel int default 0,")}),
        createTable(QStringLiteral("_SMSConfig"),
                    {QStringLiteral("PhoneNumber nvarchar(64) COLLATE NOCASE default '',"),
                     QStringLiteral("Password nvarchar(254) COLLATE NOCASE default '',"),
                     QStringLiteral("IsRememberPassword bit default 0,"),
                     QStringLiteral("IsAutoLogin bit default 0,"),
                     QStringLiteral("uCurrentProject int default 0,"),
                     QStringLiteral("uCurrentSendSMS_Content int default 0,"),
                     QStringLiteral("IsCurrent int default 1,")}),
        createTable(QStringLiteral("_MainMenu"),
                    {QStringLiteral("CodeID int default 0,"), QStringLiteral("NM int default 0,"),
                     QStringLiteral("UpperNM int default -1,"),
                     QStringLiteral("Caption nvarchar(254) COLLATE NOCASE default '',"),
                     QStringLiteral("ImageIndex int default 0,"),
                     QStringLiteral("StateImageIndex int default 0,"),
                     QStringLiteral("OrderID int default 0,"), QStringLiteral("IsShowNM bit default 0,"),
                     QStringLiteral("Remark nvarchar(800) COLLATE NOCASE default '',"),
                     QStringLiteral("IsDel int default 0,")}),
        // Password first: the start-up check reads the first column of "Select * from _Login".
        createTable(QStringLiteral("_Login"),
                    {QStringLiteral("Password nvarchar(254) COLLATE NOCASE default '',")}),
        QStringLiteral(
            "Create Table History\r\n(\r\nddatetime datetime,\r\nfromname nvarchar(254) COLLATE NOCASE "
            "default '',"
            "\r\ntoname nvarchar(254) COLLATE NOCASE default '',\r\ncontent ntext COLLATE NOCASE default '',"
            "\r\nuniqid INTEGER PRIMARY KEY AUTOINCREMENT\r\n)"),
        createTable(QStringLiteral("AddressBook"), AddressBookColumns()),
    };
    // Captions are stored in the untranslated form that QT_TRANSLATE_NOOP leaves in kMenuSeeds.
    for (const MenuSeed &m : kMenuSeeds)
        statements << MenuInsert(m.nm, m.upper, QString::fromUtf8(m.caption), m.image, m.order);
    // A single login row with an empty password, the row that the start-up check reads.
    statements << QStringLiteral("insert into _Login(Password) values('')");
    // done is false, so this step always runs.
    Step(db, false, statements);
}

// Each step's probe is evaluated when that step is reached, after the earlier steps have run. A
// step may therefore rely on tables that earlier steps create, and reordering steps can flip a
// probe. Steps that alter a table also probe for the table itself, so they are skipped where it is
// absent. A guard can also cover another table: step 25 adds SendRunOutcome columns under the
// SendRun.Pid check, which works because step 24 creates both tables together.
void LocalSchema::upgrade(const QSqlDatabase &db)
{
    // Thin wrappers over tableExists and columnExists for the literal names used below.
    const auto table = [&](const char *name) { return tableExists(db, QLatin1String(name)); };
    const auto column = [&](const char *t, const char *c) {
        return columnExists(db, QLatin1String(t), QLatin1String(c));
    };
    // True when a navigation row with this nm already exists, so each node is inserted only once.
    const auto menuRow = [&](int nm) {
        return Probe(db, QStringLiteral("select * from _MainMenu where nm=") + QString::number(nm));
    };

    // 1, 2: members with the customer-contact feature, all and chosen.
    Step(db, table("wx_follow_user"), {createTable(QStringLiteral("wx_follow_user"), FollowUserColumns())});
    // Each create step is guarded by its own table, so an older database gains only the tables it
    // lacks.
    Step(db, table("wx_follow_user_used"),
         {createTable(QStringLiteral("wx_follow_user_used"), FollowUserColumns())});
    // 3, 4: WeCom applications; rows stored before secrets were kept are useless and go.
    Step(db, table("wx_agentlist"),
         {createTable(QStringLiteral("wx_agentlist"),
                      {QStringLiteral("corpid nvarchar(128) COLLATE NOCASE not null default '',"),
                       QStringLiteral("agentid Int not null default 0,"),
                       QStringLiteral("name nvarchar(128) COLLATE NOCASE not null default '',"),
                       QStringLiteral("square_logo_url nvarchar(254) COLLATE NOCASE not null default '',"),
                       QStringLiteral("round_logo_url nvarchar(254) COLLATE NOCASE not null default '',")})});
    // The guard checks corpsecret only. The four columns and the delete form one step, so the
    // delete runs once, on the upgrade that adds the columns, and rows saved afterwards are kept.
    Step(
        db, column("wx_agentlist", "corpsecret"),
        {QStringLiteral(
             "alter table wx_agentlist add column corpsecret nvarchar(800) COLLATE NOCASE default ''"),
         QStringLiteral(
             "alter table wx_agentlist add column access_token nvarchar(800) COLLATE NOCASE default ''"),
         QStringLiteral(
             "alter table wx_agentlist add column expires_in nvarchar(128) COLLATE NOCASE default ''"),
         QStringLiteral(
             "alter table wx_agentlist add column expires_starttime nvarchar(128) COLLATE NOCASE default ''"),
         QStringLiteral("delete from wx_agentlist")});
    // 5: settings store.
    Step(db, table("_parameter"),
         {createTable(QStringLiteral("_parameter"),
                      {QStringLiteral("NM Int not null default 0,"),
                       QStringLiteral("ParaValue nvarchar(800) COLLATE NOCASE not null default '',")})});
    // 6, 7: navigation nodes added after the first releases.
    Step(db, menuRow(10),
         {MenuInsert(10, -1, QString::fromUtf8(QT_TRANSLATE_NOOP("NavigationTree", "企业自建服务器")), 46,
                     10)});
    // Step 6 adds a second top-level node (upper -1, beside the root 0). Step 7 adds a child of
    // 1300, ordered after 1310..1330.
    Step(db, menuRow(1340),
         {MenuInsert(1340, 1300, QString::fromUtf8(QT_TRANSLATE_NOOP("NavigationTree", "图片&文件分配向导")),
                     82, 1340)});
    // 8: server connection accounts.
    Step(db, table("_account"),
         {createTable(QStringLiteral("_account"),
                      {QStringLiteral("name nvarchar(254) COLLATE NOCASE not null default '',"),
                       QStringLiteral("addr nvarchar(254) COLLATE NOCASE not null default '',"),
                       QStringLiteral("username nvarchar(64) COLLATE NOCASE not null default '',"),
                       QStringLiteral("password nvarchar(254) COLLATE NOCASE not null default '',"),
                       QStringLiteral("issavepwd bit not null default 1,")})});
    // 9: greeting categories and phrases; the categories are seeded only with a new category table.
    if (!table("_Blessing")) {
        // Categories are seeded only when _BaseType is created here; an existing _BaseType keeps
        // its rows untouched.
        QStringList statements;
        if (!table("_BaseType")) {
            statements << createTable(
                QStringLiteral("_BaseType"),
                {QStringLiteral("TypeName nvarchar(128) COLLATE NOCASE not null default '',")});
            // Each name is escaped with QuoteSql before it is spliced into the insert.
            for (const QString &name : greetingCategories())
                statements << QStringLiteral("insert into _BaseType(typename) select '") + QuoteSql(name)
                        + QLatin1Char('\'');
        }
        // _Blessing is created last, so its existence marks the whole step as done.
        statements << createTable(
            QStringLiteral("_Blessing"),
            {QStringLiteral("TypeName nvarchar(128) COLLATE NOCASE not null default '',"),
             QStringLiteral("Content nvarchar(800) COLLATE NOCASE not null default '',")});
        // done is false here because the surrounding if has already decided the step is needed.
        Step(db, false, statements);
    }
    // 10, 11: news, article and picture messages.
    Step(
        db, column("SendSMS_Content", "title"),
        {QStringLiteral("alter table SendSMS_Content add column msgtype int default 0"),
         QStringLiteral(
             "alter table SendSMS_Content add column title nvarchar(800) COLLATE NOCASE default ''"),
         QStringLiteral(
             "alter table SendSMS_Content add column description nvarchar(800) COLLATE NOCASE default ''"),
         QStringLiteral("alter table SendSMS_Content add column isdescription int default 0"),
         QStringLiteral("alter table SendSMS_Content add column url nvarchar(800) COLLATE NOCASE default ''"),
         QStringLiteral(
             "alter table SendSMS_Content add column picurl nvarchar(800) COLLATE NOCASE default ''")});
    // Step 11 is separate from step 10 because its guard, imagetype, is a different column. A
    // database already upgraded through step 10 still gets it.
    Step(db, column("SendSMS_Content", "imagetype"),
         {QStringLiteral("alter table SendSMS_Content add column imagetype int default 0"),
          QStringLiteral("alter table SendSMS_Content add column imagestyle int default 0")});
    // 12: uploaded-picture cache.
    Step(db, table("wx_pic"),
         {createTable(QStringLiteral("wx_pic"),
                      {QStringLiteral("CRC nvarchar(128) COLLATE NOCASE not null default '',"),
                       QStringLiteral("URL nvarchar(800) COLLATE NOCASE not null default '',")})});
    // 13, 14: WeCom departments.
    Step(db, table("wx_department"),
         {createTable(QStringLiteral("wx_department"),
                      {QStringLiteral("corpid NVARCHAR(128) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("id INT NOT NULL DEFAULT 0 ,"),
                       QStringLiteral("name NVARCHAR(254) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("parentid INT NOT NULL DEFAULT 1,"),
                       QStringLiteral("\"order\" INT NOT NULL DEFAULT 0,"),
                       QStringLiteral("orderStr NVARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("IsDel INT NOT NULL DEFAULT 0,")})});
    // Covers a wx_department created before orderStr existed. A table made by step 13 already has
    // the column and skips this step.
    Step(db, column("wx_department", "orderStr"),
         {QStringLiteral(
             "alter table wx_department add column orderStr nvarchar(128) COLLATE NOCASE default ''")});
    // 15: WeCom members.
    Step(db, table("wx_userlist"),
         {createTable(QStringLiteral("wx_userlist"),
                      {QStringLiteral("corpid NVARCHAR(128) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("userid NVARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("name NVARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("department NVARCHAR(128) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("position NVARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("mobile NVARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("gender INT NOT NULL DEFAULT 0,"),
                       QStringLiteral("email NVARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("weixinid NVARCHAR(128) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("avatar NVARCHAR(800) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("alias NVARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("status int NOT NULL DEFAULT 4,"),
                       QStringLiteral("wxplugin_status int NOT NULL DEFAULT 0,"),
                       QStringLiteral("extattr NVARCHAR(800) COLLATE NOCASE NOT NULL DEFAULT '',"),
                       QStringLiteral("rspdata NVARCHAR(1200) COLLATE NOCASE not null default '',"),
                       QStringLiteral("IsDel INT NOT NULL DEFAULT 0,")})});
    // 16: article author.
    Step(db, column("SendSMS_Content", "author"),
         {QStringLiteral(
             "alter table SendSMS_Content add column author nvarchar(128) COLLATE NOCASE default ''")});
    // 17: lookups by recipient and by project stay fast at tens of thousands of rows.
    Step(db,
         Probe(db,
               QStringLiteral("select 1 from sqlite_master where type='index' and name='ix_excel_sendsms'"))
             || !table("SendSMS_Content_Excel") || !table("SendSMS"),
         {QStringLiteral("create index if not exists ix_excel_sendsms on SendSMS_Content_Excel(uSendSMS)"),
          QStringLiteral("create index if not exists ix_sendsms_project on SendSMS(uSendProject)")});
    // 18: a saved server login is a device token the server can revoke, never a password.
    Step(db, !table("_account") || column("_account", "devicetoken"),
         {QStringLiteral(
              "alter table _account add column devicetoken nvarchar(128) COLLATE NOCASE default ''"),
          QStringLiteral("alter table _account add column plainlink int default 0"),
          QStringLiteral("update _account set password=''")});
    // 19: the pinned certificate fingerprint of a connection's server.
    Step(db, !table("_account") || column("_account", "tlspin"),
         {QStringLiteral("alter table _account add column tlspin nvarchar(128) COLLATE NOCASE default ''")});
    // 20: the send journal: when a recipient's request left (Status 3 while its outcome is unknown).
    Step(db, !table("SendSMS") || column("SendSMS", "SendTime"),
         {QStringLiteral("alter table SendSMS add column SendTime nvarchar(32) COLLATE NOCASE default ''")});
    // 21: the history window pages by date over hundreds of thousands of rows.
    Step(
        db,
        Probe(db, QStringLiteral("select 1 from sqlite_master where type='index' and name='ix_history_time'"))
            || !table("History"),
        {QStringLiteral("create index if not exists ix_history_time on History(ddatetime)")});
    // 22: the parts of a message a recipient already got (a split text, the text before a picture
    // or a file, a list of files), so that sending it again sends only the rest.
    Step(db, !table("SendSMS") || column("SendSMS", "PartsDone"),
         {QStringLiteral("alter table SendSMS add column PartsDone int default 0"),
          QStringLiteral("alter table SendSMS add column PartsKey nvarchar(64) COLLATE NOCASE default ''"),
          QStringLiteral("alter table SendSMS add column PartsTime nvarchar(32) COLLATE NOCASE default ''")});
    // 23: corporate-server records of delivered messages that the server has not taken yet.
    Step(db, table("ServerRecordQueue"),
         {QStringLiteral("create table ServerRecordQueue (Uniqid INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "Created nvarchar(32) COLLATE NOCASE default '', Statement ntext COLLATE NOCASE)")});
    // 24: a send is a record (a run), and each delivered message keeps its run and the msgid WeCom
    // answered, so that a mistaken run can be recalled within WeCom's 24 hours.
    Step(db, table("SendRun"),
         {QStringLiteral(
              "create table SendRun (Uniqid INTEGER PRIMARY KEY AUTOINCREMENT, Project int default 0, "
              "ProjectName nvarchar(254) COLLATE NOCASE default '', MessageId int default 0, "
              "Message nvarchar(254) COLLATE NOCASE default '', Started nvarchar(32) COLLATE NOCASE "
              "default '', Ended nvarchar(32) COLLATE NOCASE default '', Sent int default 0, "
              "Failed int default 0, Unknown int default 0, RunBy nvarchar(128) COLLATE NOCASE "
              "default '', Mode int default 1, Origin nvarchar(32) COLLATE NOCASE default '')"),
          QStringLiteral(
              "create table SendRunOutcome (Uniqid INTEGER PRIMARY KEY AUTOINCREMENT, RunId int "
              "default 0, Name nvarchar(254) COLLATE NOCASE default '', UserId nvarchar(128) COLLATE "
              "NOCASE default '', Status int default 0, Time nvarchar(32) COLLATE NOCASE default '', "
              "Reason ntext COLLATE NOCASE default '', MsgId nvarchar(254) COLLATE NOCASE default '')"),
          QStringLiteral("create index if not exists ix_runoutcome_run on SendRunOutcome(RunId)")});
    // Still part of step 24: History gains run, user and message ids plus the recall fields. This
    // step and the next have their own guards, so a database that already has SendRun but lacks
    // these columns still gets them.
    Step(db, !table("History") || column("History", "RunId"),
         {QStringLiteral("alter table History add column RunId int default 0"),
          QStringLiteral("alter table History add column UserId nvarchar(128) COLLATE NOCASE default ''"),
          QStringLiteral("alter table History add column MsgId nvarchar(254) COLLATE NOCASE default ''"),
          QStringLiteral("alter table History add column RecallState int default 0"),
          QStringLiteral(
              "alter table History add column RecallReason nvarchar(254) COLLATE NOCASE default ''"),
          QStringLiteral("alter table History add column RecallTime nvarchar(32) COLLATE NOCASE default ''"),
          QStringLiteral("create index if not exists ix_history_run on History(RunId)")});
    // SendSMS rows gain RunId and MsgId. As with the other SendSMS columns, the step is skipped
    // when the table is missing.
    Step(db, !table("SendSMS") || column("SendSMS", "RunId"),
         {QStringLiteral("alter table SendSMS add column RunId int default 0"),
          QStringLiteral("alter table SendSMS add column MsgId nvarchar(254) COLLATE NOCASE default ''")});
    // 25: a run knows the process that runs it, so one left open by a crash can be told from one
    // going on; parts delivered to a recipient who did not get the whole message are recalled too.
    Step(db, !table("SendRun") || column("SendRun", "Pid"),
         {QStringLiteral("alter table SendRun add column Pid int default 0"),
          QStringLiteral("alter table SendRun add column Host nvarchar(254) COLLATE NOCASE default ''"),
          QStringLiteral("alter table SendRunOutcome add column RecallState int default 0"),
          QStringLiteral(
              "alter table SendRunOutcome add column RecallReason nvarchar(254) COLLATE NOCASE default ''"),
          QStringLiteral(
              "alter table SendRunOutcome add column RecallTime nvarchar(32) COLLATE NOCASE default ''")});
}
