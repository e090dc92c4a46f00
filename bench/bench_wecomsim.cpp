// Times how long wecom-sim takes to seed and start a large corporation, and to answer a
// member list of it, since the send and synchronisation benchmarks start one each run.
#include "WeComSim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    for (const int members : {500, 50000}) {
        WeComSim::Options o;
        o.departments = 100;
        o.members = members;
        QElapsedTimer t;
        t.start();
        WeComSim sim(o);
        if (!sim.start())
            return 1;
        const qint64 startMs = t.elapsed();
        const QString token = sim.issueToken();
        QNetworkAccessManager nam;
        t.restart();
        for (int dep = 1; dep <= 100; ++dep) {
            QNetworkReply *r = nam.get(
                QNetworkRequest(QUrl(sim.baseUrl()
                                     + QStringLiteral("/cgi-bin/user/list?access_token=%1&department_id=%2")
                                           .arg(token)
                                           .arg(dep))));
            QEventLoop loop;
            QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            delete r;
        }
        out << "wecom-sim 100 departments x " << members << " members: start " << startMs
            << " ms, 100 member lists " << t.elapsed() << " ms" << Qt::endl;
    }
    return 0;
}
