/*
 * Fills the given toolbar with three keyword actions and, after a separator, a clear action, and
 * re-emits each action's trigger as a signal of its own. The toolbar is this object's Qt parent,
 * so the object lives as long as the bar does. Only the clear action is kept, so the owner can
 * show it on some pages and hide it on others.
 */
#include "messaging/ui/KeywordBar.h"

#include <QCoreApplication>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

KeywordBar::KeywordBar(QToolBar *bar)
    : QObject(bar)
    , m_bar(bar)
{
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *name = bar->addAction(QCoreApplication::translate("TfrmSendSMS", "插入{收信人名称}"));
    name->setObjectName(QStringLiteral("RzToolButton10"));
    connect(name, &QAction::triggered, this, &KeywordBar::insertNameClicked);
    QAction *extra = bar->addAction(QCoreApplication::translate("TfrmSendSMS", "插入{附加消息内容}"));
    extra->setObjectName(QStringLiteral("RzToolButton9"));
    connect(extra, &QAction::triggered, this, &KeywordBar::insertExtraClicked);
    QAction *custom = bar->addAction(QCoreApplication::translate("TfrmSendSMS", "插入自定义关键字"));
    custom->setObjectName(QStringLiteral("_CustomKeyword"));
    connect(custom, &QAction::triggered, this, &KeywordBar::customKeywordClicked);
    bar->addSeparator();
    // The clear action is the only one with an icon, yet the text-only style set below means the
    // icon is not drawn on the bar.
    m_clear = bar->addAction(bar->style()->standardIcon(QStyle::SP_DialogResetButton),
                             QCoreApplication::translate("TfrmSendSMS", "清空消息内容"));
    m_clear->setObjectName(QStringLiteral("RzToolButton_Clear"));
    connect(m_clear, &QAction::triggered, this, &KeywordBar::clearClicked);
    // The keyword buttons keep their text: in a narrow window they go to the extension menu.
    for (QToolButton *b : bar->findChildren<QToolButton *>())
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
}
