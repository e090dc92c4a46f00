#pragma once

#include <QLabel>
#include <QTimer>

// A one-line label whose text runs from right to left when it is wider than the label.
class ScrollingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ScrollingLabel(QWidget *parent = nullptr);
    void setText(const QString &text);
    bool isScrolling() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void update_();

    QTimer m_timer;
    int m_offset = 0;
};
