/*
 * A frameless splash window of fixed size whose picture is painted in code rather than loaded. On
 * its first show it centres itself on the primary screen and, one second later through the shared
 * Clock, emits startMainWindow exactly once. picture() is static so other windows can reuse the
 * same image.
 */
#include "app/ui/TfrmLoginShow.h"

#include "data/Clock.h"
#include "ui_TfrmLoginShow.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TfrmLoginShow::TfrmLoginShow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TfrmLoginShow>())
{
    ui->setupUi(this);
    setFixedSize(467, 307);
    setAutoFillBackground(true);
    ui->_Picture->setPixmap(picture());
    ui->_Loading->setText(tr("正在加载..."));
}

TfrmLoginShow::~TfrmLoginShow() = default;

QPixmap TfrmLoginShow::picture()
{
    // The pixmap starts uninitialised, but the fillRect below covers pix.rect() in full, so no
    // stray content shows through.
    QPixmap pix(467, 230);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from the top-left corner to the bottom-right corner, because its end
    // points equal the pixmap's size.
    QLinearGradient g(0, 0, 467, 230);
    g.setColorAt(0, QColor(112, 214, 53));
    g.setColorAt(1, QColor(32, 120, 60));
    p.fillRect(pix.rect(), g);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(46);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 50, 467, 70), Qt::AlignCenter, QStringLiteral("Corvane"));
    QFont sub = p.font();
    sub.setPixelSize(18);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRect(0, 125, 467, 40), Qt::AlignCenter, tr("企业微信消息群发"));
    return pix;
}

void TfrmLoginShow::showEvent(QShowEvent *event)
{
    // rect().center() is in local coordinates, so subtracting it puts the window's centre on the
    // centre of the available area. With no primary screen the window stays where it is.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
    // m_started keeps a later hide and show from emitting startMainWindow a second time.
    if (!m_started) {
        m_started = true;
        Clock::instance().singleShot(1000, this, [this] { emit startMainWindow(); });
    }
}
