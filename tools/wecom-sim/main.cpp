// wecom-sim: a fake WeCom server API on 127.0.0.1, to try Corvane without a real corporation.
#include "WeComSim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

int main(int argc, char *argv[])
{
    // The application must exist before parser.process, which reads its arguments and ends the
    // program itself on --help or on an unknown option.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wecom-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A fake WeCom server API on 127.0.0.1."));
    parser.addHelpOption();
    // A default-built Options supplies the defaults shown in --help, so the help text and the
    // fallback values stay the same.
    WeComSim::Options defaults;
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to listen on (0: any free port)."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption corpid(QStringLiteral("corpid"), QStringLiteral("Corporation id."),
                                    QStringLiteral("ID"), defaults.corpId);
    const QCommandLineOption secret(QStringLiteral("secret"), QStringLiteral("Application secret."),
                                    QStringLiteral("S"), defaults.secret);
    const QCommandLineOption departments(QStringLiteral("departments"),
                                         QStringLiteral("Number of departments."), QStringLiteral("D"),
                                         QString::number(defaults.departments));
    const QCommandLineOption members(QStringLiteral("members"), QStringLiteral("Number of members."),
                                     QStringLiteral("M"), QString::number(defaults.members));
    const QCommandLineOption omit(
        QStringLiteral("omit-private-fields"),
        QStringLiteral("Answer members without gender, mobile, email and avatar, as "
                       "WeCom does for newly created applications."));
    const QCommandLineOption lifetime(QStringLiteral("token-lifetime"),
                                      QStringLiteral("Token lifetime in seconds."), QStringLiteral("S"),
                                      QString::number(defaults.tokenLifetime));
    parser.addOptions({port, corpid, secret, departments, members, omit, lifetime});
    parser.process(app);

    WeComSim::Options options;
    // toUInt gives 0 for text that is not a number, so a bad --port falls back to any free port.
    options.port = quint16(parser.value(port).toUInt());
    options.corpId = parser.value(corpid);
    options.secret = parser.value(secret);
    // toInt also gives 0 on bad text, and the clamp keeps at least one department:
    // --departments=-3 or --departments=x both give 1.
    options.departments = qMax(1, parser.value(departments).toInt());
    // Zero members is allowed, unlike departments and token lifetime.
    options.members = qMax(0, parser.value(members).toInt());
    options.omitPrivateFields = parser.isSet(omit);
    // The lifetime is at least one second, so --token-lifetime=0 gives 1.
    options.tokenLifetime = qMax(1, parser.value(lifetime).toInt());

    WeComSim sim(options);
    QTextStream out(stdout);
    // If listening fails, the error goes to stderr and the exit code is 1.
    if (!sim.start()) {
        QTextStream(stderr) << "wecom-sim: cannot listen on port " << options.port << Qt::endl;
        return 1;
    }
    out << "wecom-sim listening on " << sim.baseUrl() << Qt::endl;
    out << "corpid " << options.corpId << Qt::endl;
    out << "secret " << options.secret << Qt::endl;
    // The agent id has no command-line option and always comes from the Options default.
    out << "agentid " << options.agentId << Qt::endl;
    // The handlers quit the event loop, so exec returns and main's local objects, sim included,
    // are destroyed normally.
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
