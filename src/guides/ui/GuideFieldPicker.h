#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The guides' field picker: the workbook's columns that do not take part on the left, those that
// do on the right in the order they are written, and the buttons and double clicks that move them.
class GuideFieldPicker : public QWidget
{
    Q_OBJECT
public:
    GuideFieldPicker(const QString &chosenCaption, QWidget *parent);

    void LToRClick();
    void RToLClick();
    void LToRAllClick();
    void RToLAllClick();
    void UpClick();
    void DownClick();
    // Every column back on the chosen side, in column order (the list is refilled per workbook).
    void clear();
    QList<int> chosenColumns() const;

    QListWidget *source() const { return m_source; }
    QListWidget *chosen() const { return m_object; }

private:
    void moveSelected(QListWidget *from, QListWidget *to);
    void moveAll(QListWidget *from, QListWidget *to);
    void swap(int delta);

    QListWidget *m_source;
    QListWidget *m_object;
};
