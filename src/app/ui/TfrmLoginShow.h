#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TfrmLoginShow;
}

// The splash: shown while the program starts; its one-shot timer asks for the main window.
class TfrmLoginShow : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmLoginShow(QWidget *parent = nullptr);
    ~TfrmLoginShow() override;

    static QPixmap picture();

signals:
    void startMainWindow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmLoginShow> ui;
    bool m_started = false;
};
