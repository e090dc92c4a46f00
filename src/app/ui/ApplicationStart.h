#pragma once

#include "data/AppPaths.h"

#include <QObject>

#include <memory>

class TADOMain;
class TfrmLoginShow;
class TfrmMain;

// The start sequence: splash, data module, then the main window one second after the splash shows.
class ApplicationStart : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationStart(const AppPaths &paths, QObject *parent = nullptr);
    ~ApplicationStart() override;

    // Creates the splash and opens the database; false (after telling the user) when it cannot be opened.
    bool start();

    TfrmLoginShow *splash() const { return m_splash.get(); }
    TfrmMain *mainWindow() const { return m_main.get(); }
    TADOMain *data() const { return m_data.get(); }

signals:
    void terminateRequested(int exitCode);

private slots:
    void createMainWindow();

private:
    AppPaths m_paths;
    std::unique_ptr<TfrmLoginShow> m_splash;
    std::unique_ptr<TADOMain> m_data;
    std::unique_ptr<TfrmMain> m_main;
};
