#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class WebSession;

// The project view's page "登录微信": the QR code to scan, what the login is waiting for, "切换账号",
// "刷新", "返回", and the step log (Ctrl+Alt+I).
class WeChatLoginPage : public QWidget
{
    Q_OBJECT
public:
    WeChatLoginPage(WebSession &session, QWidget *parent = nullptr);

signals:
    void backClicked();

private:
    void showState();

    WebSession &m_session;
    QLabel *m_qr;
    QLabel *m_status;
    QPushButton *m_relogin;
    QPushButton *m_refresh;
    QPushButton *m_back;
    QPlainTextEdit *_PanelDebug;
    QString m_endedNote; // what ended the last session, until the next login succeeds
};
