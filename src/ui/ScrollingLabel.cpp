/*
 * Implements a label that scrolls its text from right to left on a 40 ms timer when the text is
 * wider than the contents area, instead of cutting it off. update_ decides whether the timer runs
 * after each text change or resize. paintEvent draws the scrolling form only while the timer is
 * active.
 */
#include "ui/ScrollingLabel.h"

#include <QPainter>

ScrollingLabel::ScrollingLabel(QWidget *parent)
    : QLabel(parent)
{
    // The text never widens the window: it scrolls instead.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(40);
    m_timer.setInterval(40);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        const int span = fontMetrics().horizontalAdvance(text()) + width();
        // The offset cycles through text width plus label width, so the text enters at the right
        // edge and leaves fully past the left edge before restarting.
        m_offset = span > 0 ? (m_offset + 1) % span : 0;
        QLabel::update();
    });
}

void ScrollingLabel::setText(const QString &text)
{
    QLabel::setText(text);
    m_offset = 0;
    update_();
}

void ScrollingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    update_();
}

void ScrollingLabel::update_()
{
    const bool scroll = fontMetrics().horizontalAdvance(text()) > contentsRect().width();
    if (scroll && !m_timer.isActive())
        m_timer.start();
    else if (!scroll)
        m_timer.stop();
    QLabel::update();
}

void ScrollingLabel::paintEvent(QPaintEvent *event)
{
    if (!m_timer.isActive()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QRect r = contentsRect();
    p.setClipRect(r);
    p.drawText(QRect(r.right() - m_offset, r.top(), fontMetrics().horizontalAdvance(text()) + 4, r.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
}
