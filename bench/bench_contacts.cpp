// The contact tree and the recipient lists at the sizes users have:
//   bench_contacts MEMBERS DEPARTMENTS RECIPIENTS
// Prints the milliseconds of each user action, shown in offscreen views, and the peak resident
// memory (VmHWM) with both loaded.
#include "contacts/ContactTreeLoad.h"
#include "contacts/ContactTreeModel.h"
#include "contacts/WxContactsLogic.h"
#include "data/AppPaths.h"
#include "data/SqlHelpers.h"
#include "data/TADOMain.h"
#include "messaging/ProjectSession.h"
#include "messaging/RecipientCommands.h"
#include "wecom/WxCorp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>

namespace {
// Reads the process status file and returns the text after the "VmHWM:" label, trimmed, such as
// "123456 kB". mid(6) skips the five letters and the colon. The result is an empty string when no
// such line is found.
QString PeakMemory()
{
    QFile f("/proc/self/status");
    f.open(QIODevice::ReadOnly);
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return QString();
}

// Writes every row in one transaction so that the inserts do not each commit. Departments form a
// binary tree, members are spread over the departments in turn, and each recipient gets one
// extra-content row.
void Fill(QSqlDatabase db, int members, int departments, int recipients)
{
    db.transaction();
    QSqlQuery d(db);
    d.prepare("insert into wx_department(corpid,id,name,parentid,\"order\") values('wwb',?,?,?,?)");
    for (int i = 1; i <= departments; ++i) {
        d.addBindValue(i);
        d.addBindValue(QString("部门%1").arg(i));
        // Department i hangs under i/2, so 5 goes under 2 and 2 under 1; department 1 is the root,
        // with parent 0.
        d.addBindValue(i == 1 ? 0 : i / 2);
        d.addBindValue(i);
        d.exec();
    }
    QSqlQuery m(db);
    m.prepare("insert into wx_userlist(corpid,userid,name,department,mobile,gender,status) "
              "values('wwb',?,?,?,?,?,1)");
    for (int i = 1; i <= members; ++i) {
        m.addBindValue(QString("user%1").arg(i, 6, 10, QChar('0')));
        m.addBindValue(QString("成员%1").arg(i));
        // Every fiftieth member is in two departments. With 10 departments, member 50 gets "[1,2]"
        // (50%10+1 and 51%10+1), while member 7 gets "[8]". DEPARTMENTS must be at least 1 for the
        // modulo.
        m.addBindValue(i % 50 == 0
                           ? QString("[%1,%2]").arg(i % departments + 1).arg((i + 1) % departments + 1)
                           : QString("[%1]").arg(i % departments + 1));
        m.addBindValue(QString("138%1").arg(i, 8, 10, QChar('0')));
        m.addBindValue(i % 2 + 1);
        m.exec();
    }
    QSqlQuery r(db);
    r.prepare("insert into SendSMS(uSendProject,Name,FxUserId,Tag,Status) values(?,?,?,1,0)");
    QSqlQuery x(db);
    x.prepare("insert into SendSMS_Content_Excel(uSendSMS,ExcelText) values(?,?)");
    // Recipients go into the project marked current, which is looked up here after main has loaded
    // the session.
    const int project = QueryScalar(db, "select uCurrentProject from _SMSConfig where IsCurrent=1").toInt();
    for (int i = 1; i <= recipients; ++i) {
        r.addBindValue(project);
        // Multiplying by 7919 scatters recipients over the members. With 1000 members, recipient 1
        // is member 920 (7919%1000+1) and recipient 2 is member 839; the name and the userid name
        // the same member.
        r.addBindValue(QString("成员%1").arg((i * 7919) % members + 1));
        r.addBindValue(QString("user%1").arg((i * 7919) % members + 1, 6, 10, QChar('0')));
        r.exec();
        // Links the extra-content row to the SendSMS row that r has just inserted.
        x.addBindValue(r.lastInsertId());
        x.addBindValue(QString("本月工资 %1 元").arg(i));
        x.exec();
    }
    db.commit();
}
} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, so the views render with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) {
        QTextStream(stderr) << "usage: bench_contacts MEMBERS DEPARTMENTS RECIPIENTS\n";
        return 2;
    }
    const int members = a[1].toInt(), departments = a[2].toInt(), recipients = a[3].toInt();
    QTemporaryDir home;
    // A fresh database in a temporary folder for each run; it goes when home is destroyed at exit.
    TADOMain data(AppPaths(home.path() + '/'));
    if (!data.open())
        return 1;
    ProjectSession session(data.ADOConn());
    // Loaded before Fill writes its rows; the recipients appear only after reloadRecipients below.
    session.load();
    Fill(data.ADOConn(), members, departments, recipients);
    QTextStream out(stdout);
    QElapsedTimer t;
    // Prints the time since the last start or restart in milliseconds with one decimal, so
    // 12,345,678 ns gives "12.3 ms". It then restarts, so each figure covers only the steps since
    // the previous report.
    auto report = [&](const char *what) {
        out << what << ": " << QString::number(t.nsecsElapsed() / 1e6, 'f', 1) << " ms\n";
        t.restart();
    };

    ContactTreeModel tree;
    QTreeView treeView;
    treeView.setUniformRowHeights(true);
    treeView.setModel(&tree);
    treeView.resize(240, 700);
    treeView.show();
    QTreeView listView;
    listView.setUniformRowHeights(true);
    listView.setModel(session.pendingModel());
    listView.resize(420, 500);
    listView.show();
    // Lets the empty views lay out and paint before the clock starts, so that cost stays out of
    // the first figure.
    app.processEvents();

    t.start();
    Load_Users_List_Local(tree, "wwb");
    // Expanding the root and processing events makes the view fetch and paint rows, which counts
    // in the tree-load time.
    treeView.expand(tree.index(0, 0));
    app.processEvents();
    report("tree load");
    session.reloadRecipients();
    app.processEvents();
    report("lists load");
    session.pendingModel()->setAllChecked(false);
    session.pendingModel()->setAllChecked(true);
    app.processEvents();
    report("check all (twice)");
    // Ten thousand moves of the first row to the end, to show the cost of each move in the pending
    // model.
    for (int i = 0; i < 10000; ++i)
        session.pendingModel()->moveFirstToEnd();
    app.processEvents();
    report("first to end x10000");
    int position = 0;
    const QString last = QString("成员%1").arg(members);
    // Searches, from position 0, for the name that Fill gave the last member.
    tree.search(last, position);
    report("search next (to the last member)");
    session.recipients().sortPending(RecipientListModel::NameColumn);
    app.processEvents();
    report("sort by name");
    // Selects the middle recipient as a click would, then loads its extra content by the item's
    // id.
    listView.setCurrentIndex(session.pendingModel()->index(recipients / 2, 0));
    session.recipients().extraContent(session.pendingModel()->item(recipients / 2).id);
    app.processEvents();
    report("select a recipient (its extra content)");
    tree.setDisplayMode(2);
    app.processEvents();
    report("display mode");
    // Sets the corporation id to the one that Fill wrote the rows under.
    CurrentCorp().CorpId = "wwb";
    WxContactsLogic contacts(WxContactsLogic::Side::Local);
    // Restarts the clock so that building the logic object is not counted.
    t.restart();
    contacts.departments();
    report("contacts window: departments and their paths");
    // Peak resident memory of the whole run, with the tree and the recipient lists both still
    // loaded.
    out << "VmHWM: " << PeakMemory() << "\n";
    return 0;
}
