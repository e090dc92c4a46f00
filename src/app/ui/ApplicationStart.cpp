#include "app/ui/ApplicationStart.h"

#include "app/Language.h"
#include "app/ui/TfrmLoginShow.h"
#include "app/ui/TfrmMain.h"
#include "data/Clock.h"
#include "data/Prompt.h"
#include "data/TADOMain.h"
#include "link/TextError.h"
#include "records/RunStore.h"

#include <exception>

ApplicationStart::ApplicationStart(const AppPaths &paths, QObject *parent)
    : QObject(parent)
    , m_paths(paths)
{
}

ApplicationStart::~ApplicationStart()
{
    // Windows hold queries on the connection: they go before the data module.
    m_main.reset();
    m_splash.reset();
    m_data.reset();
}

bool ApplicationStart::start()
{
    // The language first: every window is built in it.
    Language::install(Language::chosen(m_paths));
    m_splash = std::make_unique<TfrmLoginShow>();
    m_data = std::make_unique<TADOMain>(m_paths);
    if (!m_data->open()) {
        Prompt::instance().error(tr("错误"), tr("打开数据库失败,原因：") + m_data->errorText());
        return false;
    }
    // Runs a killed or crashed send left open end now, with the counts of their rows.
    try {
        RunStore(TADOMain::connection())
            .closeAbandoned(Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    } catch (const TextError &e) {
        qWarning("runs left open could not be closed: %s", qPrintable(e.text()));
    }
    connect(m_splash.get(), &TfrmLoginShow::startMainWindow, this, &ApplicationStart::createMainWindow);
    m_splash->show();
    return true;
}

void ApplicationStart::createMainWindow()
{
    try {
        m_main = std::make_unique<TfrmMain>(*m_data, m_paths);
        connect(m_main.get(), &TfrmMain::terminateRequested, this, [this] { emit terminateRequested(0); });
        m_splash->hide();
        m_main->showMaximized();
    } catch (const std::exception &e) {
        Prompt::instance().error(tr("错误"), QString::fromLocal8Bit(e.what()));
        emit terminateRequested(1);
    }
}
