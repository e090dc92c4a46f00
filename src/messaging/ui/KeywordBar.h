#pragma once

#include <QObject>

class QAction;
class QToolBar;

// The editor's keyword bar: insert the recipient's name, the extra content or a custom keyword,
// and empty the message.
class KeywordBar : public QObject
{
    Q_OBJECT
public:
    explicit KeywordBar(QToolBar *bar);
    QToolBar *bar() const { return m_bar; }
    // "清空消息内容", offered on the pages it empties.
    QAction *clearAction() const { return m_clear; }

signals:
    void insertNameClicked();
    void insertExtraClicked();
    void customKeywordClicked();
    void clearClicked();

private:
    QToolBar *m_bar;
    QAction *m_clear;
};
