/*
 * Builds a framed hint band holding a rich-text message and two buttons. One button re-emits its
 * click as configureClicked; the other only hides the panel, which its owner can show again.
 */
#include "app/ui/FirstStartPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FirstStartPanel::FirstStartPanel(QWidget *parent)
    : QFrame(parent)
{
    // The stylesheet selects by this object name, so the green background and border stay on the
    // frame and do not cascade to the label and buttons.
    setObjectName(QStringLiteral("_FirstStartPanel"));
    setFrameShape(QFrame::StyledPanel);
    // The scheme's selection green, so it reads as a hint and not as an error.
    setStyleSheet(QStringLiteral("#_FirstStartPanel { background: rgb(236,250,228); border: 1px solid "
                                 "rgb(112,214,53); }"));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("_FirstStartText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    m_text->setText(
        tr("<b>欢迎使用 Corvane.</b> 发送消息之前, 请先点击 [企业微信配置], 填写企业ID(CorpID)、应用的 "
           "Secret 和发送所用的应用, 再在左侧 [企业微信] 页点击 [获取成员列表].<br>"
           "没有企业微信时也可以试用: 在源代码目录运行 <tt>scripts/run --demo</tt>, "
           "Corvane 会在一个模拟的企业微信上打开, 带一个可以直接发送的演示方案."));
    m_configure = new QPushButton(tr("企业微信配置..."), this);
    m_configure->setObjectName(QStringLiteral("_FirstStartConfigure"));
    m_close = new QPushButton(tr("知道了"), this);
    m_close->setObjectName(QStringLiteral("_FirstStartClose"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_configure);
    buttons->addWidget(m_close);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    // Stretch 1 gives the wrapping text all spare width; the button column keeps its own size, and
    // its trailing stretch pushes the buttons to the top.
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    connect(m_configure, &QPushButton::clicked, this, &FirstStartPanel::configureClicked);
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);
}
